// The settings panel and the consent popup played as a player does, through pointer events
// only: from Home a tap opens the settings, a tap turns the music off, the privacy button
// opens the consent popup (the simulated ad SDK says a consent dialog applies), and the popup
// is answered on its third page. Each panel, at rest, passes the look checks' layout rules.
#include <gtest/gtest.h>

#include <tuple>

#include "bots/Autoplay.h"
#include "bots/View.h"
#include "bots/looks/LayoutCheck.h"
#include "bots/looks/LookRun.h"
#include "bots/looks/MenuLooks.h"
#include "bots/looks/SceneBoxes.h"
#include "engine/app/TextMetrics.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Languages.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"
#include "game/Bootstrap.h"
#include "game/frame/Game.h"
#include "game/frame/Menus.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/GdprManager.h"
#include "game/services/I18nManager.h"
#include "game/services/NoInternetManager.h"
#include "game/services/SettingManager.h"
#include "game/services/SoundManager.h"

using namespace Brannoc;
using namespace Brannoc::Quillkit;

namespace {

// Played at each portrait shape the look checks cover.
class SettingsPanel : public ::testing::TestWithParam<bots::looks::Shape> {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(GetParam().width(), GetParam().height());
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(world, {"consent_dialog_state=1"}));
    root = BNManager::instance.get();
    ASSERT_NE(root, nullptr);
    // Home, with the ad SDK started (its consent state known to the ads manager).
    ASSERT_TRUE(
        world.StepUntil([] { return BNBehaviour::GAME && BNBehaviour::GAME->state() == Game::States::Home; }, 5));
    world.StepSeconds(1);
    ASSERT_TRUE(engine::Sdk::Get().ads.IsInitialized());
  }
  void TearDown() override { engine::Screen::ResetSize(); }

  // Taps the centre of `c` and lets the taps and a few frames pass.
  void TapOn(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    bool ok = false;
    engine::Vector2 p = engine::UiQuery::ScreenCenter(c, &ok);
    ASSERT_TRUE(ok);
    script().Tap(p);
    script().WaitFrames(3);
    ASSERT_TRUE(world.StepUntil([&] { return script().IsIdle(); }, 2));
  }
  void TapButton(engine::Button* b) {
    ASSERT_TRUE(bots::View::TapPoint(b)) << "the button is not shown";
    TapOn(b);
  }
  // The layout rules of the look checks, on the interface at rest.
  void ExpectCleanLayout(const char* state) {
    world.StepSeconds(0.5);
    bots::looks::Finding where{"layout", GetParam().name, "home", state, ""};
    bots::looks::UiPicture pic = bots::looks::Look(world, metrics);
    bots::looks::Findings found = bots::looks::CheckPicture(pic, bots::looks::BannerBand(world), where);
    for (const auto& f : found) ADD_FAILURE() << f.Line();
  }
  engine::InputScript& script() { return world.System<engine::InputScript>(); }

  engine::World world;
  engine::app::TextMetrics metrics;
  BNManager* root = nullptr;
};

TEST_P(SettingsPanel, FromHomeMusicOffThenConsentChosenOnTheThirdPage) {
  root->soundManager->PlayMusic("Theme");
  world.StepFrames(1);
  engine::AudioSource* music = nullptr;
  for (engine::AudioSource* a : world.FindObjectsOfType<engine::AudioSource>())
    if (a->loop && a->clip()) music = a;
  ASSERT_NE(music, nullptr);

  SettingManager* settings = root->settingManager();
  ASSERT_FALSE(settings->gameObject()->activeInHierarchy());
  TapButton(BNBehaviour::GAME->menuHome->bSetting.get());
  ASSERT_TRUE(settings->gameObject()->activeInHierarchy());
  ExpectCleanLayout("settings");

  BNDataManager* data = root->dataManager();
  ASSERT_TRUE(data->GetSoundMusic());
  TapButton(settings->bSoundMusic.get());
  EXPECT_FALSE(data->GetSoundMusic());
  EXPECT_FALSE(music->isPlaying());

  GdprManager* gdpr = root->gdprManager();
  TapButton(settings->bDataPrivacy.get());
  ASSERT_TRUE(gdpr->IsShown());
  EXPECT_TRUE(gdpr->step1->activeInHierarchy());
  ExpectCleanLayout("consent, step 1");
  TapButton(gdpr->bS1No.get());
  EXPECT_TRUE(gdpr->step2->activeInHierarchy());
  ExpectCleanLayout("consent, step 2");
  TapButton(gdpr->bS2Next.get());
  EXPECT_TRUE(gdpr->step3->activeInHierarchy());
  ExpectCleanLayout("consent, step 3");

  // Personalised ads off, analytics left on, then accept the choice.
  ASSERT_TRUE(gdpr->togAds->isOn());
  TapOn(gdpr->togAds.get());
  EXPECT_FALSE(gdpr->togAds->isOn());
  TapButton(gdpr->bS3Accept.get());
  EXPECT_FALSE(gdpr->IsShown());
  EXPECT_TRUE(data->GetGdprAnalytics());
  EXPECT_FALSE(data->GetGdprAds());
  EXPECT_FALSE(engine::Sdk::Get().ads.hasUserConsent());  // the ads manager passed the answer on

  // Back on the settings panel, which closes.
  ASSERT_TRUE(settings->gameObject()->activeInHierarchy());
  TapButton(settings->bClose.get());
  EXPECT_FALSE(settings->gameObject()->activeInHierarchy());
  EXPECT_EQ(BNBehaviour::GAME->state(), Game::States::Home);
}

TEST_P(SettingsPanel, TheNoConnectionScreenPassesTheLayoutRules) {
  engine::Sdk::Get().network.SetOffline(true);
  world.StepFrames(2);
  ASSERT_TRUE(root->noInternetManager()->canvas->activeInHierarchy());
  ExpectCleanLayout("offline");
}

// The vibration switch of the settings panel, set with taps, decides whether the first level's
// kills (a poisoning, a van) vibrate: the poisoning lightly, the van's crush heavily.
TEST(KillVibration, TheFirstLevelsKillsVibrateOnlyWithTheSwitchOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "vibration on" : "vibration off");
    engine::World world;
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(world));
    ASSERT_TRUE(
        world.StepUntil([] { return BNBehaviour::GAME && BNBehaviour::GAME->state() == Game::States::Home; }, 5));
    SettingManager* settings = BNManager::instance->settingManager();
    auto& script = world.System<engine::InputScript>();
    auto tap = [&](engine::Button* b) {
      auto p = bots::View::TapPoint(b);
      ASSERT_TRUE(p);
      script.Tap(*p);
      script.WaitFrames(3);
      ASSERT_TRUE(world.StepUntil([&] { return script.IsIdle(); }, 2));
    };
    tap(BNBehaviour::GAME->menuHome->bSetting.get());
    if (!on) tap(settings->bVibration.get());
    tap(settings->bClose.get());
    auto& haptics = engine::Sdk::Get().haptics;
    const int before = static_cast<int>(haptics.played().size());  // the switch's own vibration
    bots::Autoplay play(world, 120);
    bots::LevelResult r = play.PlayLevel();
    ASSERT_EQ(r.result, "WIN") << r.Line();
    ASSERT_EQ(r.mode, "notebook");
    EXPECT_EQ(haptics.PlayCount(engine::HapticPreset::LightImpact) > 0, on);
    EXPECT_EQ(haptics.PlayCount(engine::HapticPreset::HeavyImpact) > 0, on);
    if (!on) {
      EXPECT_EQ(static_cast<int>(haptics.played().size()), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PortraitShapes, SettingsPanel, ::testing::ValuesIn(bots::looks::PortraitShapes()),
                         [](const auto& shape) {
                           std::string n = shape.param.name;
                           for (char& c : n)
                             if (c == ':') c = 'x';
                           return n;
                         });

// Every page of the consent popup and the no-connection screen, in every shipped language and at
// every portrait shape, passes the look checks' layout rules (the settings panel is checked so by
// the menus' look checks).
using LanguageShape = std::tuple<std::string, bots::looks::Shape>;
class PanelsInEveryLanguage : public ::testing::TestWithParam<LanguageShape> {};

TEST_P(PanelsInEveryLanguage, ConsentPagesAndTheNoConnectionScreenFit) {
  const auto& [language, shape] = GetParam();
  engine::Screen::SetSize(shape.width(), shape.height());
  engine::Resources::SetContentDir(DEADLINE_CONTENT);
  std::string device;
  for (const engine::DeviceLanguage& l : engine::DeviceLanguages())
    if (device.empty() && I18nManager::LanguageCode(l.name) == language) device = l.name;
  ASSERT_FALSE(device.empty()) << "no device language gives " << language;
  {
    engine::World world;
    ASSERT_TRUE(StartGame(world, {"device_language=" + device}));
    BNManager* root = BNManager::instance.get();
    ASSERT_EQ(root->i18nManager()->GetLanguage(), language);
    engine::app::TextMetrics metrics;
    auto judge = [&](const std::string& state) {
      world.StepSeconds(0.5);
      bots::looks::Finding where{"layout", shape.name, "home in " + language, state, ""};
      for (const auto& f :
           bots::looks::CheckPicture(bots::looks::Look(world, metrics), bots::looks::BannerBand(world), where))
        ADD_FAILURE() << f.Line();
    };
    world.StepSeconds(0.5);
    root->settingManager()->Show();
    GdprManager* gdpr = root->gdprManager();
    gdpr->Show({});
    for (int step = 1; step <= 3; ++step) {
      gdpr->ShowStep(step);
      judge("consent, step " + std::to_string(step));
    }
    gdpr->Accept();
    root->settingManager()->Hide();
    engine::Sdk::Get().network.SetOffline(true);
    judge("offline");
  }
  engine::Screen::ResetSize();
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelsInEveryLanguage,
                         ::testing::Combine(::testing::ValuesIn(bots::looks::ShippedLanguages(DEADLINE_CONTENT)),
                                            ::testing::ValuesIn(bots::looks::PortraitShapes())),
                         [](const auto& c) {
                           const bots::looks::Shape& shape = std::get<1>(c.param);
                           return std::get<0>(c.param) + "_" + std::to_string(shape.across) + "x" +
                                  std::to_string(shape.tall);
                         });

}  // namespace
