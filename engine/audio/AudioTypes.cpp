/*
 * Publishes the audio components and the roll-off enum to the type registry under text names, then
 * registers the clip loader. Code that knows a component only by name can reach its values and the
 * four playback methods through these entries.
 */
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
  // Property binds a getter and setter pair, so writes to clip, volume and pitch go through
  // AudioSource's setters. Field binds the data member itself, and a write there runs no
  // AudioSource code.
  reg.Component<AudioSource>("AudioSource")
      .Property("clip", &AudioSource::clip, &AudioSource::set_clip)
      .Property("volume", &AudioSource::volume, &AudioSource::set_volume)
      .Property("pitch", &AudioSource::pitch, &AudioSource::set_pitch)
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
