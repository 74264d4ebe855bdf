#pragma once
// Registers the audio module with the reflection registry and Resources (idempotent):
// AudioSource and AudioListener components, the AudioRolloffMode enum, and the ".wav" loader
// for AudioClip.
namespace engine {

void RegisterAudioTypes();

}  // namespace engine
