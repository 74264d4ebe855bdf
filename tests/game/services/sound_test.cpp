/*
 * Exercises the sound manager through the services root: when an effect plays, when a repeat is
 * dropped, and how names it cannot find are reported. An effect must pass the configuration
 * switch, the player's switch and an interval on the game clock that is kept per clip and key. The
 * tests read the outcome from the audio journal, the emitter count, the sources themselves and the
 * log.
 */
#include "engine/audio/AudioSystem.h"
#include "tests/game/services/ServicesFixture.h"

using test::ServicesFixture;
using namespace Brannoc::Quillkit;

namespace {
class Sound : public ServicesFixture {
 protected:
  // Counts the journal entries that began a sound for this clip, whether as a one-shot or a normal
  // play. It reads the fixture's own world, not one that a test creates for itself.
  int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& e : world.System<engine::AudioSystem>().journal().entries())
      if (e.clip == clip && (e.event == "oneshot" || e.event == "play")) ++n;
    return n;
  }
};
}  // namespace

TEST_F(Sound, GatesOffCreateNoEmitterAndLogNothing) {
  for (int gate = 0; gate < 2; ++gate) {
    engine::World w;
    config->SoundEffect = gate != 0;  // the configuration switch, then the player's switch
    ASSERT_NE(BuildRoot(w), nullptr);
    if (gate) data->SetSoundEffect(false);
    // Cleared after the build so that only the two requests below count. The unknown clip shows
    // that a closed gate stops a request before the missing name is reported.
    engine::Log::Clear();
    sound->PlayEffect("Win", 1, "", 0.03f);
    sound->PlayEffect("NoSuchClip", 1, "", 0.03f);
    EXPECT_EQ(sound->emitterCount(), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "SOUNDMANAGER"), 0);
  }
}

TEST_F(Sound, SameClipAndKeyWithinDeltaPlaysOnceAfterItTwice) {
  BuildRoot();
  world.StepFrames(1);
  sound->PlayEffect("Hit1", 1, "", 0.03f);
  // 0.01 s is inside the 0.03 s interval, so the repeat is dropped. The later step of 0.05 s goes
  // past it and the clip plays again.
  world.Step(0.01);
  sound->PlayEffect("Hit1", 1, "", 0.03f);
  world.StepFrames(1);
  EXPECT_EQ(Plays("Hit1"), 1);
  world.Step(0.05);
  sound->PlayEffect("Hit1", 1, "", 0.03f);
  world.StepFrames(1);
  EXPECT_EQ(Plays("Hit1"), 2);
  // keys a and b: two emitters, both at the same instant
  sound->PlayEffect("Crack", 1, "a", 0.03f);
  sound->PlayEffect("Crack", 1, "b", 0.03f);
  world.StepFrames(1);
  EXPECT_EQ(Plays("Crack"), 2);
  // One emitter is shared by the Hit1 requests, and Crack has one for key a and one for key b.
  EXPECT_EQ(sound->emitterCount(), 3);
}

TEST_F(Sound, TheIntervalDoesNotRunOutWhileTheClockIsFrozen) {
  BuildRoot();
  sound->PlayEffect("Hit2", 1, "", 0.03f);
  // With a time scale of 0 the second stepped below adds nothing to game time, so the 0.03 s
  // interval is still open.
  world.set_timeScale(0);
  world.StepSeconds(1);
  sound->PlayEffect("Hit2", 1, "", 0.03f);
  world.StepFrames(1);
  EXPECT_EQ(Plays("Hit2"), 1);
}

TEST_F(Sound, UnknownNamesAndPausingAOneShotAreReported) {
  BuildRoot();
  auto& journal = world.System<engine::AudioSystem>().journal();
  sound->PlayEffect("Nope", 1, "", 0.03f);
  sound->PlayEffect("Nope", 1, "", 0.03f);
  EXPECT_EQ(engine::Log::Count("[SOUNDMANAGER] EFFECT NOT FOUND Nope"), 2);
  EXPECT_EQ(sound->emitterCount(), 0);  // an unknown name makes no emitter

  // pausing a one-shot is reported and changes nothing: the shot keeps sounding
  sound->PlayEffect("Win", 1, "", 0.03f);
  engine::AudioSource* win = sound->GetEffectAudioSource("Win");
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->voiceCount(), 1);
  sound->PauseEffect("Win");
  sound->UnPauseEffect("Win");
  // One report comes from the pause and one from the resume.
  EXPECT_EQ(engine::Log::Count("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Win"), 2);
  EXPECT_EQ(journal.Count("pause"), 0);
  world.StepFrames(1);
  EXPECT_EQ(win->voiceCount(), 1);

  // a looping effect pauses and resumes
  sound->PlayEffect("Engine", 1, 1, true, "", 0.03f);
  engine::AudioSource* engineLoop = sound->GetEffectAudioSource("Engine");
  ASSERT_NE(engineLoop, nullptr);
  sound->PauseEffect("Engine");
  EXPECT_FALSE(engineLoop->isPlaying());
  sound->UnPauseEffect("Engine");
  EXPECT_TRUE(engineLoop->isPlaying());

  // UnPauseMusic with the music switch off leaves the music paused; with it on, it resumes
  sound->PlayMusic("Theme");
  EXPECT_EQ(engine::Log::Count("MUSIC NOT FOUND"), 0);
  engine::GameObject* musicObject = sound->gameObject()->Find("AudioSourceMusics");
  ASSERT_NE(musicObject, nullptr);
  engine::AudioSource* music = musicObject->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(music->isPlaying());
  sound->PauseMusic();
  // The music is already paused here, so it is UnPauseMusic that has to respect the switch when it
  // is called.
  data->SetSoundMusic(false);
  sound->UnPauseMusic();
  EXPECT_FALSE(music->isPlaying());
  data->SetSoundMusic(true);
  sound->UnPauseMusic();
  EXPECT_TRUE(music->isPlaying());
  sound->PlayMusic("NoSuchTrack");
  EXPECT_EQ(engine::Log::Count("[SOUNDMANAGER] MUSIC NOT FOUND NoSuchTrack"), 1);
  EXPECT_TRUE(music->isPlaying());  // an unknown track changes nothing
}
