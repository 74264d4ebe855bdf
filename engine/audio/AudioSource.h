#pragma once
// AudioSource: plays clips from its object's position.
//
// Timing: a source runs on the world's real (unscaled) clock, like a sound device: the time
// scale does not slow or stop it (an ad freezing the game clock does not freeze the music);
// pausing is explicit (Pause/UnPause). A clip played at pitch p lasts length / p seconds.
//
// - Play(): plays `clip` from its start, restarting it when it was already playing or paused.
//   It loops while `loop` is set (read live: clearing it lets the current pass end).
// - PlayOneShot(clip, volumeScale): fires `clip` once on top of whatever the source plays;
//   several one-shots overlap. They follow the source's current volume (times volumeScale),
//   pitch, mute and position, and never loop. isPlaying and time ignore them.
// - Pause(): holds every sounding voice (the played clip and the one-shots) at its position;
//   UnPause() resumes them. Stop(): ends them all. Play and PlayOneShot do not unpause held
//   voices.
// - isPlaying: the clip started by Play is sounding (not paused, not over). time: its position
//   in seconds (set_time seeks it; a no-op when nothing was played).
// - Assigning a different clip (or nullptr) while the played clip sounds stops it.
// - Disabling the source, deactivating or destroying its object stops everything it plays.
//   With playOnAwake, the source plays its clip whenever it becomes enabled and active.
// Bad input is a logged no-op: Play without a clip, on a disabled or inactive source, a
// one-shot without a clip, NaN volume or pitch. Volume is clamped to [0, 1], pitch to
// [0.01, 3] (no reverse playback), distances to >= 0.
//
// 3D: with spatialBlend > 0 the gain is mixed between 1 (2D) and the distance attenuation
// from the listener (see Attenuation), and the sound is panned by its direction.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

enum class AudioRolloffMode {
  Logarithmic,  // minDistance / distance beyond minDistance (distance capped at maxDistance)
  Linear,       // 1 at minDistance down to 0 at maxDistance
  Custom,       // the default custom curve: 1 at the source down to 0 at maxDistance, linear
};

class AudioSource : public Component {
 public:
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float spatialBlend = 0;  // 0 = 2D, 1 = fully 3D
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void set_clip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void set_volume(float v);
  float pitch() const { return pitch_; }
  void set_pitch(float p);

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();

  bool isPlaying() const;
  float time() const;
  void set_time(float seconds);
  // Voices sounding or paused: the played clip and the one-shots.
  int voiceCount() const;

  // Distance attenuation of the 3D part for a listener `distance` away, in [0, 1].
  float Attenuation(float distance) const;
  // The gain the backend gets for a voice of volume scale 1 with the current listener:
  // volume * mix(1, Attenuation, spatialBlend), 0 when muted.
  float audibleGain() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* System() const;      // creates the world's audio system on demand
  AudioSystem* FindSystem() const;  // nullptr when the world has none
  void Journal(const std::string& event, const std::string& clipName, float volume, bool loop) const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  int mainVoice_ = 0;  // voice id of the clip started by Play (0: none)
};

}  // namespace engine
