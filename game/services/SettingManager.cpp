/*
 * Runs the settings panel. OnCreate decides which switch buttons are visible, OnStart adds the
 * language button once the tables can be counted, sizes up the button group and wires the taps. A
 * switch tap changes the value in BNDataManager and then calls UpdateIHM, which repaints from the
 * stored values, so the panel keeps no copy of them. The managers are looked up again at each tap
 * and skipped when absent.
 */
#include "game/services/SettingManager.h"

#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Image.h"
#include "game/services/ABTestingManager.h"
#include "game/services/AdsManager.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/I18nManager.h"
#include "game/services/I18nResourcesManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationManager.h"

namespace Brannoc::Quillkit {

using engine::Log;

namespace {

BNManager* settingsRoot() { return BNManager::instance.get(); }

void showSettingButton(engine::Ref<engine::Button>& b, bool shown) {
  if (b) b->gameObject()->SetActive(shown);
}
// Tests the button's own active flag, not whether its parents are active, so the answer holds
// while the panel or its group is hidden.
bool settingShown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }

// A button that is not set is logged and skipped, so the remaining buttons still get wired. The
// owner is handed over with the callback because most callbacks capture this.
void wireSetting(engine::Ref<engine::Button>& b, const char* name, std::function<void()> fn,
                 const engine::Object* owner) {
  if (!b) {
    Log::Error(std::string("[Quillkit] SettingManager : button ") + name + " is not set");
    return;
  }
  b->onClick.Add(std::move(fn), owner);
}

void paintSwitch(engine::Ref<engine::Button>& b, bool on) {
  if (!b) return;
  if (auto* image = b->GetComponent<engine::Image>())
    image->color = on ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF;
  // The "Off" child is the inverse of the switch: visible when on is false.
  if (engine::GameObject* off = b->gameObject()->Find("Off")) off->SetActive(!on);
}

// Languages with a table (none before the language tables exist).
size_t languageCount() {
  BNManager* r = settingsRoot();
  I18nManager* i18n = r ? r->i18nManager() : nullptr;
  if (!i18n || !i18n->i18NResourcesManager) return 0;
  return i18n->i18NResourcesManager->i18ns.size();
}

}  // namespace

// Version "1.2", SDK version "3" and sample "b" give "v1.2  sdk3 (b)"; without a sample the text
// stops after the 3.
std::string SettingManager::VersionText(const std::string& version, const std::string& sdkVersion,
                                        const std::string& sample) {
  std::string text = "v" + version + "  sdk" + sdkVersion;
  if (!sample.empty()) text += " (" + sample + ")";
  return text;
}

void SettingManager::OnCreate() {
  BaseManager::OnCreate();
  const BNConfig* config = servicesConfig();
  showSettingButton(bSoundEffect, config && config->SoundEffect);
  showSettingButton(bSoundMusic, config && config->SoundMusic);
  showSettingButton(bVibration, config && config->Vibration);
  // Hidden until OnStart has counted the languages.
  showSettingButton(bLang, false);
  if (tVersion) {
    BNManager* r = settingsRoot();
    std::string sample = r && r->abTestingManager() ? r->abTestingManager()->GetPlayerSample() : "";
    tVersion->text = VersionText(engine::Sdk::Get().device.app.version, BNConfig::VERSION, sample);
  }
  wireSetting(
      bVersion, "bVersion", [this] { OnVersionTap(); }, this);
}

void SettingManager::OnVersionTap() {
  const double now = engine::Time::timeAsDouble();
  if (now - _versionLastClick < DOUBLE_TAP_SECONDS) engine::Sdk::Get().ads.ShowDebugger();
  // Stored after every tap, including one that opened the debugger, so taps at 0, 0.2 and 0.4 s
  // open it twice. The starting value of -1e9 keeps the first tap from counting as a second one.
  _versionLastClick = now;
}

void SettingManager::ShowFlag() {
  if (!bLang) return;
  BNManager* r = settingsRoot();
  I18nManager* i18n = r ? r->i18nManager() : nullptr;
  if (!i18n) return;
  engine::GameObject* flag = bLang->gameObject()->Find("Flag");
  // The button's own image is used only when there is no "Flag" child; a "Flag" child without an
  // image shows nothing new.
  engine::Image* image = flag ? flag->GetComponent<engine::Image>() : bLang->GetComponent<engine::Image>();
  if (image) image->sprite = i18n->GetCurrentStrite();
}

void SettingManager::OnStart() {
  // With one language or none the button stays hidden and unwired, so a missing bLang is then not
  // reported.
  if (languageCount() > 1) {
    showSettingButton(bLang, true);
    ShowFlag();
    wireSetting(
        bLang, "bLang",
        [this] {
          BNManager* r = settingsRoot();
          if (r && r->i18nManager()) r->i18nManager()->NextLanguages();
          ShowFlag();
        },
        this);
  }
  // Must follow the language step above, since a visible language button alone is enough to keep
  // the group shown.
  if (panelBts)
    panelBts->SetActive(settingShown(bSoundEffect) || settingShown(bSoundMusic) || settingShown(bVibration) ||
                        settingShown(bLang));

  wireSetting(
      bClose, "bClose", [this] { Hide(); }, this);
  wireSetting(
      bDataPrivacy, "bDataPrivacy",
      [] {
        BNManager* r = settingsRoot();
        if (r && r->adsManager()) r->adsManager()->DisplayGDPR();
      },
      this);
  wireSetting(
      bSoundEffect, "bSoundEffect",
      [this] {
        if (BNDataManager* d = servicesData()) d->ToggleSoundEffect();
        UpdateIHM();
      },
      this);
  wireSetting(
      bSoundMusic, "bSoundMusic",
      [this] {
        if (BNDataManager* d = servicesData()) d->ToggleSoundMusic();
        BNManager* r = settingsRoot();
        // Called after the toggle, so the sound manager decides from the new value.
        if (r && r->soundManager) r->soundManager->CheckStartStopMusic();
        UpdateIHM();
      },
      this);
  wireSetting(
      bVibration, "bVibration",
      [this] {
        if (BNDataManager* d = servicesData()) d->ToggleVibration();
        BNManager* r = settingsRoot();
        // Also called after the toggle, with the new vibration setting already stored.
        if (r && r->vibrationManager()) r->vibrationManager()->LightImpact(0.03f, "");
        UpdateIHM();
      },
      this);
  // First paint: without it the switches would keep their initial look until a tap.
  UpdateIHM();
}

// Does nothing until both configuration and data exist, and leaves the buttons of disabled
// features untouched.
void SettingManager::UpdateIHM() {
  const BNConfig* config = servicesConfig();
  BNDataManager* data = servicesData();
  if (!config || !data) return;
  if (config->SoundEffect) paintSwitch(bSoundEffect, data->GetSoundEffect());
  if (config->SoundMusic) paintSwitch(bSoundMusic, data->GetSoundMusic());
  if (config->Vibration) paintSwitch(bVibration, data->GetVibration());
}

void SettingManager::Show() { gameObject()->SetActive(true); }
void SettingManager::Hide() { gameObject()->SetActive(false); }

}  // namespace Brannoc::Quillkit
