#pragma once
// SettingManager: the settings panel, a hidden overlay on a child of the services root (found
// by the root while inactive). The home menu's settings button calls Show(); its object starts
// inactive, so creation and start both run the first time it is shown.
//
// It offers the three switches (sound effects, music, vibration: each shown only when its
// feature is on in the configuration; a tap flips the stored switch, the button's image is
// tinted COLOR_ON or COLOR_OFF and its child "Off", when it has one, shows while the switch is
// off), the language button (shown when several languages are loaded: its "Flag" child, else
// its own image, shows the current language's flag; a tap moves to the next language), the
// privacy button (AdsManager::DisplayGDPR), the close button and the version label
// "v<app version>  sdk<BNConfig::VERSION>" plus " (<A/B sample>)" when the player has one. Two
// taps on the version label less than 0.3 s of game time apart open the ad SDK's debugging
// screen. panelBts, the group of the switch and language buttons, is hidden when none of them
// is shown.
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class SettingManager : public BaseManager {
 public:
  static inline const engine::Color COLOR_ON{1, 1, 1, 1};
  static inline const engine::Color COLOR_OFF{0.7f, 0.7f, 0.7f, 1};
  static constexpr float DOUBLE_TAP_SECONDS = 0.3f;

  engine::Ref<engine::Button> bClose, bDataPrivacy, bSoundEffect, bSoundMusic, bVibration, bLang, bVersion;
  engine::Ref<engine::GameObject> panelBts;
  engine::Ref<engine::Text> tVersion;

  void Show();
  void Hide();
  // Repaints the three switch buttons from the stored switches.
  void UpdateIHM();
  // "v" + version + "  sdk" + sdkVersion, then " (" + sample + ")" when sample is not empty.
  static std::string VersionText(const std::string& version, const std::string& sdkVersion, const std::string& sample);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void OnVersionTap();
  void ShowFlag();
  double _versionLastClick = -1e9;
};

}  // namespace Brannoc::Quillkit
