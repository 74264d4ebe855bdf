#include "engine/audio/AudioTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
  auto& reg = TypeRegistry::Instance();
  reg.Enum<AudioRolloffMode>("AudioRolloffMode", {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                  {"Linear", AudioRolloffMode::Linear},
                                                  {"Custom", AudioRolloffMode::Custom}});
  reg.Component<AudioSource>("AudioSource")
      .Property<std::shared_ptr<AudioClip>>(
          "clip", [](const AudioSource& s) { return s.clip(); },
          [](AudioSource& s, const std::shared_ptr<AudioClip>& c) { s.set_clip(c); })
      .Property<float>(
          "volume", [](const AudioSource& s) { return s.volume(); },
          [](AudioSource& s, const float& v) { s.set_volume(v); })
      .Property<float>(
          "pitch", [](const AudioSource& s) { return s.pitch(); },
          [](AudioSource& s, const float& p) { s.set_pitch(p); })
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
  reg.Component<AudioListener>("AudioListener");
  RegisterAudioClipLoader();
}

}  // namespace engine
