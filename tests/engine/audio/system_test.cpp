// The audio system: journal file, backend choice and fallback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "engine/audio/AudioStart.h"
#include "engine/audio/OpenAlBackend.h"

using namespace engine;
using namespace audiotest;

namespace {

// OpenAL reads its driver list once per process. This binary offers it only the file-writing
// driver, which refuses to open without an output file configured: no device ever opens here,
// whatever hardware the machine has.
[[maybe_unused]] const bool kNoDevice = (setenv("ALSOFT_DRIVERS", "wave", 1), true);

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

}  // namespace

TEST(AudioJournalFile, WorldWithADataDirAppendsJsonLines) {
  RegisterAudioTypes();
  TempDir data("journal");
  {
    WorldOptions options;
    options.dataDir = (data.path() / "nested").string();  // made on demand
    World world(options);
    auto* s = world.CreateGameObject("Menu")->AddComponent<AudioSource>();
    s->PlayOneShot(Clip("Click", 0.1), 0.5f);
    world.StepFrames(3);
    s->set_clip(Clip("Theme", 1.0));
    s->loop = true;
    s->Play();
  }  // quitting destroys the source: its music stops
  auto lines = ReadLines(data.path() / "nested" / "audio.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "oneshot");
  EXPECT_EQ(lines[0]["clip"], "Click");
  EXPECT_EQ(lines[0]["volume"], 0.5);
  EXPECT_EQ(lines[0]["source"], "Menu");
  EXPECT_EQ(lines[1]["event"], "play");
  EXPECT_EQ(lines[1]["loop"], true);
  EXPECT_NEAR(lines[1]["time"].get<double>(), 3.0 / 60, 1e-9);
  EXPECT_EQ(lines[2]["event"], "stop");
  for (const auto& l : lines)
    for (const char* key : {"time", "event", "clip", "volume", "pitch", "loop", "source"})
      EXPECT_TRUE(l.contains(key)) << key << " missing in " << l.dump();
}

TEST(AudioJournalFile, WorldWithoutADataDirKeepsItInMemoryOnly) {
  RegisterAudioTypes();
  TempDir cwd("cwd");
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(cwd.path());
  {
    World world;
    world.CreateGameObject("A")->AddComponent<AudioSource>()->PlayOneShot(Clip("Click", 0.1));
    EXPECT_EQ(world.System<AudioSystem>().journal().entries().size(), 1u);
  }
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
}

TEST(AudioBackendChoice, NullByDefaultAndAMissingDeviceFallsBackWithOneLine) {
  RegisterAudioTypes();
  unsetenv("DEADLINE_AUDIO");
  World world;
  auto& audio = world.System<AudioSystem>();
  EXPECT_EQ(audio.BackendName(), "null");

  auto* s = world.CreateGameObject("Music")->AddComponent<AudioSource>();
  s->set_clip(Clip("Theme", 2.0));
  s->Play();
  world.StepSeconds(0.5);
  Log::Clear();
  EXPECT_FALSE(audio.UseOpenAlBackend("no such device (test)"));
  EXPECT_EQ(Log::Entries().size(), 1u);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "using the null backend"), 1);
  EXPECT_EQ(audio.BackendName(), "null");
  // Playback and the journal carry on.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5, 1e-6);
  EXPECT_EQ(audio.journal().Count("play", "Theme"), 1);
}

TEST(AudioBackendChoice, EnvironmentAsksForOpenAlAndFallsBackWithoutADevice) {
  RegisterAudioTypes();
  setenv("DEADLINE_AUDIO", "openal", 1);
  Log::Clear();
  {
    World world;
    auto& audio = world.System<AudioSystem>();
    EXPECT_EQ(audio.BackendName(), "null");  // a new system is silent whatever the environment says
    EXPECT_EQ(Log::Count(LogLevel::Warning, "audio:"), 0);
    EXPECT_EQ(StartAudio(audio, AudioOutput::Audible), "null");
    EXPECT_EQ(audio.BackendName(), "null");
    EXPECT_EQ(Log::Count(LogLevel::Warning, "audio:"), 1);
  }
  unsetenv("DEADLINE_AUDIO");
}
