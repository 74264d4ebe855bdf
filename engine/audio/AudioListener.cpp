/*
 * Adds the listener to the world's audio system when enabled; disabling uses FindSystem, so it
 * never creates one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::OnEnable() {
  if (World* w = world()) w->System<AudioSystem>().AddListener(this);
}

void AudioListener::OnDisable() {
  if (World* w = world())
    if (AudioSystem* sys = w->FindSystem<AudioSystem>()) sys->RemoveListener(this);
}

}  // namespace engine
