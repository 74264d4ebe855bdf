#pragma once
// I18nManager: the interface language.
//
// - At creation (after the language tables, see I18nResourcesManager) InitLanguage(): when no
//   language is stored, the device language is mapped to a code (LanguageCode) and stored; a
//   stored language is never replaced there, so the choice is made once per install.
// - GetLanguage(): the stored language when the tables hold it, else "EN".
// - GetString(key): the text of `key` in the table of the stored language exactly as stored
//   (no "EN" fallback: a stored code without a table shows the keys, said once in the log);
//   the key itself when the text is missing or empty.
// - NextLanguages(): stores the language after GetLanguage() in the tables' order (wrapping; from
//   a language without a table, the one after "EN", or the first without an "EN" table), updates
//   every registered I18nElement and raises onChange.
// - SetLanguage(lang) only stores; nothing on screen changes.
// Without the services root's data manager nothing is stored and the language reads as "EN".
#include <memory>
#include <string>
#include <vector>

#include "game/services/BaseManager.h"

namespace engine {
class Sprite;
}

namespace Brannoc::Quillkit {

class I18nElement;
class I18nResourcesManager;

class I18nManager : public BaseManager {
 public:
  engine::Ref<I18nResourcesManager> i18NResourcesManager;
  engine::Event<> onChange;

  // The language code for a device language name of engine::DeviceLanguages() ("German" ->
  // "DE"); "EN" for an unidentified or unlisted one.
  static std::string LanguageCode(const std::string& deviceLanguage);

  std::string GetString(const std::string& key);
  std::string GetLanguage();
  std::shared_ptr<engine::Sprite> GetCurrentStrite();
  void NextLanguages();
  void SetLanguage(const std::string& lang);
  void InitLanguage();
  void AddElement(I18nElement* i18n);
  void DelElement(I18nElement* i18n);

  size_t elementCount() const { return _elements.size(); }

 protected:
  void OnCreate() override;

 private:
  std::string StoredLanguage();

  std::vector<engine::Ref<I18nElement>> _elements;
  std::string _warnedLanguage;  // the stored code without a table already reported
};

}  // namespace Brannoc::Quillkit
