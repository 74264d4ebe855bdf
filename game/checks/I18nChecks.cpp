/*
 * Checks the translations twice: once from the files alone and once from the laid-out scene. The
 * file check first gathers the language and base tables by code, then looks up in them both the
 * English keys and the keys found in the scene and prefab JSON, where a key counts as present if
 * either the language's table or its base has it. The fit check instead takes its strings from the
 * scene's loader, so it has nothing to do until that has loaded them, and measures each one in the
 * rectangle of its text.
 */
#include "game/checks/I18nChecks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/app/TextMetrics.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/I18nElement.h"
#include "game/services/I18nResourcesManager.h"

namespace fs = std::filesystem;

namespace Brannoc::checks {

namespace {

using nlohmann::json;
using Quillkit::I18nTable;
using Quillkit::ParseI18nTable;

// A file that cannot be opened reads as an empty string, so the failure shows up in whatever
// parses the result.
std::string ReadFile(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The .json files of a folder (not below it), by code.
std::map<std::string, fs::path> TablesIn(const fs::path& dir) {
  // Keyed by file name without extension and ordered by it, which keeps the reports in a steady
  // order. A folder that does not exist gives an empty map, not an error.
  std::map<std::string, fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && e.path().extension() == ".json") out[e.path().stem().string()] = e.path();
  return out;
}

bool IsCode(const std::string& code) {
  return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void ReportProblems(const std::string& file, const I18nTable& t) {
  for (const auto& p : t.problems) engine::ContentErrors::Report(file, "", p.key, "the table's entry " + p.message);
}

// Translated texts of a content file: objects with an I18nElement and the Text they translate.
struct Translated {
  std::string object, key;
};

// Walks the raw JSON depth first, carrying the object path down, and appends one entry per object
// that has an I18nElement. Working on the JSON means no scene has to be instantiated.
void FindTranslated(const json& v, const std::string& object, std::vector<Translated>& out) {
  if (v.is_array()) {
    for (const json& item : v) FindTranslated(item, object, out);
    return;
  }
  if (!v.is_object()) return;
  std::string path = object;
  // Only a named value with components or children counts as an object and extends the path; other
  // records may have a name too. An object "Title" among the children of "Menu" becomes
  // "Menu/Title".
  if (v.contains("name") && v["name"].is_string() && (v.contains("components") || v.contains("children")))
    path = object.empty() ? v["name"].get<std::string>() : object + "/" + v["name"].get<std::string>();
  // The entry is added after the loop because the Text may stand before or after the I18nElement.
  // Without a Text the key stays empty.
  if (v.contains("components") && v["components"].is_array()) {
    bool translated = false;
    std::string key;
    for (const json& c : v["components"]) {
      if (!c.is_object() || !c.contains("type")) continue;
      if (c["type"] == "I18nElement") translated = true;
      if (c["type"] == "Text" && c.contains("text") && c["text"].is_string()) key = c["text"].get<std::string>();
    }
    if (translated) out.push_back({path, key});
  }
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.value().is_structured()) FindTranslated(it.value(), path, out);
}

}  // namespace

void CheckI18nTables(const std::string& contentDir) {
  const fs::path content = contentDir.empty() ? fs::path(engine::Resources::ContentDir()) : fs::path(contentDir);
  const fs::path resources = content / "Resources";
  // Reports name files relative to the content folder with forward slashes on every platform, such
  // as "Resources/I18n/DE.json".
  auto rel = [&](const fs::path& f) { return f.lexically_relative(content).generic_string(); };

  std::map<std::string, I18nTable> tables, bases;
  for (const auto& [code, file] : TablesIn(resources / "I18n")) {
    I18nTable t = ParseI18nTable(ReadFile(file));
    ReportProblems(rel(file), t);
    if (!IsCode(code))
      engine::ContentErrors::Report(
          rel(file), "", "",
          "a language table is named by its code of two upper-case letters (\"DE\"), not \"" + code + "\"");
    std::error_code ec;
    if (!fs::is_regular_file(resources / "Sprites/I18n" / (code + ".png"), ec))
      engine::ContentErrors::Report(rel(file), "", "",
                                    "the language " + code + " has no flag (Resources/Sprites/I18n/" + code + ".png)");
    // An unusable table is left out, so its language does not also get a report for every key. The
    // move must come after the problems are reported, as it empties t.
    if (t.usable) tables[code] = std::move(t);
  }
  for (const auto& [code, file] : TablesIn(resources / "I18nBase")) {
    I18nTable t = ParseI18nTable(ReadFile(file));
    ReportProblems(rel(file), t);
    // Looks at the folder's files instead of the tables map: a language whose file exists but was
    // unusable is missing from the map, yet its base file still has a language.
    if (!TablesIn(resources / "I18n").count(code))
      engine::ContentErrors::Report(rel(file), "", "", "a base file of no language (there is no I18n/" + code + ")");
    bases[code] = std::move(t);
  }
  // Whether a language can show a key: its own table is asked first, then its base. Only presence
  // counts, not what the text says.
  auto has = [&](const std::string& code, const std::string& key) {
    auto t = tables.find(code);
    if (t != tables.end() && t->second.strings.count(key)) return true;
    auto b = bases.find(code);
    return b != bases.end() && b->second.strings.count(key) > 0;
  };
  // Without a usable English table there is nothing to compare with, and this step is skipped.
  auto english = tables.find("EN");
  if (english != tables.end())
    for (const auto& [code, t] : tables)
      for (const auto& [key, text] : english->second.strings)
        if (!has(code, key))
          engine::ContentErrors::Report(
              "Resources/I18n/" + code + ".json", "", key,
              "the key of the English table is missing here and in the base: it shows as " + key);

  // The translated texts of the scenes and prefabs.
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::path& dir : {content / "Scenes", resources}) {
    if (!fs::is_directory(dir, ec)) continue;
    // The error_code overloads keep an unreadable folder from throwing and ending the whole check.
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (ec) break;
      if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
  }
  // Directory iteration has no defined order; sorting makes the reports come out the same on every
  // run.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    json j = json::parse(ReadFile(f), nullptr, false);
    if (j.is_discarded()) continue;  // its loader reports it
    std::vector<Translated> found;
    FindTranslated(j, "", found);
    for (const Translated& t : found) {
      // Text that is not a key is reported once and skipped, or it would be reported again as
      // lacking in the languages.
      if (!Quillkit::IsI18nKey(t.key)) {
        engine::ContentErrors::Report(
            rel(f), t.object, "Text.text",
            "a translated text holds its key (upper-case letters, digits and _), not \"" + t.key + "\"");
        continue;
      }
      // Collects the languages without the key, so one text gives one report, ending for example
      // in "DE, FR".
      std::string lacking;
      for (const auto& [code, table] : tables)
        if (!has(code, t.key)) lacking += (lacking.empty() ? "" : ", ") + code;
      if (!lacking.empty())
        engine::ContentErrors::Report(rel(f), t.object, "Text.text",
                                      "the key " + t.key + " has no text in " + lacking + ": it shows as its key");
    }
  }
}

void CheckI18nFit(const std::string& file, engine::World& world) {
  auto* loader = world.FindObjectOfType<Quillkit::I18nResourcesManager>(true);
  if (!loader || loader->i18ns.empty()) return;
  engine::app::TextMetrics metrics;
  for (Quillkit::I18nElement* element : world.FindObjectsOfType<Quillkit::I18nElement>(true)) {
    auto* text = element->gameObject()->GetComponent<engine::Text>();
    auto* rt = element->gameObject()->GetComponent<engine::RectTransform>();
    if (!text || !rt) continue;
    // A created element knows its key; one not yet created still shows it.
    const std::string key = element->key().empty() ? text->text : element->key();
    const engine::Rect rect = rt->rect();
    std::string failing;
    for (const auto& [code, strings] : loader->i18ns) {
      auto it = strings.find(key);
      // Measures a separate Text that copies the settings affecting layout, so the scene's own
      // text is never changed.
      engine::Text probe;
      // A missing or empty translation is measured as the key itself.
      probe.text = it == strings.end() || it->second.empty() ? key : it->second;
      probe.fontSize = text->fontSize;
      probe.bestFitMinSize = text->bestFitMinSize;
      probe.alignment = text->alignment;
      probe.bold = text->bold;
      probe.richText = text->richText;
      const float size = metrics.FittedSize(probe, rect);
      const engine::Rect b = metrics.Measure(probe, rect).bounds;
      // The largest overhang past any of the four edges; the 0 covers text lying wholly inside.
      const float over = std::max(
          {rect.xMin() - b.xMin(), b.xMax() - rect.xMax(), rect.yMin() - b.yMin(), b.yMax() - rect.yMax(), 0.0f});
      // The allowance grows with the drawn size: at size 20 an overhang of 5 passes and 6 is
      // reported.
      if (over > 0.25f * size)
        failing += engine::Str(failing.empty() ? "" : "; ", code, " (\"", probe.text, "\" at size ", size, ")");
    }
    if (!failing.empty())
      engine::ContentErrors::Report(
          file, element->gameObject()->Path(), "Text.text",
          "the text of " + key + " passes its rectangle even at its smallest size in " + failing);
  }
}

}  // namespace Brannoc::checks
