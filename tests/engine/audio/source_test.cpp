// AudioSource behaviour as seen through the journal and its queries (null backend).
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioListener.h"

using namespace engine;
using namespace audiotest;

using Playback = AudioWorld;

namespace {
// Matches on part of the field, so a caller can pass "AudioSource.clip" without knowing what
// prefix or suffix the reported field carries.
bool HasContentError(const std::string& field) {
  for (const auto& e : ContentErrors::All())
    if (e.field.find(field) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST_F(Playback, OneShotsOverlapWithTheSourceVolumeAndPitch) {
  auto hit = Clip("Hit1", 0.5);
  source->set_volume(0.8f);
  source->set_pitch(1.25f);
  source->PlayOneShot(hit, 0.5f);
  world->StepFrames(6);  // 0.1 s: the first is still sounding
  source->PlayOneShot(hit);
  EXPECT_EQ(source->voiceCount(), 2);
  EXPECT_FALSE(source->isPlaying());  // one-shots are not the played clip

  const auto& e = journal().entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].event, "oneshot");
  EXPECT_EQ(e[0].clip, "Hit1");
  EXPECT_FLOAT_EQ(e[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(e[0].pitch, 1.25f);
  EXPECT_FALSE(e[0].loop);
  EXPECT_EQ(e[0].source, "Game/Sfx");
  EXPECT_DOUBLE_EQ(e[0].time, 0.0);
  // Without a volume argument the scale is 1, so the source volume of 0.8 goes through unchanged.
  EXPECT_FLOAT_EQ(e[1].volume, 0.8f);
  EXPECT_NEAR(e[1].time, 0.1, 1e-9);

  // 0.5 s at pitch 1.25 lasts 0.4 s: the first ends at 0.4, the second at 0.5.
  world->StepSeconds(0.32);  // t = 0.42
  EXPECT_EQ(source->voiceCount(), 1);
  world->StepSeconds(0.1);
  EXPECT_EQ(source->voiceCount(), 0);
  // The system's total must drain too, not just the count the source reports.
  EXPECT_EQ(world->System<AudioSystem>().voiceCount(), 0);
}

// A played clip lasts length / pitch in unscaled time: 0.5 s at pitch 2 lasts 0.25 s and at pitch
// 0.5 lasts 1 s. The time scales 0 and 0.25 leave the 0.5 s as it is, so sound carries on while
// game time is frozen or slowed.
TEST_F(Playback, PlayedClipEndsAfterItsLengthOverPitchInRealTime) {
  struct Case {
    float pitch;
    float timeScale;
    double lasts;
  } cases[] = {{1.0f, 1.0f, 0.5}, {2.0f, 1.0f, 0.25}, {0.5f, 1.0f, 1.0}, {1.0f, 0.0f, 0.5}, {1.0f, 0.25f, 0.5}};
  for (const Case& c : cases) {
    source->set_pitch(c.pitch);
    world->set_timeScale(c.timeScale);
    source->set_clip(Clip("Tone", 0.5));
    source->Play();
    // Measured on the unscaled clock because scaled time would not advance at timeScale 0.
    double start = world->unscaledTime();
    EXPECT_TRUE(source->isPlaying());
    world->StepUntil([&] { return !source->isPlaying(); }, 5.0);
    double lasted = world->unscaledTime() - start;
    EXPECT_GE(lasted, c.lasts - 1e-9) << "pitch " << c.pitch << " scale " << c.timeScale;
    // The end is only seen after a whole frame, so it may come up to 1/60 s late but never early.
    // The 1e-9 absorbs rounding in the summed frame times.
    EXPECT_LT(lasted, c.lasts + 1.0 / 60 + 1e-9) << "pitch " << c.pitch << " scale " << c.timeScale;
  }
}

TEST_F(Playback, PlayRestartsAPlayingClipFromItsStart) {
  source->set_clip(Clip("Music", 1.0));
  source->Play();
  world->StepSeconds(0.6);
  EXPECT_NEAR(source->time(), 0.6, 1e-6);
  source->Play();
  EXPECT_NEAR(source->time(), 0.0, 1e-6);
  world->StepSeconds(0.6);
  EXPECT_TRUE(source->isPlaying());  // 0.6 s into the restart, not 1.2 s into the first
  // Play replaces the voice of the played clip, where PlayOneShot would have added a second one.
  EXPECT_EQ(source->voiceCount(), 1);
  EXPECT_EQ(journal().Count("play", "Music"), 2);
}

// Each finished pass adds a "loop-end" entry without a new "play". After 0.8 s three passes of
// 0.25 s are done, which makes four entries in all, and the position is 0.05 s into the fourth
// pass.
TEST_F(Playback, LoopingClipJournalsEachPassAndKeepsPlaying) {
  source->set_clip(Clip("Engine", 0.25));
  source->loop = true;
  source->set_volume(0.5f);
  source->Play();
  world->StepSeconds(0.8);  // passes end at 0.25, 0.5, 0.75
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.8 - 0.75, 1e-6);
  const auto& e = journal().entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].event, "play");
  EXPECT_TRUE(e[0].loop);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(e[i].event, "loop-end");
    // At 60 frames a second 0.25 s is exactly 15 frames, so each pass ends on a frame boundary.
    EXPECT_NEAR(e[i].time, 0.25 * i, 1e-9);
    EXPECT_FLOAT_EQ(e[i].volume, 0.5f);
  }
  // The flag takes effect when the running pass ends. That pass began at 0.75 s and ends at 1.0 s,
  // inside the next step to 1.05 s. Since nothing repeats after it, it adds no fourth "loop-end".
  source->loop = false;  // the current pass is the last
  world->StepSeconds(0.25);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(journal().Count("loop-end"), 3);
}

// A pause covers the one-shots as well as the played clip. Held voices still count in voiceCount,
// although isPlaying turns false, so the two queries disagree on purpose while the source is
// paused.
TEST_F(Playback, PauseHoldsEveryVoiceAndUnPauseResumes) {
  source->set_clip(Clip("Music", 1.0));
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip("Hit", 0.3));
  world->StepSeconds(0.2);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  world->StepSeconds(2.0);  // nothing advances, no loop passes, the one-shot is held
  EXPECT_NEAR(source->time(), 0.2, 1e-6);
  EXPECT_EQ(source->voiceCount(), 2);
  source->Pause();  // already paused: not journaled again
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  world->StepSeconds(0.15);  // the one-shot had 0.1 s left
  EXPECT_EQ(source->voiceCount(), 1);
  EXPECT_NEAR(source->time(), 0.35, 1e-6);
  source->UnPause();  // nothing paused: not journaled
  // One event covers the whole source and names the played clip. The held one-shot adds no pause
  // entry of its own, and its natural end after resuming is not journaled either.
  EXPECT_EQ(Events(), (std::vector<std::string>{"play:Music", "oneshot:Hit", "pause:Music", "unpause:Music"}));
  // Journal time keeps running through a pause: 0.2 s before it plus 2.0 s during it puts the
  // "unpause" entry at 2.2 s, although the clip itself still stands at 0.2 s.
  EXPECT_NEAR(journal().entries()[3].time, 2.2, 1e-6);
}

// Stop ends the one-shots together with the played clip but writes a single entry, under the
// clip's name. Calls before Play and after the first Stop find nothing sounding and leave no
// trace.
TEST_F(Playback, StopEndsEverythingAndIsJournaledOnlyWhenSounding) {
  source->set_clip(Clip("Music", 1.0));
  source->Stop();  // nothing plays yet
  source->Play();
  source->PlayOneShot(Clip("Hit", 0.3));
  world->StepFrames(2);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->voiceCount(), 0);
  // With nothing played the position is exactly zero, not the point where the clip was stopped.
  EXPECT_EQ(source->time(), 0.0f);
  source->Stop();
  EXPECT_EQ(Events(), (std::vector<std::string>{"play:Music", "oneshot:Hit", "stop:Music"}));
}

// Setting the clip compares it with the current one first, so assigning the same clip again does
// not interrupt it. When it does change, the "stop" entry carries the outgoing clip's name, even
// if the new clip is null.
TEST_F(Playback, ChangingOrClearingTheClipStopsThePlayedClip) {
  auto music = Clip("Music", 1.0);
  source->set_clip(music);
  source->Play();
  source->set_clip(music);  // the same clip: nothing happens
  EXPECT_TRUE(source->isPlaying());
  source->set_clip(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_EQ(Events(), (std::vector<std::string>{"play:Music", "stop:Music"}));
}

// All three ways of ending a source must stop it inside the call itself, because the journal is
// checked before another frame is stepped.
TEST_F(Playback, DisablingDeactivatingOrDestroyingStopsTheSource) {
  struct Case {
    const char* name;
    std::function<void(AudioSource*)> end;
  } cases[] = {
      {"disable", [](AudioSource* s) { s->set_enabled(false); }},
      {"deactivate", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
      {"destroy parent", [this](AudioSource* s) { world->Destroy(s->gameObject()->parent()); }},
  };
  for (const Case& c : cases) {
    auto* parent = world->CreateGameObject(std::string("Holder-") + c.name);
    auto* s = world->CreateGameObject("Emitter", parent)->AddComponent<AudioSource>();
    s->set_clip(Clip("Music", 1.0));
    s->Play();
    // The journal is shared by all the cases and keeps growing, so each case compares against the
    // count it started with.
    int before = journal().Count("stop");
    c.end(s);
    EXPECT_EQ(journal().Count("stop"), before + 1) << c.name;
    // The entry needs the full path, parent included. In the destroy case the name must therefore
    // be taken while the emitter still hangs under its holder.
    EXPECT_EQ(journal().entries().back().source, std::string("Holder-") + c.name + "/Emitter") << c.name;
    world->StepFrames(1);
    // Asks the system rather than the source, since after the destroy case the pointer s may no
    // longer be valid.
    EXPECT_EQ(world->System<AudioSystem>().voiceCount(), 0) << c.name;
  }
}

// The flag and the clip are set while the object is detached, and Attach is what enables the
// source. Playing starts within that call, with no frame stepped in between.
TEST_F(Playback, PlayOnAwakePlaysWhenEnabled) {
  auto obj = std::make_unique<GameObject>("Ambience");
  auto* s = obj->AddComponent<AudioSource>();
  s->playOnAwake = true;
  s->set_clip(Clip("Wind", 1.0));
  EXPECT_FALSE(s->isPlaying());  // detached: not enabled in a world yet
  world->Attach(std::move(obj));
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(journal().Count("play", "Wind"), 1);
}

// Eight calls are refused: Play without a clip, a null one-shot, NaN for volume, pitch and time,
// Play and PlayOneShot while disabled, and a one-shot with a NaN volume scale. Each logs one
// warning with the object's path, while the valid set_clip and set_enabled calls log none.
TEST_F(Playback, BadCallsAreLoggedNoOps) {
  source->Play();  // no clip
  source->PlayOneShot(nullptr);
  source->set_volume(std::nanf(""));
  source->set_pitch(std::nanf(""));
  source->set_time(std::nanf(""));
  source->set_clip(Clip("Hit", 0.3));
  source->set_enabled(false);
  source->Play();
  source->PlayOneShot(source->clip());
  source->set_enabled(true);
  source->PlayOneShot(source->clip(), std::nanf(""));
  EXPECT_EQ(journal().entries().size(), 0u);
  // A refused NaN leaves the earlier value in place, here the default of 1.
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "AudioSource."), 8);
  EXPECT_EQ(Log::Count("\"Game/Sfx\""), 8);
}

// Volume is held to 0..1 and pitch to 0.01..3. The lowest pitch is above zero, which keeps length
// / pitch finite.
TEST_F(Playback, VolumeAndPitchAreClamped) {
  struct Case {
    float in, volume, pitch;
  } cases[] = {{-1, 0, 0.01f}, {0.3f, 0.3f, 0.3f}, {2, 1, 2}, {10, 1, 3}};
  for (const Case& c : cases) {
    source->set_volume(c.in);
    source->set_pitch(c.in);
    EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.in;
    EXPECT_FLOAT_EQ(source->pitch(), c.pitch) << c.in;
  }
}

// A new pitch applies only from the moment it is set: 0.5 + 0.2 * 2 = 0.9 s. Applying it to the
// whole 0.7 s elapsed would give 1.4 s and end the clip too early. The last 0.1 s of clip then
// takes 0.05 s, so the step of 0.06 s finishes it.
TEST_F(Playback, PitchChangeMidPlayKeepsThePositionSoFar) {
  source->set_clip(Clip("Tone", 1.0));
  source->Play();
  world->StepSeconds(0.5);
  source->set_pitch(2.0f);  // 0.5 s left of clip at double speed: 0.25 s
  world->StepSeconds(0.2);
  EXPECT_NEAR(source->time(), 0.9, 1e-5);
  EXPECT_TRUE(source->isPlaying());
  world->StepSeconds(0.06);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Playback, SeekingMovesThePlayedClip) {
  source->set_clip(Clip("Tone", 1.0));
  source->set_time(0.5f);  // nothing played: no-op
  EXPECT_EQ(source->time(), 0.0f);
  source->Play();
  source->set_time(0.75f);
  EXPECT_NEAR(source->time(), 0.75, 1e-6);
  world->StepSeconds(0.2);
  EXPECT_TRUE(source->isPlaying());
  world->StepSeconds(0.05);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->set_time(5.0f);  // past the end: the clip is over
  EXPECT_FALSE(source->isPlaying());
}

// With a range of 2 to 10, Logarithmic gives min / distance, 2 / 4 = 0.5, and holds its value
// beyond the maximum: 2 / 10 = 0.2 even at 40. Linear falls from 1 at the minimum to 0 at the
// maximum, (10 - 6) / 8 = 0.5. Custom gives 1 - distance / max, 1 - 2.5 / 10 = 0.75, and ignores
// the minimum. A NaN distance leaves the gain at full.
TEST(AudioAttenuation, RolloffModes) {
  AudioSource s;
  s.minDistance = 2;
  s.maxDistance = 10;
  struct Case {
    AudioRolloffMode mode;
    float distance, gain;
  } cases[] = {
      {AudioRolloffMode::Logarithmic, 0, 1},    {AudioRolloffMode::Logarithmic, 2, 1},
      {AudioRolloffMode::Logarithmic, 4, 0.5f}, {AudioRolloffMode::Logarithmic, 40, 0.2f},
      {AudioRolloffMode::Linear, 1, 1},         {AudioRolloffMode::Linear, 6, 0.5f},
      {AudioRolloffMode::Linear, 10, 0},        {AudioRolloffMode::Linear, 50, 0},
      {AudioRolloffMode::Custom, 0, 1},         {AudioRolloffMode::Custom, 2.5f, 0.75f},
      {AudioRolloffMode::Custom, 10, 0},        {AudioRolloffMode::Custom, std::nanf(""), 1},
  };
  for (const Case& c : cases) {
    s.rolloffMode = c.mode;
    EXPECT_NEAR(s.Attenuation(c.distance), c.gain, 1e-6) << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

// The source sits on a child of the walker, so only the parent is moved. The gain is volume times
// a mix of 1 and the attenuation: at distance 5 of 10 that is 0.8 * 0.5 = 0.4 fully spatial, and
// 0.8 * 0.75 = 0.6 at half blend.
TEST_F(Playback, SpatialGainFollowsTheAttachedObjectAndTheListener) {
  auto* cam = world->CreateGameObject("Cam");
  cam->AddComponent<AudioListener>();
  auto* walker = world->CreateGameObject("Walker");
  auto* s = world->CreateGameObject("Voice", walker)->AddComponent<AudioSource>();
  s->set_volume(0.8f);
  s->maxDistance = 10;
  s->rolloffMode = AudioRolloffMode::Custom;
  walker->transform()->set_position({0, 0, 5});
  EXPECT_FLOAT_EQ(s->audibleGain(), 0.8f);  // 2D until blended
  s->spatialBlend = 1;
  EXPECT_NEAR(s->audibleGain(), 0.4f, 1e-6);
  s->spatialBlend = 0.5f;
  EXPECT_NEAR(s->audibleGain(), 0.6f, 1e-6);
  s->spatialBlend = 1;
  cam->transform()->set_position({0, 0, 2.5f});  // the listener walks closer
  EXPECT_NEAR(s->audibleGain(), 0.6f, 1e-6);
  walker->transform()->set_position({0, 0, 20});
  EXPECT_NEAR(s->audibleGain(), 0.0f, 1e-6);
  s->mute = true;
  // Walker and listener now stand at the same point, where the gain would be full, so the zero can
  // only come from mute.
  walker->transform()->set_position({0, 0, 2.5f});
  EXPECT_EQ(s->audibleGain(), 0.0f);
}

// The first listener stays in charge, but the second is remembered and takes over as soon as the
// first is destroyed, without a frame in between.
TEST_F(Playback, ASecondListenerIsIgnoredWithAWarning) {
  auto* first = world->CreateGameObject("Cam")->AddComponent<AudioListener>();
  auto* second = world->CreateGameObject("Other")->AddComponent<AudioListener>();
  EXPECT_EQ(world->System<AudioSystem>().listener(), first);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "2 audio listeners"), 1);
  world->Destroy(first->gameObject());
  EXPECT_EQ(world->System<AudioSystem>().listener(), second);
}

TEST_F(Playback, AuthoredSourceLoadsItsClipAndSettingsFromAPrefab) {
  TempContent content;
  content.Write("Sounds/Effects/Wind.wav", Wav(1, 1000, 16, 2000));
  content.Write("Prefabs/Ambience.json", R"({"kind": "prefab", "root": {"name": "Ambience", "components": [
      {"type": "AudioSource", "clip": "Sounds/Effects/Wind", "volume": 0.25, "pitch": 2, "loop": true,
       "playOnAwake": true, "spatialBlend": 1, "maxDistance": 12, "rolloffMode": "Custom"}]}})");
  content.Write("Prefabs/Broken.json", R"({"kind": "prefab", "root": {"name": "Broken", "components": [
      {"type": "AudioSource", "clip": "Sounds/Effects/Nothing"}]}})");
  auto prefab = Resources::Load<PrefabAsset>("Prefabs/Ambience");
  ASSERT_TRUE(prefab) << ContentErrors::Count();
  GameObject* obj = Instantiate(*prefab);
  ASSERT_TRUE(obj);
  auto* s = obj->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->clip());
  EXPECT_EQ(s->clip()->name(), "Wind");
  EXPECT_FLOAT_EQ(s->volume(), 0.25f);
  EXPECT_FLOAT_EQ(s->pitch(), 2.0f);
  EXPECT_TRUE(s->loop);
  EXPECT_FLOAT_EQ(s->maxDistance, 12.0f);
  EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Custom);
  EXPECT_TRUE(s->isPlaying());  // playOnAwake
  EXPECT_EQ(journal().Count("play", "Wind"), 1);

  GameObject* copy = Instantiate(obj);  // a clone carries the same clip and settings
  auto* c = copy->GetComponent<AudioSource>();
  // The clone points at the same clip object rather than at a copy of its samples.
  EXPECT_EQ(c->clip(), s->clip());
  EXPECT_EQ(c->rolloffMode, AudioRolloffMode::Custom);
  // The clone starts playing by itself through playOnAwake, which adds the second "play" entry.
  EXPECT_EQ(journal().Count("play", "Wind"), 2);

  auto broken = Resources::Load<PrefabAsset>("Prefabs/Broken");
  // Whether the broken prefab loads is left open. The missing clip may be reported at load or at
  // instantiation, and either satisfies the check below.
  if (broken) Instantiate(*broken);
  EXPECT_TRUE(HasContentError("AudioSource.clip"));
}
