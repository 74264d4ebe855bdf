/*
 * Picks a backend from the kind of front end and the environment, then installs it.
 * ChooseAudioBackend decides without touching a device; StartAudio acts on the decision and falls
 * back to silence if opening fails.
 */
#include "engine/audio/AudioStart.h"

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioBackendKind ChooseAudioBackend(AudioOutput output, const std::string& env, std::string* warning) {
  // Tested first, so a silent front end ignores the variable and gives no warning about an unknown
  // value.
  if (output == AudioOutput::Silent || env == "null") return AudioBackendKind::Null;
  if (env.empty() || env == "openal") return AudioBackendKind::OpenAl;
  if (warning) *warning = Str("audio: DEADLINE_AUDIO=\"", env, "\" is neither \"openal\" nor \"null\"; no sound");
  return AudioBackendKind::Null;
}

std::string StartAudio(AudioSystem& audio, AudioOutput output, const AudioDeviceOpener& open) {
  // getenv returns null for an unset variable, which is passed on as an empty string and so
  // selects OpenAL for an audible front end.
  const char* env = std::getenv("DEADLINE_AUDIO");
  std::string warning;
  AudioBackendKind kind = ChooseAudioBackend(output, env ? env : "", &warning);
  if (!warning.empty()) Log::Warning(warning);
  if (kind == AudioBackendKind::Null) {
    audio.UseNullBackend();
    return audio.BackendName();
  }
  std::string error;
  std::unique_ptr<AudioBackend> device =
      open ? open(error) : std::unique_ptr<AudioBackend>(OpenAlBackend::Open("", error));
  if (!device) {
    Log::Warning(Str("audio: no sound device (", error.empty() ? "none opened" : error, "); playing silently"));
    audio.UseNullBackend();
    return audio.BackendName();
  }
  audio.UseBackend(std::move(device));
  return audio.BackendName();
}

}  // namespace engine
