// The consent popup on the real game scene: its three steps, what each way out stores, the
// completion, the product name in its texts and the partners' privacy buttons. Buttons are
// pressed through their wired onClick.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/sdk/Sdk.h"
#include "game/Bootstrap.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/GdprManager.h"
#include "tests/game/services/ServicesFixture.h"

using namespace Brannoc::Quillkit;

namespace {

// Drives the popup of the real scene as a player would. Open shows it and counts how often its
// completion runs, Press raises a button's wired handler, and Pages sums up what is visible, so a
// test can follow the steps and then read the stored answers from the data manager.
class Consent : public ::testing::Test {
 protected:
  // The content directory is set before StartGame, which needs the scene's assets. The closing
  // frame lets the services start before a test uses them.
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(Brannoc::StartGame(world));
    root = BNManager::instance.get();
    ASSERT_NE(root, nullptr);
    gdpr = root->gdprManager();
    ASSERT_NE(gdpr, nullptr);
    data = root->dataManager();
    world.StepFrames(1);
  }
  void Open() {
    gdpr->Show([this] { ++completions; });
  }
  // Requiring an active button stops a test from pressing one on a hidden page. A failed ASSERT
  // leaves only this helper, and the calling test runs on.
  static void Press(engine::Ref<engine::Button>& b) {
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->gameObject()->activeInHierarchy());
    b->onClick.Raise();
  }
  // The pages shown, "" when the popup is hidden.
  std::string Pages() const {
    // The canvas is tested first because a page's own flag says nothing about its parent. Two
    // visible pages would give "12", so a match with "1" also proves that the others are hidden.
    if (!gdpr->canvas->activeSelf()) return "";
    std::string s;
    if (gdpr->step1->activeSelf()) s += "1";
    if (gdpr->step2->activeSelf()) s += "2";
    if (gdpr->step3->activeSelf()) s += "3";
    return s;
  }

  engine::World world;
  // These pointers do not own anything; they refer to objects of the running game and are valid
  // only as long as world lives.
  BNManager* root = nullptr;
  GdprManager* gdpr = nullptr;
  BNDataManager* data = nullptr;
  int completions = 0;
};

TEST_F(Consent, HiddenUntilShownThenOnStepOneWithTheStoredAnswers) {
  EXPECT_EQ(Pages(), "");
  // The answers are stored before opening because Show copies them into the toggles.
  data->SetGdprAnalytics(false);
  data->SetGdprAds(true);
  Open();
  EXPECT_EQ(Pages(), "1");
  EXPECT_FALSE(gdpr->togAnalytics->isOn());
  EXPECT_TRUE(gdpr->togAds->isOn());
  EXPECT_EQ(completions, 0);
}

TEST_F(Consent, AcceptingStoresConsentToBothEvenAfterARefusal) {
  struct Case {
    const char* name;
    bool fromStep2;
  };
  for (const Case& c : {Case{"step 1", false}, Case{"step 2", true}}) {
    SCOPED_TRACE(c.name);
    // Both cases run in the same fixture, so the counter must start again from zero.
    completions = 0;
    // With both answers refused, the toggles are off when the popup opens. Accepting must
    // therefore store true by itself and not take over the toggles.
    data->SetGdprAnalytics(false);
    data->SetGdprAds(false);
    Open();
    if (c.fromStep2) {
      Press(gdpr->bS1No);
      EXPECT_EQ(Pages(), "2");
      Press(gdpr->bS2Accept);
    } else {
      Press(gdpr->bS1Accept);
    }
    EXPECT_TRUE(data->GetGdprAnalytics());
    EXPECT_TRUE(data->GetGdprAds());
    EXPECT_EQ(Pages(), "");
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Consent, StepThreeStoresExactlyTheToggles) {
  Open();
  Press(gdpr->bS1No);
  Press(gdpr->bS2Next);
  EXPECT_EQ(Pages(), "3");
  // Nothing was stored beforehand, so the toggles show the defaults, which are both on.
  ASSERT_TRUE(gdpr->togAnalytics->isOn());
  ASSERT_TRUE(gdpr->togAds->isOn());
  gdpr->togAds->set_isOn(false);
  Press(gdpr->bS3Accept);
  EXPECT_TRUE(data->GetGdprAnalytics());
  EXPECT_FALSE(data->GetGdprAds());
  EXPECT_EQ(Pages(), "");
  EXPECT_EQ(completions, 1);

  // The next opening starts from those answers.
  Open();
  EXPECT_TRUE(gdpr->togAnalytics->isOn());
  EXPECT_FALSE(gdpr->togAds->isOn());
}

TEST_F(Consent, BackOnStepThreeStoresNothingAndShowsStepTwo) {
  // The stored answers are the opposite of what the toggles are set to below, so any write on the
  // way back would show up.
  data->SetGdprAnalytics(true);
  data->SetGdprAds(false);
  Open();
  Press(gdpr->bS1No);
  Press(gdpr->bS2Next);
  gdpr->togAnalytics->set_isOn(false);
  gdpr->togAds->set_isOn(true);
  Press(gdpr->bS3Back);
  EXPECT_EQ(Pages(), "2");
  EXPECT_TRUE(data->GetGdprAnalytics());
  EXPECT_FALSE(data->GetGdprAds());
  EXPECT_EQ(completions, 0);
  // Choosing again still finishes once.
  Press(gdpr->bS2Accept);
  EXPECT_EQ(completions, 1);
}

TEST_F(Consent, TheProductNameStandsInForTheGamePlaceholder) {
  const std::string name = GdprManager::ProductName();
  // An empty name would be found in every text, and the searches below would then prove nothing.
  ASSERT_FALSE(name.empty());
  ASSERT_EQ(gdpr->texts.size(), 5u);
  auto body = [&](engine::GameObject* page) { return page->Find("Body")->GetComponent<engine::Text>()->text; };
  Open();
  EXPECT_NE(body(gdpr->step1.get()).find(name), std::string::npos) << body(gdpr->step1.get());
  Press(gdpr->bS1No);
  EXPECT_NE(body(gdpr->step2.get()).find(name), std::string::npos) << body(gdpr->step2.get());
  // The list covers texts beyond the two bodies read above, so a placeholder left in one of those
  // is noticed too.
  for (auto& t : gdpr->texts) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text.find("[GAME]"), std::string::npos) << t->text;
  }
}

TEST_F(Consent, PartnersAreListedInOrderAndOpenTheirPrivacyPolicies) {
  std::vector<std::string> labels, expected;
  for (const auto& p : gdpr->privacies)
    if (p.display) expected.push_back(p.label);
  ASSERT_EQ(gdpr->privacies.size(), 18u);
  // Three of the 18 partners have display off and must get no button.
  ASSERT_EQ(expected.size(), 15u);
  EXPECT_EQ(expected.front(), "AdColony");
  EXPECT_EQ(expected[13], "Engine Ads");
  std::vector<engine::Button*> buttons;
  for (engine::GameObject* child : gdpr->gridPrivacies->children()) {
    // The template button sits in the same grid as its copies and is not a partner.
    if (child == gdpr->pfBPrivacy.get()) continue;
    labels.push_back(child->GetComponentInChildren<engine::Text>(true)->text);
    buttons.push_back(child->GetComponent<engine::Button>());
  }
  EXPECT_EQ(labels, expected);

  auto& url = engine::Sdk::Get().url;
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(labels[i]);
    const GdprManager::Privacy* p = nullptr;
    for (const auto& q : gdpr->privacies)
      if (q.label == labels[i]) p = &q;
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(engine::UrlOpener::IsWebAddress(p->link)) << p->link;
    // The handler is raised directly because the popup is never opened here, and Press would
    // reject a button on a hidden page.
    buttons[i]->onClick.Raise();
    ASSERT_GT(url.opened().size(), 0u);
    // Each press adds to the list of opened addresses, so the last one belongs to this button.
    EXPECT_EQ(url.opened().back(), p->link);
  }
}

// A consent manager without its popup (a root built in code) cannot ask: the caller goes on at
// once and the stored answers stay.
using BareConsent = test::ServicesFixture;
TEST_F(BareConsent, ShowWithoutAPopupFinishesAtOnceKeepingTheAnswers) {
  BNManager* bare = BuildRoot();
  ASSERT_NE(bare, nullptr);
  data->SetGdprAds(false);
  int runs = 0;
  bare->gdprManager()->Show([&runs] { ++runs; });
  // No frame is stepped between Show and this check, so the callback must have run inside the
  // call.
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(data->GetGdprAds());
  EXPECT_TRUE(data->GetGdprAnalytics());
  EXPECT_FALSE(bare->gdprManager()->IsShown());
}

}  // namespace
