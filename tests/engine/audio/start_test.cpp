// Which backend a front end starts, and the fallback when no sound device opens.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/AudioStart.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {

// A device that opens: renders nothing, under its own name.
class FakeDevice : public NullAudioBackend {
 public:
  // Everything else is inherited from the null backend, so the name is the only way to tell which
  // of the two is running.
  std::string Name() const override { return "fake-device"; }
};

// Sets DEADLINE_AUDIO for one scope ("" unsets it) and restores the unset state after.
struct AudioEnv {
  // The value must not be null, since its first character is read to tell "" from a setting.
  explicit AudioEnv(const char* value) {
    if (*value)
      setenv("DEADLINE_AUDIO", value, 1);
    else
      unsetenv("DEADLINE_AUDIO");
  }
  ~AudioEnv() { unsetenv("DEADLINE_AUDIO"); }
};

// Stands in for opening a real device and counts the attempts. The function returned by Fn holds a
// pointer to this object, so the Opener must outlive it. The opens flag is read at each call, not
// when Fn is called.
struct Opener {
  int calls = 0;
  bool opens = true;
  AudioDeviceOpener Fn() {
    return [this](std::string& error) -> std::unique_ptr<AudioBackend> {
      ++calls;
      if (opens) return std::make_unique<FakeDevice>();
      // Failure is a null result plus a reason in error, which StartAudio is expected to pass on
      // to the log.
      error = "no device here";
      return nullptr;
    };
  }
};

}  // namespace

// A silent front end gets the null backend whatever the environment says, so "openal" cannot turn
// sound on there. For an audible one, "" and "openal" choose the device, and an unknown value
// chooses silence with a warning that quotes it.
TEST(AudioStart, ChoiceByFrontEndAndEnvironment) {
  struct Case {
    AudioOutput output;
    const char* env;
    AudioBackendKind kind;
    bool warns;
  } cases[] = {
      {AudioOutput::Audible, "", AudioBackendKind::OpenAl, false},
      {AudioOutput::Audible, "openal", AudioBackendKind::OpenAl, false},
      {AudioOutput::Audible, "null", AudioBackendKind::Null, false},
      {AudioOutput::Audible, "loud", AudioBackendKind::Null, true},
      {AudioOutput::Silent, "", AudioBackendKind::Null, false},
      {AudioOutput::Silent, "openal", AudioBackendKind::Null, false},
      {AudioOutput::Silent, "null", AudioBackendKind::Null, false},
  };
  for (const Case& c : cases) {
    std::string warning;
    bool audible = c.output == AudioOutput::Audible;
    EXPECT_EQ(ChooseAudioBackend(c.output, c.env, &warning), c.kind) << "audible=" << audible << " env=" << c.env;
    EXPECT_EQ(!warning.empty(), c.warns) << "audible=" << audible << " env=" << c.env;
    if (c.warns) {
      EXPECT_NE(warning.find(c.env), std::string::npos) << warning;
    }
  }
}

TEST(AudioStart, TheWindowPlaysThroughTheDeviceWhenOneOpens) {
  RegisterAudioTypes();
  AudioEnv env("");
  World world;
  auto& audio = world.System<AudioSystem>();
  Opener device;
  // Cleared just before the start, so the checks below see only what StartAudio logs.
  Log::Clear();
  EXPECT_EQ(StartAudio(audio, AudioOutput::Audible, device.Fn()), "fake-device");
  EXPECT_EQ(audio.BackendName(), "fake-device");
  EXPECT_EQ(device.calls, 1);
  EXPECT_TRUE(Log::Entries().empty());
}

// The clip is already playing when the start fails. The fallback must keep both the voice and its
// position: 0.5 s before and 0.5 s after make 1.0 s of a 2 s clip.
TEST(AudioStart, NoDeviceFallsBackToSilenceWithOneLineAndPlayingGoesOn) {
  RegisterAudioTypes();
  AudioEnv env("");
  World world;
  auto& audio = world.System<AudioSystem>();
  auto* s = world.CreateGameObject("Music")->AddComponent<AudioSource>();
  s->set_clip(Clip("Theme", 2.0));
  s->Play();
  world.StepSeconds(0.5);
  Opener device;
  device.opens = false;
  Log::Clear();
  EXPECT_EQ(StartAudio(audio, AudioOutput::Audible, device.Fn()), "null");
  EXPECT_EQ(device.calls, 1);
  ASSERT_EQ(Log::Entries().size(), 1u);
  // The opener's own reason must reach the log line.
  EXPECT_NE(Log::Entries()[0].text.find("no device here"), std::string::npos) << Log::Entries()[0].text;
  EXPECT_TRUE(s->isPlaying());
  world.StepSeconds(0.5);
  EXPECT_NEAR(s->time(), 1.0, 1e-6);
  EXPECT_EQ(Log::Entries().size(), 1u);  // no further complaints while it plays on
}

// Checks the number of calls to the opener, since a device opened and then dropped would still
// report "null" as the backend.
TEST(AudioStart, SilentRunsAndForcedSilenceNeverOpenADevice) {
  RegisterAudioTypes();
  struct Case {
    AudioOutput output;
    const char* env;
  } cases[] = {{AudioOutput::Silent, ""}, {AudioOutput::Silent, "openal"}, {AudioOutput::Audible, "null"}};
  for (const Case& c : cases) {
    // Declared before the world, so it is destroyed after it and the setting holds for the world's
    // whole life.
    AudioEnv env(c.env);
    World world;
    auto& audio = world.System<AudioSystem>();
    Opener device;
    Log::Clear();
    EXPECT_EQ(StartAudio(audio, c.output, device.Fn()), "null") << c.env;
    EXPECT_EQ(device.calls, 0) << c.env;
    EXPECT_TRUE(Log::Entries().empty()) << c.env;
  }
}

// The single log line is the warning about the value. The opener is never tried, so no second line
// about a missing device can follow.
TEST(AudioStart, AnUnknownSettingIsNamedOnceAndStaysSilent) {
  RegisterAudioTypes();
  AudioEnv env("loud");
  World world;
  auto& audio = world.System<AudioSystem>();
  Opener device;
  Log::Clear();
  EXPECT_EQ(StartAudio(audio, AudioOutput::Audible, device.Fn()), "null");
  EXPECT_EQ(device.calls, 0);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "DEADLINE_AUDIO=\"loud\""), 1);
  EXPECT_EQ(Log::Entries().size(), 1u);
}
