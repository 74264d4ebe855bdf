#pragma once
// AudioSystem: the world's audio subsystem (world.System<AudioSystem>(), made on first use).
//
// It owns every voice (a clip sounding on a source), advances them on the world's real clock,
// journals what it is asked (AudioJournal.h) and drives a backend:
// - the null backend (default): renders nothing; everything is journaled;
// - the OpenAL backend: chosen by the audible front ends through StartAudio (AudioStart.h), or
//   with UseOpenAlBackend(). When no device opens, the system keeps (or falls back to) the null
//   backend and logs exactly one warning line.
// A new system always starts on the null backend, so headless runs are silent.
// The journal is the same whichever backend plays. With a data folder in the world's options
// it is also appended to <dataDir>/audio.jsonl.
//
// In the frame's Audio phase the system advances every voice to the current real time (loop
// passes are journaled as loop-end at the moment they happen; a finished clip frees its voice),
// recomputes 3D gains and panning from the listener, and updates the backend.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioJournal.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // Backend choice. Voices that are sounding move to the new backend at their positions.
  void UseNullBackend();
  // Opens `device` ("" = the default device). On failure logs one warning, keeps the null
  // backend and returns false.
  bool UseOpenAlBackend(const std::string& device = "");
  // Plays through `backend` from now on (nullptr: the null backend).
  void UseBackend(std::unique_ptr<AudioBackend> backend);
  std::string BackendName() const { return backend_->Name(); }
  AudioBackend& backend() { return *backend_; }

  AudioJournal& journal() { return journal_; }
  const AudioJournal& journal() const { return journal_; }

  // The listener in use (nullptr when none).
  AudioListener* listener() const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  void Audio() override;
  void Shutdown() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Voice {
    int id = 0;
    AudioSource* source = nullptr;  // a source removes its voices before it goes away
    Ref<AudioSource> sourceRef;
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    float volumeScale = 1;
    double position = 0;  // seconds into the clip
    double lastTime = 0;  // real time of the last advance
    bool paused = false;
    bool finished = false;
    bool started = false;  // the backend accepted it
  };

  // ---- used by AudioSource ----
  int StartVoice(AudioSource* source, const std::shared_ptr<AudioClip>& clip, bool oneShot, float volumeScale);
  void StopVoice(int id);
  int StopVoices(const AudioSource* source);   // returns how many were sounding or paused
  int PauseVoices(const AudioSource* source);  // returns how many were paused now
  int ResumeVoices(const AudioSource* source);
  void Sync(const AudioSource* source);  // advances the source's voices to now
  void Seek(int id, double seconds);
  int VoiceCountOf(const AudioSource* source) const;
  // State of a voice as of now, without advancing it.
  bool IsSounding(int id) const;
  double PositionOf(int id) const;
  float GainFor(const AudioSource* source, float volumeScale) const;

  void AddListener(AudioListener* l);
  void RemoveListener(AudioListener* l);

  double Now() const;
  Voice* Find(int id);
  const Voice* Find(int id) const;
  void Advance(Voice& v, double now);
  VoiceParams ParamsFor(const Voice& v) const;
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  AudioJournal journal_;
  std::vector<Voice> voices_;
  std::vector<Ref<AudioListener>> listeners_;
  int nextVoice_ = 1;
};

}  // namespace engine
