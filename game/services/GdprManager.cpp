/*
 * Builds the consent popup at creation and turns the player's answer into two stored flags and one
 * callback. OnCreate merges the configured links into the partner list before the partner buttons
 * are made from it, then hides the pages and wires their buttons. Show parks the caller's
 * completion in _action and opens step 1; from there a button either switches page through
 * ShowStep or stores an answer and ends in Finish, which hides the popup and runs the completion.
 */
#include "game/services/GdprManager.h"

#include <algorithm>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/RectTransform.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"

namespace Brannoc::Quillkit {

using engine::Log;

namespace {

// The partners in the order the popup lists them (label, listed).
const std::vector<GdprManager::Privacy>& Partners() {
  static const std::vector<GdprManager::Privacy> list{
      {"AdColony", "", true},   {"Amazon", "", false},   {"AppLovin", "", true}, {"Facebook", "", true},
      {"Fyber", "", true},      {"Google", "", true},    {"InMobi", "", true},   {"IronSource", "", true},
      {"Line", "", true},       {"Mintegral", "", true}, {"MyTarget", "", true}, {"ByteDance", "", true},
      {"Smaato", "", false},    {"TapJoy", "", false},   {"Tenjin", "", true},   {"TikTok", "", true},
      {"Engine Ads", "", true}, {"Vungle", "", true},
  };
  return list;
}

// The search resumes after the inserted text, so a replacement that itself contains the
// placeholder is not expanded again. The placeholder must not be empty: an empty one matches at
// every position and the loop would not end.
void replaceAllIn(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

void wireConsent(engine::Ref<engine::Button>& b, const char* name, std::function<void()> fn,
                 const engine::Object* owner) {
  if (!b) {
    Log::Error(std::string("[Quillkit] GdprManager : button ") + name + " is not set");
    return;
  }
  b->onClick.Add(std::move(fn), owner);
}

}  // namespace

std::string GdprManager::ProductName() {
  BNManager* root = BNManager::instance.get();
  if (root && root->bnConfig && !root->bnConfig->Name.empty()) return root->bnConfig->Name;
  return engine::Sdk::Get().device.app.productName;
}

void GdprManager::OnCreate() {
  BaseManager::OnCreate();
  privacies = Partners();
  // Links are matched by exact label, and must be in place before InitPrivacies, because each
  // button takes its own copy of the link there.
  if (auto config = engine::Resources::Load<GdprPartners>(GdprPartners::kResourcePath)) {
    for (Privacy& p : privacies)
      for (const GdprPartners::Link& l : config->links)
        if (l.label == p.label) p.link = l.link;
  }
  InitPrivacies();
  HideAllSteps();
  ReplaceGameName();
  if (!canvas) {
    Log::Warning("[Quillkit] GdprManager : no popup; a request for consent keeps the stored answers");
    return;
  }

  wireConsent(
      bS1Accept, "bS1Accept", [this] { Accept(); }, this);
  wireConsent(
      bS1No, "bS1No", [this] { ShowStep2(); }, this);
  wireConsent(
      bS2Accept, "bS2Accept", [this] { Accept(); }, this);
  wireConsent(
      bS2Next, "bS2Next", [this] { ShowStep3(); }, this);
  wireConsent(
      bS3Accept, "bS3Accept",
      [this] {
        // A toggle that is not set counts as a refusal here, whereas Show presets existing toggles
        // to true when there is no data manager.
        if (BNDataManager* data = BaseManager::servicesData()) {
          data->SetGdprAnalytics(togAnalytics && togAnalytics->isOn());
          data->SetGdprAds(togAds && togAds->isOn());
        }
        Finish();
      },
      this);
  wireConsent(
      bS3Back, "bS3Back", [this] { ShowStep2(); }, this);
}

void GdprManager::ReplaceGameName() {
  const std::string name = ProductName();
  for (engine::Ref<engine::Text>& t : texts)
    if (t) replaceAllIn(t->text, "[GAME]", name);
}

void GdprManager::InitPrivacies() {
  if (!pfBPrivacy || !gridPrivacies) return;
  // The copies fill the container row by row, each row centred, from its top: as many columns
  // of the template's size as fit its width, kGap apart.
  constexpr float kGap = 16;
  auto* cell = pfBPrivacy->GetComponent<engine::RectTransform>();
  auto* grid = gridPrivacies->GetComponent<engine::RectTransform>();
  const engine::Vector2 size = cell ? cell->sizeDelta() : engine::Vector2{0, 0};
  const float width = grid ? grid->rect().width : 0;
  // The last column needs no gap after it, so one gap is added to the width: 1000 wide with cells
  // of 300 gives 1016 / 316, three columns. The result is at least 1 because it divides the index
  // below.
  const int columns = size.x > 0 ? std::max(1, static_cast<int>((width + kGap) / (size.x + kGap))) : 1;
  int shown = 0;
  for (const Privacy& p : privacies) shown += p.display;
  int index = 0;
  for (const Privacy& p : privacies) {
    if (!p.display) continue;
    engine::GameObject* b = engine::Instantiate(pfBPrivacy.get(), gridPrivacies.get());
    if (!b) continue;
    if (auto* r = b->GetComponent<engine::RectTransform>()) {
      const int row = index / columns, column = index % columns;
      // The last row may be short and is centred on its own count: with 15 shown in 4 columns, row
      // 3 holds min(4, 15 - 12) = 3.
      const int inRow = std::min(columns, shown - row * columns);
      const float rowWidth = inRow * size.x + (inRow - 1) * kGap;
      r->SetAnchors({0.5f, 1}, {0.5f, 1});
      r->set_pivot({0, 1});
      // The anchor is the container's top centre and the pivot the cell's top left, so x starts
      // half a row to the left: three cells of 300 make a row of 932, with left edges at -466,
      // -150 and 166.
      r->set_anchoredPosition({-rowWidth / 2 + column * (size.x + kGap), -row * (size.y + kGap)});
    }
    // Counts placed copies only, so a partner that is skipped leaves no hole in the grid.
    ++index;
    b->name = "Partner " + p.label;
    b->SetActive(true);
    if (engine::Text* label = b->GetComponentInChildren<engine::Text>(true)) label->text = p.label;
    if (engine::Button* button = b->GetComponent<engine::Button>()) {
      const std::string link = p.link;
      button->onClick.Add([link] { engine::Url::Open(link); }, this);
    }
  }
}

void GdprManager::Show(std::function<void()> action) {
  if (!canvas) {  // nothing to ask with: the caller goes on with the stored answers
    if (action) action();
    return;
  }
  BNDataManager* data = BaseManager::servicesData();
  // The presets are set without notifying, so listeners on the toggles do not take them for a
  // choice by the player.
  if (togAnalytics) togAnalytics->SetIsOnWithoutNotify(data ? data->GetGdprAnalytics() : true);
  if (togAds) togAds->SetIsOnWithoutNotify(data ? data->GetGdprAds() : true);
  _action = std::move(action);
  ShowStep(1);
}

void GdprManager::Accept() {
  if (BNDataManager* data = BaseManager::servicesData()) {
    data->SetGdprAnalytics(true);
    data->SetGdprAds(true);
  }
  Finish();
}

void GdprManager::Finish() {
  HideAllSteps();
  // The completion is moved out and the member cleared before the call, so a completion that calls
  // Show again keeps the new one it registers.
  std::function<void()> action = std::move(_action);
  _action = nullptr;
  if (action) action();
}

// Hiding everything first keeps at most one page visible. A step outside 1 to 3 shows the canvas
// with no page on it.
void GdprManager::ShowStep(int step) {
  HideAllSteps();
  if (canvas) canvas->SetActive(true);
  engine::Ref<engine::GameObject>* page = step == 1 ? &step1 : step == 2 ? &step2 : step == 3 ? &step3 : nullptr;
  if (page && *page) (*page)->SetActive(true);
  // A translated text takes its table's words when its page first shows and at every change of
  // language: the name goes in again.
  ReplaceGameName();
}

void GdprManager::HideAllSteps() {
  for (engine::Ref<engine::GameObject>* g : {&canvas, &step1, &step2, &step3})
    if (*g) (*g)->SetActive(false);
}

bool GdprManager::IsShown() const { return canvas && canvas->activeInHierarchy(); }

}  // namespace Brannoc::Quillkit
