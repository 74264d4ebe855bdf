// The settings panel on the real game scene: which buttons it offers, what its switches do,
// the version label and its double tap. Buttons are pressed through their wired onClick.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Image.h"
#include "game/Bootstrap.h"
#include "game/services/ABTestingManager.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/I18nManager.h"
#include "game/services/I18nResourcesManager.h"
#include "game/services/SettingManager.h"
#include "game/services/SoundManager.h"

using namespace Brannoc::Quillkit;
using engine::HapticPreset;

namespace {

// Runs each test on the real game scene and keeps plain pointers into it. The objects behind root,
// panel and data live in the world held by worldPtr, so a pointer taken before another Start must
// not be used after it.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  // A fresh game (the services root is one per process: the previous world goes first).
  void Start() {
    // Assigning alone would build the new world while the old one, with its services root, was
    // still alive.
    worldPtr.reset();
    worldPtr = std::make_unique<engine::World>();
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(Brannoc::StartGame(world()));
    root = BNManager::instance.get();
    ASSERT_NE(root, nullptr);
    // The configuration asset is shared by the process: each test changes its own copy.
    root->bnConfig = std::make_shared<BNConfig>(*root->bnConfig);
    panel = root->settingManager();
    ASSERT_NE(panel, nullptr);
    data = root->dataManager();
    ASSERT_NE(data, nullptr);
  }
  // Opens the panel and lets its start step run.
  void Open() {
    // Tests change the configuration before this call, because the buttons take their state from
    // it as the panel opens.
    panel->Show();
    world().StepFrames(1);
  }
  // Raises the click event directly, without any pointer input, so it first asserts that the
  // button is active together with all its parents, as a player could not press it otherwise.
  static void Press(engine::Ref<engine::Button>& b) {
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->gameObject()->activeInHierarchy());
    b->onClick.Raise();
  }
  static engine::Color Tint(engine::Ref<engine::Button>& b) { return b->GetComponent<engine::Image>()->color; }
  // Looks at the mark's own switch and not at its parents, so it also works while the panel is
  // hidden. A button without an Off child counts as showing no mark.
  static bool OffMarkShown(engine::Ref<engine::Button>& b) {
    engine::GameObject* off = b->gameObject()->Find("Off");
    return off && off->activeSelf();
  }

  engine::World& world() { return *worldPtr; }
  // Held by pointer so that Start can drop one world and build another within a single test.
  std::unique_ptr<engine::World> worldPtr;
  BNManager* root = nullptr;
  SettingManager* panel = nullptr;
  BNDataManager* data = nullptr;
};

TEST_F(Settings, TheButtonGroupShowsWhatTheConfigurationOffers) {
  struct Case {
    const char* name;
    bool sound, music, vibration;
    size_t languages;
    bool group;
  };
  // One language leaves nothing to choose, so the language button needs at least two. With every
  // switch off and one language the whole group hides, while a second language alone is enough to
  // bring it back.
  const Case cases[] = {
      {"nothing to offer", false, false, false, 1, false},
      {"vibration only", false, false, true, 1, true},
      {"two languages only", false, false, false, 2, true},
      {"everything", true, true, true, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the game made by SetUp or by the previous case. The configuration has to be changed
    // after this line, because Start gives the root a new copy.
    Start();
    root->bnConfig->SoundEffect = c.sound;
    root->bnConfig->SoundMusic = c.music;
    root->bnConfig->Vibration = c.vibration;
    auto& tables = root->i18nManager()->i18NResourcesManager->i18ns;
    // The list may only be cut down, since growing it would add blank tables. The last case
    // therefore needs content with at least seven languages.
    ASSERT_GE(tables.size(), c.languages);
    tables.resize(c.languages);
    SettingManager* s = panel;
    Open();
    EXPECT_EQ(s->panelBts->activeSelf(), c.group);
    EXPECT_EQ(s->bSoundEffect->gameObject()->activeSelf(), c.sound);
    EXPECT_EQ(s->bSoundMusic->gameObject()->activeSelf(), c.music);
    EXPECT_EQ(s->bVibration->gameObject()->activeSelf(), c.vibration);
    EXPECT_EQ(s->bLang->gameObject()->activeSelf(), c.languages > 1);
    // The close and privacy buttons do not depend on the group: they must be visible even in the
    // case with nothing to offer.
    EXPECT_TRUE(s->bClose->gameObject()->activeInHierarchy());
    EXPECT_TRUE(s->bDataPrivacy->gameObject()->activeInHierarchy());
  }
}

TEST_F(Settings, VibrationOnGivesOneLightVibrationOffGivesNone) {
  root->bnConfig->Vibration = true;
  Open();
  // The switch is on in a fresh game, so the first press below turns it off and the second turns
  // it on.
  ASSERT_TRUE(data->GetVibration());
  auto& haptics = engine::Sdk::Get().haptics;
  EXPECT_EQ(Tint(panel->bVibration), SettingManager::COLOR_ON);

  Press(panel->bVibration);  // off
  EXPECT_FALSE(data->GetVibration());
  EXPECT_EQ(haptics.PlayCount(HapticPreset::LightImpact), 0);
  EXPECT_EQ(Tint(panel->bVibration), SettingManager::COLOR_OFF);
  EXPECT_TRUE(OffMarkShown(panel->bVibration));

  world().StepSeconds(0.5);
  Press(panel->bVibration);  // on
  EXPECT_TRUE(data->GetVibration());
  EXPECT_EQ(haptics.PlayCount(HapticPreset::LightImpact), 1);
  // The list holds vibrations of any preset, so a single entry shows that neither press played
  // something else as well.
  EXPECT_EQ(haptics.played().size(), 1u);
  EXPECT_EQ(Tint(panel->bVibration), SettingManager::COLOR_ON);
  EXPECT_FALSE(OffMarkShown(panel->bVibration));
}

TEST_F(Settings, MusicOffPausesTheTrackAndOnResumesIt) {
  root->soundManager->PlayMusic("Theme");
  world().StepFrames(1);
  engine::AudioSource* music = nullptr;
  // The music source is recognised as the one that loops and has a clip. If several matched, the
  // last would be taken.
  for (engine::AudioSource* a : world().FindObjectsOfType<engine::AudioSource>())
    if (a->loop && a->clip()) music = a;
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->isPlaying());
  Open();

  Press(panel->bSoundMusic);
  EXPECT_FALSE(data->GetSoundMusic());
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(Tint(panel->bSoundMusic), SettingManager::COLOR_OFF);

  // The second press must bring back the very same source, so switching music off may pause the
  // track but not discard it.
  Press(panel->bSoundMusic);
  EXPECT_TRUE(data->GetSoundMusic());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Tint(panel->bSoundMusic), SettingManager::COLOR_ON);
}

TEST_F(Settings, SoundEffectsSwitchFlipsTheStoredSwitchOnly) {
  Open();
  Press(panel->bSoundEffect);
  EXPECT_FALSE(data->GetSoundEffect());
  // Music keeps its stored value and its tint, which shows that the two switches are independent.
  EXPECT_TRUE(data->GetSoundMusic());
  EXPECT_EQ(Tint(panel->bSoundEffect), SettingManager::COLOR_OFF);
  EXPECT_EQ(Tint(panel->bSoundMusic), SettingManager::COLOR_ON);
}

TEST_F(Settings, TheVersionLabelNamesTheVersionsAndTheSample) {
  // An empty sample leaves out the brackets and the space before them.
  EXPECT_EQ(SettingManager::VersionText("1.0.0", "1.35.0", ""), "v1.0.0  sdk1.35.0");
  EXPECT_EQ(SettingManager::VersionText("2.1", "1.35.0", "1-control"), "v2.1  sdk1.35.0 (1-control)");

  Open();
  // Read from the running game, so the check holds whichever sample the player was given.
  const std::string sample = root->abTestingManager()->GetPlayerSample();
  EXPECT_EQ(panel->tVersion->text,
            SettingManager::VersionText(engine::Sdk::Get().device.app.version, BNConfig::VERSION, sample));
}

TEST_F(Settings, ASecondTapOnTheVersionWithinThreeTenthsOpensTheAdDebugger) {
  Open();
  auto& ads = engine::Sdk::Get().ads;
  struct Case {
    double gap;
    bool opens;
  };
  // A gap of 0.2 s is inside the 0.3 s limit and opens the debugger, while 0.5 s is outside it and
  // opens nothing.
  for (const Case& c : {Case{0.2, true}, Case{0.5, false}}) {
    SCOPED_TRACE(c.gap);
    ads.CloseDebugger();
    // A full second separates the cases, so that the last tap of one cannot pair with the first
    // tap of the next.
    world().StepSeconds(1);
    Press(panel->bVersion);
    EXPECT_FALSE(ads.IsDebuggerShowing());  // one tap opens nothing
    world().StepSeconds(c.gap);
    Press(panel->bVersion);
    EXPECT_EQ(ads.IsDebuggerShowing(), c.opens);
  }
}

TEST_F(Settings, TheLanguageButtonMovesToTheNextLanguageAndShowsItsFlag) {
  Open();
  // An active button implies at least two languages, without which the press could not lead to a
  // different one.
  ASSERT_TRUE(panel->bLang->gameObject()->activeSelf());
  I18nManager* i18n = root->i18nManager();
  engine::Image* flag = panel->bLang->gameObject()->Find("Flag")->GetComponent<engine::Image>();
  const std::string before = i18n->GetLanguage();
  EXPECT_EQ(flag->sprite, i18n->GetCurrentStrite());
  Press(panel->bLang);
  EXPECT_NE(i18n->GetLanguage(), before);
  // Checked first because two empty sprites would compare equal and the next line would prove
  // nothing.
  ASSERT_TRUE(flag->sprite);
  EXPECT_EQ(flag->sprite, i18n->GetCurrentStrite());
}

TEST_F(Settings, CloseHidesThePanelAndShowBringsItBack) {
  Open();
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  Press(panel->bClose);
  EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
  // Closing only deactivates the panel, so the same pointer can be used to show it again.
  Open();
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
}

}  // namespace
