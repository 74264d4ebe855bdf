#pragma once
// GdprManager: the data-privacy consent popup, opened by AdsManager::DisplayGDPR when the ad
// SDK reports that a consent dialog applies.
//
// Three pages: step 1 (accept, or "no, thanks" to step 2), step 2 (why we ask: accept, or
// choose on step 3), step 3 (two toggles, analytics and personalised ads; accept the choice,
// or back to step 2). Accepting on step 1 or 2 stores consent to both (BNDataManager
// GDPR_ANALYTICS and GDPR_ADS true, whatever was stored before); accepting on step 3 stores the
// two toggles; back stores nothing. Each way out hides the popup and runs the completion given
// to Show exactly once (there is no way out without an answer). Show presets the toggles from
// the stored answers (both true on a fresh install). Without a popup (`canvas` unset) Show runs
// the completion at once and the stored answers stay.
//
// The popup lists the advertising and measurement partners (privacies, eighteen in a fixed
// order, fifteen displayed) as buttons copied from pfBPrivacy under gridPrivacies; a tap opens
// the partner's privacy policy through engine::Url::Open (web addresses only). The addresses
// are configuration: the data asset "Config/GdprPartners" (GdprPartners, label -> link); a
// partner it does not name keeps an empty link, which Url::Open refuses.
// Every text in `texts` has "[GAME]" replaced by the product name (BNConfig::Name, else the
// application's product name) at creation and whenever a page shows (a translated text gets its
// table's words, placeholder included, when it first shows and when the language changes).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class GdprManager : public BaseManager {
 public:
  struct Privacy {
    std::string label;
    std::string link;
    bool display = true;
  };

  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> step1, step2, step3;
  engine::Ref<engine::Button> bS1Accept, bS1No, bS2Accept, bS2Next, bS3Accept, bS3Back;
  engine::Ref<engine::Toggle> togAnalytics, togAds;
  std::vector<engine::Ref<engine::Text>> texts;
  engine::Ref<engine::GameObject> pfBPrivacy;
  engine::Ref<engine::GameObject> gridPrivacies;
  std::vector<Privacy> privacies;

  // Opens the popup on step 1; `action` runs once when the player has answered.
  void Show(std::function<void()> action);
  void Accept();
  void ShowStep(int step);
  void ShowStep2() { ShowStep(2); }
  void ShowStep3() { ShowStep(3); }
  void HideAllSteps();
  void InitPrivacies();
  // The product name put in place of "[GAME]".
  static std::string ProductName();
  // Whether the popup is on screen.
  bool IsShown() const;

 protected:
  void OnCreate() override;

 private:
  // Hides the popup and runs the completion of this opening (once).
  void Finish();
  // Puts the product name in place of "[GAME]" in every text of `texts`.
  void ReplaceGameName();
  std::function<void()> _action;
};

// The partners' privacy-policy addresses (content/Resources/Config/GdprPartners.json).
class GdprPartners : public engine::DataAsset {
 public:
  static constexpr const char* kResourcePath = "Config/GdprPartners";
  struct Link {
    std::string label;
    std::string link;
  };
  std::vector<Link> links;
};

}  // namespace Brannoc::Quillkit
