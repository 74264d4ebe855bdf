#pragma once
// Which audio backend a front end plays through, and starting it.
//
// A front end that plays for a person (the window, the web page) is audible: it plays through
// OpenAL. Headless front ends (autoplay, shots, tests, content checks) are silent: they keep the
// null backend, which still journals every sound. The environment variable DEADLINE_AUDIO
// overrides the choice of an audible front end:
//   "null"             silence (the null backend) even in the window;
//   "openal" or unset  OpenAL;
//   anything else      silence, with one warning naming the value.
// When OpenAL is chosen but no device opens, the system keeps the null backend and logs exactly
// one line saying so; the game runs on, silent.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem;

enum class AudioOutput { Silent, Audible };
enum class AudioBackendKind { Null, OpenAl };

// The backend for a front end of kind `output`, given DEADLINE_AUDIO's value ("" when unset).
// `warning` receives a line for an unknown value (and stays empty otherwise).
AudioBackendKind ChooseAudioBackend(AudioOutput output, const std::string& env, std::string* warning = nullptr);

// Opens a device backend; returns nullptr and sets `error` when there is no device.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;

// Puts the chosen backend into `audio` (DEADLINE_AUDIO read from the environment). `open`
// replaces the OpenAL device opening (tests); by default the default OpenAL device is opened.
// Returns the name of the backend in use afterwards ("null", "openal").
std::string StartAudio(AudioSystem& audio, AudioOutput output, const AudioDeviceOpener& open = {});

}  // namespace engine
