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
//
// Memory and disk stay bounded however long the game runs:
// - entries() is a window of the last kAudioJournalWindow entries (LogWindow.h): its total()
//   counts every entry since the last Clear, and Count() counts over all of them, not only
//   those still in the window;
// - the file rotates at 1 MiB, keeping two old files (audio.1.jsonl, audio.2.jsonl; LogFile.h).
#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "engine/core/LogFile.h"
#include "engine/core/LogWindow.h"

namespace engine {

// Entries the journal keeps in memory (a level of play makes about fifteen, so the window is
// full after some seventy levels).
constexpr size_t kAudioJournalWindow = 1024;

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
  // Appends to `file` from now on ("" = memory only), rotating it within `limits`. The file is
  // made at once; one that cannot be opened is logged once and the journal stays in memory.
  void SetFile(const std::string& file, LogFileLimits limits = {});
  const LogFile& file() const { return file_; }
  void Add(AudioJournalEntry entry);
  // The most recent entries, oldest first; entries().total() counts all of them.
  const LogWindow<AudioJournalEntry>& entries() const { return entries_; }
  // Entries of one event (and clip, when given) since the last Clear, including those the
  // window no longer holds.
  int Count(const std::string& event, const std::string& clip = "") const;
  // Empties the window and the counts (the file keeps its lines).
  void Clear();
  // For tests: a smaller window.
  void SetWindow(size_t capacity) { entries_.SetCapacity(capacity); }

 private:
  LogWindow<AudioJournalEntry> entries_{kAudioJournalWindow};
  std::map<std::pair<std::string, std::string>, int> counts_;  // (event, clip) -> entries
  LogFile file_;
  bool fileWarned_ = false;
};

}  // namespace engine
