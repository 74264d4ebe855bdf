// The OpenAL backend on OpenAL's own "null" driver, which mixes into nothing, so the real
// backend runs without audio hardware.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/OpenAlBackend.h"

using namespace engine;
using namespace audiotest;

namespace {
// OpenAL reads its driver list once per process, before the first device opens.
[[maybe_unused]] const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);
}  // namespace

class OpenAlNullDriver : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAudioTypes(); }
};

TEST_F(OpenAlNullDriver, VoicesMapToSourcesAndBuffersAreShared) {
  World world;
  auto& audio = world.System<AudioSystem>();
  ASSERT_TRUE(audio.UseOpenAlBackend());
  ASSERT_EQ(audio.BackendName(), "openal");
  auto& al = static_cast<OpenAlBackend&>(audio.backend());

  auto* s = world.CreateGameObject("Sfx")->AddComponent<AudioSource>();
  auto hit = Clip("Hit", 2.0);
  s->PlayOneShot(hit);
  s->PlayOneShot(hit);
  s->set_clip(Clip("Theme", 2.0));
  s->spatialBlend = 1;
  s->Play();
  EXPECT_EQ(al.SourceCount(), 3);
  EXPECT_EQ(al.BufferCount(), 2);
  world.StepFrames(1);
  s->Pause();
  world.StepFrames(1);
  EXPECT_EQ(al.SourceCount(), 3);
  s->UnPause();
  s->Stop();
  EXPECT_EQ(al.SourceCount(), 0);
  EXPECT_EQ(audio.journal().Count("oneshot", "Hit"), 2);

  // A clip nobody holds any more gives its buffer back at the end of a frame.
  hit.reset();
  s->set_clip(nullptr);
  world.StepFrames(1);
  EXPECT_EQ(al.BufferCount(), 0);
}

TEST_F(OpenAlNullDriver, SwitchingBackendsKeepsVoicesAndPositions) {
  World world;
  auto& audio = world.System<AudioSystem>();
  auto* s = world.CreateGameObject("Music")->AddComponent<AudioSource>();
  s->set_clip(Clip("Theme", 3.0));
  s->Play();
  world.StepSeconds(1.0);
  ASSERT_TRUE(audio.UseOpenAlBackend());
  auto& al = static_cast<OpenAlBackend&>(audio.backend());
  EXPECT_EQ(al.SourceCount(), 1);
  EXPECT_TRUE(al.IsSourcePlaying(1));
  EXPECT_NEAR(s->time(), 1.0, 1e-6);
  audio.UseNullBackend();
  EXPECT_EQ(audio.BackendName(), "null");
  EXPECT_TRUE(s->isPlaying());
}
