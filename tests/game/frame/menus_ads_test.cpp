// The real game scene with an ad network whose full-screen ads fail to display: the menus'
// buttons still lead on, and the music comes back.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/Bootstrap.h"
#include "game/frame/Game.h"
#include "game/frame/Menus.h"
#include "game/services/AdsManager.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

using namespace Brannoc;
using States = Game::States;

namespace {

class MenusWithFailingAds : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    engine::Log::Clear();
    ASSERT_TRUE(StartGame(world, {"display_fail_rate=1", "load_latency=0.1"}));
    game = BNBehaviour::GAME.get();
    ASSERT_NE(game, nullptr);
    auto* root = Quillkit::BNManager::instance.get();
    ASSERT_NE(root, nullptr);
    ads = root->adsManager();
    sound = root->soundManager.get();
    ASSERT_TRUE(ads && sound);
    ads->delayInterstitialOverride = 0;  // no spacing: the second request may show an ad
    ASSERT_TRUE(world.StepUntil([&] { return game->state() == States::Home; }, 1));
    world.StepFrames(2);
    sound->PlayMusic("Theme");
    ASSERT_TRUE(Music() && Music()->isPlaying());
  }
  engine::AudioSource* Music() {
    engine::GameObject* o = sound->gameObject()->Find("AudioSourceMusics");
    return o ? o->GetComponent<engine::AudioSource>() : nullptr;
  }
  void Tap(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    bool ok = false;
    engine::Vector2 p = engine::UiQuery::ScreenCenter(b, &ok);
    ASSERT_TRUE(ok) << "button not on screen";
    world.System<engine::InputScript>().Tap(p);
  }
  bool StepUntilState(States s, double seconds) {
    return world.StepUntil([&] { return game->state() == s; }, seconds);
  }
  int ShowCalls(const char* call) { return engine::Sdk::Get().ads.journal().Count(call); }

  engine::World world;
  Game* game = nullptr;
  Quillkit::AdsManager* ads = nullptr;
  Quillkit::SoundManager* sound = nullptr;
};

}  // namespace

TEST_F(MenusWithFailingAds, TheBackButtonStillLeadsHomeAndTheMusicResumes) {
  Tap(game->menuHome->bPlay.get());
  ASSERT_TRUE(StepUntilState(States::Playing, 1));  // the first request is always refused
  ASSERT_TRUE(world.StepUntil([&] { return ads->IsInterstitial(); }, 2)) << "no interstitial became ready";
  world.StepSeconds(0.6);  // the skip button's pop-in, so the menu is settled
  Tap(game->menuGame->bBack.get());
  ASSERT_TRUE(world.StepUntil([&] { return ShowCalls("ShowInterstitial") == 1; }, 1));
  EXPECT_TRUE(StepUntilState(States::Home, 1)) << "the continuation was dropped";
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_FALSE(ads->interstitialVisible);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(engine::Log::Contains("[Ads] interstitial failed to display"));
  // the failed ad is replaced: a later button press can show one again
  EXPECT_TRUE(world.StepUntil([&] { return ads->IsInterstitial(); }, 2));
}

TEST_F(MenusWithFailingAds, TheSkipButtonWithAFailingRewardedAdKeepsPlayingAndTheMusicResumes) {
  Tap(game->menuHome->bPlay.get());
  ASSERT_TRUE(StepUntilState(States::Playing, 1));
  ASSERT_TRUE(world.StepUntil([&] { return game->menuGame->bSkip->interactable(); }, 2));
  world.StepSeconds(0.6);
  Tap(game->menuGame->bSkip.get());
  ASSERT_TRUE(world.StepUntil([&] { return ShowCalls("ShowRewardedAd") == 1; }, 1));
  world.StepFrames(3);
  EXPECT_EQ(game->state(), States::Playing);
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_TRUE(engine::Log::Contains("[Ads] rewarded ad failed to display"));
  // the skip button asks again once a new rewarded ad is loaded, and the game can still leave
  EXPECT_TRUE(world.StepUntil([&] { return game->menuGame->bSkip->interactable(); }, 2));
}
