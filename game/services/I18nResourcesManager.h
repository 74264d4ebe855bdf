#pragma once
// I18nResourcesManager: the language tables, loaded once at creation.
//
// - Every text asset under "I18n" is one language, named by its code ("EN", "FR"); its text is a
//   JSON object mapping keys to texts. "I18nBase/<code>", when it exists, has the same form and
//   fills in the keys the language's own table lacks (its texts never replace the table's).
// - Tables are read defensively (ParseI18nTable): a file that is not a JSON object loads no
//   language at all (its code is then unknown, see I18nManager); a value that is not a string is
//   left out, so the key falls back to the base file or to the key itself; of a key written twice
//   the later text is kept, as JSON readers do. Each problem is one log line naming the file and
//   the key; `deadline validate` reports the same problems as content errors.
// - i18ns keeps the languages in the order their files were loaded (by asset name).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/AResourcesManager.h"

namespace engine {
class Sprite;
}

namespace Brannoc::Quillkit {

// One problem of a table: the key concerned ("" for the file as a whole) and what is wrong.
struct I18nTableProblem {
  std::string key;
  std::string message;
};

// A table as read from one file: the usable entries, and every problem met on the way.
struct I18nTable {
  bool usable = false;  // the text is a JSON object (possibly with bad entries left out)
  std::map<std::string, std::string> strings;
  std::vector<I18nTableProblem> problems;
};

// Parses `text` as a JSON object of strings (see the header comment for what is kept).
I18nTable ParseI18nTable(const std::string& text);

// Whether `key` has the form of a key: an upper-case letter, then upper-case letters, digits and
// underscores.
bool IsI18nKey(const std::string& key);

class I18nResourcesManager : public AResourcesManager {
 public:
  static inline const std::string FOLDER = "I18n";
  static inline const std::string BASE_FOLDER = "I18nBase/";
  static inline const std::string SPRITE_FOLDER = "Sprites/I18n/";

  using Strings = std::map<std::string, std::string>;
  // Language code -> key -> text, in load order.
  std::vector<std::pair<std::string, Strings>> i18ns;

  // The table of `lang`, or nullptr.
  const Strings* GetStrings(const std::string& lang) const;
  // The text of `key` in `lang`; `key` itself when the language or the key is missing.
  std::string GetString(const std::string& key, const std::string& lang) const;
  // The flag picture "Sprites/I18n/<lang>" (nullptr when there is none).
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& lang) const;

  // Reads the tables again from the resources (done at creation).
  void LoadTables();

 protected:
  void OnCreate() override;
};

}  // namespace Brannoc::Quillkit
