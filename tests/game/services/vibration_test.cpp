// VibrationManager: the two gates, the per-key interval on the game clock and SmartImpact's
// thresholds, read from the simulated haptics service.
#include "engine/sdk/Sdk.h"
#include "tests/game/services/ServicesFixture.h"

using test::ServicesFixture;
using namespace Brannoc::Quillkit;
using engine::HapticPreset;

namespace {

class Vibration : public ServicesFixture {
 protected:
  // Gives null when the root could not be built, so each test asserts on the result before using
  // it.
  VibrationManager* Build(engine::World& w) {
    BNManager* root = BuildRoot(w);
    return root ? root->vibrationManager() : nullptr;
  }
  static int Played(HapticPreset p) { return engine::Sdk::Get().haptics.PlayCount(p); }
  static int PlayedAll() {
    int n = 0;
    // The values 0 to 8 cover the nine presets used in these tests. A preset with a higher value
    // would go uncounted until the bound is raised.
    for (int p = 0; p <= 8; ++p) n += Played(static_cast<HapticPreset>(p));
    return n;
  }
};

TEST_F(Vibration, EitherGateOffPlaysNothingAndLeavesTheMapUntouched) {
  struct Case {
    const char* name;
    bool config, stored;
  };
  // Each case closes one gate and leaves the other open, so either must be enough on its own.
  for (const Case& c : {Case{"configuration off", false, true}, Case{"stored switch off", true, false}}) {
    SCOPED_TRACE(c.name);
    engine::World w;
    config->Vibration = c.config;
    VibrationManager* v = Build(w);
    ASSERT_NE(v, nullptr);
    data->SetVibration(c.stored);
    v->HeavyImpact();
    v->LightImpact(0.03f, "door");
    v->SmartImpact(0.9f);
    v->Success();
    EXPECT_EQ(PlayedAll(), 0);
    // A blocked request must not start an interval, or its key would still be held back just after
    // vibration is switched on again.
    EXPECT_TRUE(v->vibrations().empty());
  }
}

TEST_F(Vibration, OneKeyVibratesOncePerIntervalOfGameTime) {
  config->Vibration = true;
  VibrationManager* v = Build(world);
  ASSERT_NE(v, nullptr);
  world.StepFrames(1);
  v->HeavyImpact();
  v->HeavyImpact();  // the same frame: dropped
  EXPECT_EQ(Played(HapticPreset::HeavyImpact), 1);
  world.Step(0.05);
  v->HeavyImpact();  // 0.05 s later, past the 0.03 s interval
  EXPECT_EQ(Played(HapticPreset::HeavyImpact), 2);
  // The map key is the preset's name, a dash and the caller's key, which is empty here. The value
  // is the game time at which the key is free again: the moment of the last vibration plus 0.03 s.
  ASSERT_EQ(v->vibrations().count("HeavyImpact-"), 1u);
  EXPECT_NEAR(v->vibrations().at("HeavyImpact-"), world.time() + 0.03, 1e-6);

  // Frozen game clock: the interval does not run out.
  world.set_timeScale(0);
  world.StepSeconds(1);
  v->HeavyImpact();
  EXPECT_EQ(Played(HapticPreset::HeavyImpact), 2);
}

TEST_F(Vibration, PresetsAndCallerKeysAreSeparateRequests) {
  config->Vibration = true;
  VibrationManager* v = Build(world);
  ASSERT_NE(v, nullptr);
  world.StepFrames(1);
  v->LightImpact();
  v->HeavyImpact();  // another preset's key: plays at once
  // Same preset and same frame as the call above, but a and b each have an interval of their own,
  // so all three heavy impacts play.
  v->HeavyImpact(0.03f, "a");
  v->HeavyImpact(0.03f, "b");
  EXPECT_EQ(Played(HapticPreset::LightImpact), 1);
  EXPECT_EQ(Played(HapticPreset::HeavyImpact), 3);
  std::vector<std::string> keys;
  for (const auto& [key, until] : v->vibrations()) keys.push_back(key);
  // The expected order is alphabetical and not the order of the calls, in which the light impact
  // came first.
  EXPECT_EQ(keys, (std::vector<std::string>{"HeavyImpact-", "HeavyImpact-a", "HeavyImpact-b", "LightImpact-"}));
}

TEST_F(Vibration, EveryOperationPlaysItsPreset) {
  config->Vibration = true;
  VibrationManager* v = Build(world);
  ASSERT_NE(v, nullptr);
  struct Case {
    // Default arguments do not apply through a member pointer, so the call in the loop passes both
    // the interval and the key.
    void (VibrationManager::*op)(float, const std::string&);
    HapticPreset preset;
  };
  const Case cases[] = {
      {&VibrationManager::SoftImpact, HapticPreset::SoftImpact},
      {&VibrationManager::LightImpact, HapticPreset::LightImpact},
      {&VibrationManager::MediumImpact, HapticPreset::MediumImpact},
      {&VibrationManager::HeavyImpact, HapticPreset::HeavyImpact},
      {&VibrationManager::RigidImpact, HapticPreset::RigidImpact},
      {&VibrationManager::Failure, HapticPreset::Failure},
      {&VibrationManager::Selection, HapticPreset::Selection},
      {&VibrationManager::Success, HapticPreset::Success},
      {&VibrationManager::Warning, HapticPreset::Warning},
  };
  // All nine run without a time step between them, which works because each preset has its own
  // key.
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::HapticPresetName(c.preset));
    (v->*c.op)(0.03f, "");
    EXPECT_EQ(Played(c.preset), 1);
    EXPECT_EQ(engine::Sdk::Get().haptics.played().back(), c.preset);
    EXPECT_EQ(v->vibrations().count(std::string(engine::HapticPresetName(c.preset)) + "-"), 1u);
  }
  // Nine operations with one vibration each: an operation that also played another preset would
  // push the total higher.
  EXPECT_EQ(PlayedAll(), 9);
}

TEST_F(Vibration, SmartImpactThresholdsAreStrict) {
  config->Vibration = true;
  struct Case {
    float impact;
    HapticPreset preset;
  };
  // A value equal to a limit falls to the weaker preset: 0.66 gives medium where 0.7 gives heavy,
  // and 0.33 gives light where 0.5 gives medium.
  for (const Case& c : {Case{0.7f, HapticPreset::HeavyImpact}, Case{0.5f, HapticPreset::MediumImpact},
                        Case{0.33f, HapticPreset::LightImpact}, Case{0.66f, HapticPreset::MediumImpact},
                        Case{0.0f, HapticPreset::LightImpact}}) {
    SCOPED_TRACE(c.impact);
    // A new world for each case starts the counts from zero and leaves no interval behind, which
    // matters as medium and light are each expected twice.
    engine::World w;
    VibrationManager* v = Build(w);
    ASSERT_NE(v, nullptr);
    v->SmartImpact(c.impact);
    EXPECT_EQ(PlayedAll(), 1);
    EXPECT_EQ(Played(c.preset), 1);
  }
}

}  // namespace
