#pragma once
// The device side of the audio system. The AudioSystem owns all timing (positions, loops, ends,
// in the world's real-time clock) and the journal; a backend only renders what it is told.
// Voice ids are chosen by the system and are unique for the backend's lifetime.
//
// Every call is made on the main thread, from AudioSource calls or the system's Audio phase.
// A backend must accept calls for ids it does not know (no-ops), so a failed Start is harmless.
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class AudioClip;

// What a voice sounds like right now.
struct VoiceParams {
  float gain = 1;   // final gain: source volume * one-shot scale * 3D attenuation (0 when muted)
  float pitch = 1;  // playback rate
  bool loop = false;
  // Direction of the sound in the listener's frame (x right, y up, z forward), unit length or
  // zero; only meaningful when spatial is true. Distance attenuation is already in `gain`.
  bool spatial = false;
  Vector3 direction;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string Name() const = 0;
  // Starts `clip` at `offsetSeconds` into it. Returns false when the voice could not start.
  virtual bool Start(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                     float offsetSeconds) = 0;
  virtual void Update(int voice, const VoiceParams& params) = 0;
  virtual void Seek(int voice, float offsetSeconds) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void Stop(int voice) = 0;
  // Once per frame after every voice was updated.
  virtual void EndFrame() {}
};

// Renders nothing; everything the system is asked is still journaled.
class NullAudioBackend : public AudioBackend {
 public:
  std::string Name() const override { return "null"; }
  bool Start(int, const std::shared_ptr<AudioClip>&, const VoiceParams&, float) override { return true; }
  void Update(int, const VoiceParams&) override {}
  void Seek(int, float) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void Stop(int) override {}
};

}  // namespace engine
