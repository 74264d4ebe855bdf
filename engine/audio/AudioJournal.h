#pragma once
// AudioJournal: what the audio system was asked to play, kept in memory for tests and the
// transcript, and appended as JSON lines to a file when one is set (the world's data folder:
// <dataDir>/audio.jsonl). Each line:
//   {"time":1.25,"event":"oneshot","clip":"Hit1","volume":1,"pitch":1,"loop":false,"source":"Game/Sfx"}
// Events:
//   play      AudioSource::Play started the source's clip (also a restart);
//   oneshot   AudioSource::PlayOneShot fired a clip (volume = source volume * volume scale);
//   pause     Pause stopped a sounding source (its voices keep their positions);
//   unpause   UnPause resumed a paused source;
//   stop      the source stopped sounding on request: Stop, assigning another clip while playing,
//             or the source being disabled, deactivated or destroyed while sounding;
//   loop-end  a looping clip played through once and started over (time = that moment).
// A clip reaching its natural end is not journaled; AudioSource::isPlaying reports it.
// Times are real (unscaled) seconds of the world's clock.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

struct AudioJournalEntry {
  double time = 0;
  std::string event;
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  std::string source;  // object path of the source ("Game/Sounds/AudioSourceEffects-Hit1")
  std::string ToJson() const;
};

class AudioJournal {
 public:
  // Appends to `file` from now on ("" = memory only). A file that cannot be opened is logged
  // once and the journal stays in memory.
  void SetFile(const std::string& file);
  void Add(AudioJournalEntry entry);
  const std::vector<AudioJournalEntry>& entries() const { return entries_; }
  // Entries of one event (and clip, when given).
  int Count(const std::string& event, const std::string& clip = "") const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<AudioJournalEntry> entries_;
  std::ofstream out_;
};

}  // namespace engine
