/*
 * Implements the component side of playback: it checks input, asks the world's AudioSystem to
 * start, hold or end voices, and journals what really changed. The source remembers just the id of
 * the voice begun by Play; one-shots are found through the system by their source. Volume, mute,
 * loop and position are read by the system when it next updates the voices, so changing them needs
 * no call from here, whereas a pitch change must settle the elapsed time first.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The lower bound stays above zero because AudioSystem divides by the pitch to date loop passes.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;

std::string PathOf(const Component* c) { return c->gameObject() ? c->gameObject()->Path() : std::string("?"); }
}  // namespace

AudioSystem* AudioSource::System() const {
  World* w = world();
  return w ? &w->System<AudioSystem>() : nullptr;
}

AudioSystem* AudioSource::FindSystem() const {
  World* w = world();
  return w ? w->FindSystem<AudioSystem>() : nullptr;
}

void AudioSource::Journal(const std::string& event, const std::string& clipName, float volume, bool looping) const {
  AudioSystem* sys = FindSystem();
  if (!sys) return;
  AudioJournalEntry e;
  e.time = world()->unscaledTime();
  e.event = event;
  e.clip = clipName;
  e.volume = volume;
  e.pitch = pitch_;
  e.loop = looping;
  e.source = PathOf(this);
  sys->journal().Add(std::move(e));
}

// Affects the voice started by Play; one-shots already sounding go on.
void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (mainVoice_) {
    AudioSystem* sys = FindSystem();
    if (sys) {
      // Brings the voice up to now, so a clip that ended since the last frame is not journaled as
      // stopped. A paused voice does count as stopped.
      sys->Sync(this);
      const AudioSystem::Voice* v = sys->Find(mainVoice_);
      bool sounding = v && !v->finished;
      sys->StopVoice(mainVoice_);
      if (sounding) Journal("stop", clip_ ? clip_->name() : "", volume_, loop);
    }
    mainVoice_ = 0;
  }
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float v) {
  if (std::isnan(v)) {
    Log::Warning(Str("AudioSource.volume on \"", PathOf(this), "\": NaN ignored"));
    return;
  }
  volume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::set_pitch(float p) {
  if (std::isnan(p)) {
    Log::Warning(Str("AudioSource.pitch on \"", PathOf(this), "\": NaN ignored"));
    return;
  }
  if (AudioSystem* sys = FindSystem()) sys->Sync(this);  // time so far runs at the old pitch
  pitch_ = std::clamp(p, kMinPitch, kMaxPitch);
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Warning(Str("AudioSource.Play on \"", PathOf(this), "\": no clip; nothing plays"));
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning(Str("AudioSource.Play on \"", PathOf(this), "\": the source is disabled or inactive; nothing plays"));
    return;
  }
  AudioSystem* sys = System();
  // The old voice is replaced without a "stop" entry, so a restart shows up as another "play".
  if (mainVoice_) sys->StopVoice(mainVoice_);
  mainVoice_ = sys->StartVoice(this, clip_, false, 1.0f);
  Journal("play", clip_->name(), volume_, loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Log::Warning(Str("AudioSource.PlayOneShot on \"", PathOf(this), "\": no clip; nothing plays"));
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning(
        Str("AudioSource.PlayOneShot on \"", PathOf(this), "\": the source is disabled or inactive; nothing plays"));
    return;
  }
  if (std::isnan(volumeScale)) {
    Log::Warning(Str("AudioSource.PlayOneShot on \"", PathOf(this), "\": NaN volume scale; nothing plays"));
    return;
  }
  // There is no upper limit: volume 0.5 with scale 1.5 plays and is journaled at 0.75.
  volumeScale = std::max(0.0f, volumeScale);
  System()->StartVoice(this, clip, true, volumeScale);
  Journal("oneshot", clip->name(), volume_ * volumeScale, false);
}

void AudioSource::Pause() {
  AudioSystem* sys = FindSystem();
  // The count covers one-shots too, but a single entry is written, under the name of the source's
  // own clip. Nothing is journaled when no voice changed state.
  if (sys && sys->PauseVoices(this) > 0) Journal("pause", clip_ ? clip_->name() : "", volume_, loop);
}

void AudioSource::UnPause() {
  AudioSystem* sys = FindSystem();
  if (sys && sys->ResumeVoices(this) > 0) Journal("unpause", clip_ ? clip_->name() : "", volume_, loop);
}

void AudioSource::Stop() {
  AudioSystem* sys = FindSystem();
  mainVoice_ = 0;
  if (sys && sys->StopVoices(this) > 0) Journal("stop", clip_ ? clip_->name() : "", volume_, loop);
}

bool AudioSource::isPlaying() const {
  AudioSystem* sys = FindSystem();
  // The id may outlive its voice, since the system removes finished ones by itself. Ids keep
  // counting up, so an old one finds nothing and reads as not playing.
  return sys && mainVoice_ && sys->IsSounding(mainVoice_);
}

float AudioSource::time() const {
  AudioSystem* sys = FindSystem();
  return sys && mainVoice_ ? static_cast<float>(sys->PositionOf(mainVoice_)) : 0.0f;
}

void AudioSource::set_time(float seconds) {
  if (std::isnan(seconds)) {
    Log::Warning(Str("AudioSource.time on \"", PathOf(this), "\": NaN ignored"));
    return;
  }
  AudioSystem* sys = FindSystem();
  if (sys && mainVoice_) sys->Seek(mainVoice_, seconds);
}

int AudioSource::voiceCount() const {
  AudioSystem* sys = FindSystem();
  return sys ? sys->VoiceCountOf(this) : 0;
}

float AudioSource::Attenuation(float distance) const {
  if (!(distance > 0)) return 1.0f;  // also NaN
  // Non-finite distances are replaced and `hi` is kept at or above `lo`, so the formulas below see
  // an ordered, non-negative range.
  float lo = std::max(0.0f, std::isfinite(minDistance) ? minDistance : 0.0f);
  float hi = std::max(lo, std::isfinite(maxDistance) ? maxDistance : lo);
  switch (rolloffMode) {
    case AudioRolloffMode::Logarithmic: {
      if (distance <= lo) return 1.0f;
      float d = std::min(distance, hi);
      // With minDistance 1, distance 4 gives 0.25, and with maxDistance 500 anything farther stays
      // at 1/500. The test on `d` avoids dividing by zero when both limits are 0.
      return d > 0 ? std::min(1.0f, lo / d) : 1.0f;
    }
    case AudioRolloffMode::Linear:
      if (distance <= lo) return 1.0f;
      if (distance >= hi) return 0.0f;
      // With limits 2 and 10, distance 4 gives 1 - 2/8 = 0.75. Equal limits have returned above,
      // so the divisor is positive.
      return 1.0f - (distance - lo) / (hi - lo);
    case AudioRolloffMode::Custom:
      if (hi <= 0) return 0.0f;
      return std::clamp(1.0f - distance / hi, 0.0f, 1.0f);
  }
  return 1.0f;
}

float AudioSource::audibleGain() const {
  if (AudioSystem* sys = FindSystem()) return sys->GainFor(this, 1.0f);
  return mute ? 0.0f : volume_;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  // voiceCount catches one-shots on a source whose clip was never started. When nothing is left to
  // stop, just the stale id is cleared.
  if (mainVoice_ || voiceCount() > 0) Stop();
  mainVoice_ = 0;
}

}  // namespace engine
