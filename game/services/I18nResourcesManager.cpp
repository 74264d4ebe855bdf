/*
 * Turns the JSON language files into lookup tables and serves texts and flag pictures from them.
 * LoadTables parses each language file, logs its problems, fills the gaps from the base file of
 * the same code and appends the result to i18ns, which the lookups search by code. Parsing does
 * not throw on bad input: it reports through the problems list and the usable flag, and the loader
 * decides what to skip.
 */
#include "game/services/I18nResourcesManager.h"

#include <set>

#include "engine/render/Texture.h"

namespace Brannoc::Quillkit {

namespace {

void LogProblems(const std::string& file, const I18nTable& table) {
  for (const I18nTableProblem& p : table.problems)
    engine::Log::Error("[Quillkit] I18n : " + file + (p.key.empty() ? "" : ": " + p.key) + ": " + p.message);
}

}  // namespace

// Compares plain ASCII ranges, so the result does not depend on the locale: \"PLAY_2\" passes,
// \"2_PLAY\" and \"Play\" do not.
bool IsI18nKey(const std::string& key) {
  if (key.empty() || key[0] < 'A' || key[0] > 'Z') return false;
  for (char c : key)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

I18nTable ParseI18nTable(const std::string& text) {
  I18nTable table;
  // The parser keeps the later of two equal keys; the callback notes the repeats of the outer
  // object's keys on the way.
  int depth = 0;
  std::set<std::string> seen;
  std::set<std::string> repeated;
  nlohmann::json::parser_callback_t note = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    if (event == E::object_start || event == E::array_start) ++depth;
    if (event == E::object_end || event == E::array_end) --depth;
    // Depth is 1 only directly inside the outer object, so in {\"A\": \"x\", \"B\": {\"A\":
    // \"y\"}} the inner A is not taken for a repeat.
    if (event == E::key && depth == 1 && parsed.is_string()) {
      const std::string& k = parsed.get_ref<const std::string&>();
      // A set holds the repeats, so a key written three times is still reported once.
      if (!seen.insert(k).second) repeated.insert(k);
    }
    return true;
  };
  // The last argument turns exceptions off; a syntax error yields a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text, note, false);
  if (j.is_discarded()) {
    table.problems.push_back({"", "is not valid JSON; the language is left out"});
    return table;
  }
  if (!j.is_object()) {
    table.problems.push_back(
        {"", std::string("is a JSON ") + j.type_name() + ", not an object of texts; the language is left out"});
    return table;
  }
  table.usable = true;
  for (const std::string& k : repeated) table.problems.push_back({k, "is written twice; the later text is kept"});
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_string()) {
      table.problems.push_back(
          {it.key(), std::string("is a ") + it.value().type_name() + ", not a text; the key is left out"});
      continue;
    }
    // A badly formed key is reported but its text is still kept, unlike a value that is not a
    // string.
    if (!IsI18nKey(it.key()))
      table.problems.push_back({it.key(), "is not a key (upper-case letters, digits and _, a letter first)"});
    table.strings[it.key()] = it.value().get<std::string>();
  }
  return table;
}

void I18nResourcesManager::OnCreate() {
  AResourcesManager::OnCreate();
  LoadTables();
}

void I18nResourcesManager::LoadTables() {
  // Reloading destroys the old tables, so pointers obtained from GetStrings must not be kept
  // across this call.
  i18ns.clear();
  auto assets = LoadDictionary<engine::TextAsset>(FOLDER, "language tables");
  for (auto& [code, asset] : assets) {
    const std::string& file = asset->file;
    I18nTable table = ParseI18nTable(asset->text);
    LogProblems(file, table);
    if (!table.usable) continue;
    Strings strings = std::move(table.strings);
    // The base file is read only for a language whose own table is usable; it cannot bring in a
    // language by itself. If it is unusable, it adds no entries.
    if (auto base = Load<engine::TextAsset>(BASE_FOLDER + code)) {
      I18nTable fill = ParseI18nTable(base->text);
      LogProblems(base->file, fill);
      for (auto& [key, text] : fill.strings) strings.emplace(key, text);  // never replaces
    }
    i18ns.emplace_back(code, std::move(strings));
  }
}

const I18nResourcesManager::Strings* I18nResourcesManager::GetStrings(const std::string& lang) const {
  for (const auto& [code, strings] : i18ns)
    if (code == lang) return &strings;
  return nullptr;
}

// An empty text is returned as it is here, whereas I18nManager::GetString shows the key instead.
std::string I18nResourcesManager::GetString(const std::string& key, const std::string& lang) const {
  const Strings* strings = GetStrings(lang);
  if (!strings) return key;
  auto it = strings->find(key);
  return it == strings->end() ? key : it->second;
}

std::shared_ptr<engine::Sprite> I18nResourcesManager::GetSprite(const std::string& lang) const {
  return engine::Resources::Load<engine::Sprite>(SPRITE_FOLDER + lang);
}

}  // namespace Brannoc::Quillkit
