/*
 * Chooses the interface language, looks texts up in its table and pushes language changes to the
 * registered elements. The language lives in the data manager and is read again on each lookup, so
 * SetLanguage affects the next GetString without any cache to refresh. NextLanguages is the path
 * that also updates the screen: it stores the new code, has each element fetch its text again,
 * then raises onChange.
 */
#include "game/services/I18nManager.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/sdk/Sdk.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/I18nElement.h"
#include "game/services/I18nResourcesManager.h"

namespace Brannoc::Quillkit {

// The match is exact and case-sensitive. Several names share one code where a related language
// stands in: Catalan and Basque give \"ES\", Ukrainian and Belarusian give \"RU\".
std::string I18nManager::LanguageCode(const std::string& deviceLanguage) {
  static const struct {
    const char* name;
    const char* code;
  } table[] = {
      {"Afrikaans", "AF"},
      {"Arabic", "AR"},
      {"Basque", "ES"},
      {"Catalan", "ES"},
      {"Spanish", "ES"},
      {"Belarusian", "RU"},
      {"Russian", "RU"},
      {"Ukrainian", "RU"},
      {"Bulgarian", "BG"},
      {"Chinese", "ZH"},
      {"ChineseSimplified", "ZH"},
      {"ChineseTraditional", "ZH"},
      {"Czech", "CS"},
      {"Danish", "DA"},
      {"Dutch", "NL"},
      {"English", "EN"},
      {"Estonian", "ET"},
      {"Faroese", "FO"},
      {"Finnish", "FI"},
      {"French", "FR"},
      {"German", "DE"},
      {"Greek", "EL"},
      {"Hebrew", "IW"},
      {"Hungarian", "HU"},
      {"Icelandic", "IS"},
      {"Indonesian", "IN"},
      {"Italian", "IT"},
      {"Japanese", "JA"},
      {"Korean", "KO"},
      {"Latvian", "LV"},
      {"Lithuanian", "LT"},
      {"Norwegian", "NO"},
      {"Polish", "PL"},
      {"Portuguese", "PT"},
      {"Romanian", "RO"},
      {"SerboCroatian", "SH"},
      {"Slovak", "SK"},
      {"Slovenian", "SL"},
      {"Swedish", "SV"},
      {"Thai", "TH"},
      {"Turkish", "TR"},
      {"Vietnamese", "VI"},
  };
  for (const auto& e : table)
    if (deviceLanguage == e.name) return e.code;
  return "EN";
}

void I18nManager::OnCreate() {
  BaseManager::OnCreate();
  InitLanguage();
}

void I18nManager::InitLanguage() {
  BNDataManager* store = servicesData();
  if (!store || store->HasLanguage()) return;
  SetLanguage(LanguageCode(engine::Sdk::Get().device.language()));
}

void I18nManager::SetLanguage(const std::string& lang) {
  if (BNDataManager* store = servicesData()) store->SetLanguage(lang);
}

std::string I18nManager::StoredLanguage() {
  BNDataManager* store = servicesData();
  return store ? store->GetLanguage() : "EN";
}

std::string I18nManager::GetLanguage() {
  std::string lang = StoredLanguage();
  if (i18NResourcesManager && i18NResourcesManager->GetStrings(lang)) return lang;
  return "EN";
}

std::string I18nManager::GetString(const std::string& key) {
  std::string lang = StoredLanguage();
  const I18nResourcesManager::Strings* strings =
      i18NResourcesManager ? i18NResourcesManager->GetStrings(lang) : nullptr;
  if (!strings) {
    // Texts are looked up often, so the warning is given once per missing code; it comes again
    // only if a different missing code is met in between.
    if (_warnedLanguage != lang) {
      _warnedLanguage = lang;
      engine::Log::Warning("[Quillkit] I18n : no language table for the stored language \"" + lang +
                           "\"; texts show their keys");
    }
    return key;
  }
  auto it = strings->find(key);
  // An empty translation counts as missing, so an unfinished table entry shows its key instead of
  // a blank.
  return it == strings->end() || it->second.empty() ? key : it->second;
}

std::shared_ptr<engine::Sprite> I18nManager::GetCurrentStrite() {
  return i18NResourcesManager ? i18NResourcesManager->GetSprite(GetLanguage()) : nullptr;
}

void I18nManager::NextLanguages() {
  if (!i18NResourcesManager || i18NResourcesManager->i18ns.empty()) return;
  const auto& langs = i18NResourcesManager->i18ns;
  const std::string current = GetLanguage();
  // Starting from -1 makes an unlisted language lead to index 0. With tables DE, EN, FR, \"EN\"
  // has index 1 and moves to 2, \"FR\"; from there 3 % 3 = 0 wraps to \"DE\".
  int i = -1;
  for (size_t k = 0; k < langs.size(); ++k)
    if (langs[k].first == current) i = static_cast<int>(k);
  // Stored before the elements are updated, because their GetString call reads the stored
  // language.
  SetLanguage(langs[static_cast<size_t>(i + 1) % langs.size()].first);
  auto elements = _elements;  // an update may add or remove elements
  for (auto& e : elements)
    if (e) e->UpdateText();
  onChange.Raise();
}

// Registering twice has no effect, so an element is updated once per language change.
void I18nManager::AddElement(I18nElement* i18n) {
  if (!i18n) return;
  for (auto& e : _elements)
    if (e.get() == i18n) return;
  _elements.emplace_back(i18n);
}

// Also sweeps out references whose element is already gone, which keeps the list from growing with
// dead entries.
void I18nManager::DelElement(I18nElement* i18n) {
  _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                 [i18n](const engine::Ref<I18nElement>& e) { return !e || e.get() == i18n; }),
                  _elements.end());
}

}  // namespace Brannoc::Quillkit
