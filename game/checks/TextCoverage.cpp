/*
 * Finds the characters in the content's JSON strings that the game's fonts cannot draw.
 * CheckTextCoverage collects and sorts the files, parses each one and hands the document to a new
 * FileWalk. Walk goes down the document, carrying the object path and the field along, and passes
 * each string value to Check, which asks GlyphCoverage what is lacking. Keys are used only to
 * build the field and are not checked themselves.
 */
#include "game/checks/TextCoverage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/app/FontCoverage.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"

namespace fs = std::filesystem;

namespace Brannoc::checks {

namespace {

using nlohmann::json;

// Holds the state for one file. The set of reported characters lives as long as the walk, so using
// one instance for several files would hide repeats in the later ones.
class FileWalk {
 public:
  FileWalk(engine::app::GlyphCoverage& fonts, std::string file) : fonts_(fonts), file_(std::move(file)) {}

  // For an object "Root" with a component of type "Text" whose "lines" array lacks a glyph in its
  // third string, the report reads object "Root", field "Text.lines[2]". Numbers, booleans and
  // nulls match no branch and are passed over.
  void Walk(const json& v, const std::string& object, const std::string& field) {
    if (v.is_string()) {
      Check(v.get_ref<const std::string&>(), object, field);
    } else if (v.is_array()) {
      for (size_t i = 0; i < v.size(); ++i) Walk(v[i], object, field + "[" + std::to_string(i) + "]");
    } else if (v.is_object()) {
      // An object of a scene or prefab names itself; its components and children start afresh.
      bool isObject = v.contains("name") && v["name"].is_string() &&
                      (v.contains("components") || v.contains("children") || v.contains("prefab"));
      // Working copies, so that siblings of this value still see the caller's path and field.
      std::string path = object, prefix = field;
      if (isObject) {
        const std::string& name = v["name"].get_ref<const std::string&>();
        path = object.empty() ? name : object + "/" + name;
        prefix.clear();
      } else if (v.contains("type") && v["type"].is_string()) {
        prefix = v["type"].get<std::string>();  // a component, or an override of one
        // An override names the object of the instance it changes by its path below the instance.
        if (field.rfind("overrides[", 0) == 0 && v.contains("path") && v["path"].is_string() &&
            !v["path"].get_ref<const std::string&>().empty())
          path = object + "/" + v["path"].get<std::string>();
      }
      for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        if (isObject && (key == "components" || key == "children")) {
          // The field restarts empty, so a component's type becomes its beginning and no
          // "components[0]" shows up in the report.
          for (const json& item : *it) Walk(item, path, "");
          continue;
        }
        Walk(*it, path, prefix.empty() ? key : prefix + "." + key);
      }
    }
  }

 private:
  void Check(const std::string& text, const std::string& object, const std::string& field) {
    for (uint32_t cp : fonts_.Lacking(text)) {
      // insert() tells whether the character is new to this file; a repeat is skipped, which
      // leaves the first place in walk order as the reported one.
      if (!reported_.insert(cp).second) continue;
      engine::ContentErrors::Report(file_, object, field,
                                    "no font has the character \"" + engine::app::EncodeUtf8(cp) + "\" (" +
                                        engine::app::CodePointName(cp) + "): it is drawn as a box");
    }
  }

  // Only a reference: the caller's object must outlive the walk.
  engine::app::GlyphCoverage& fonts_;
  std::string file_;
  std::set<uint32_t> reported_;
};

}  // namespace

void CheckTextCoverage(engine::app::GlyphCoverage& fonts, const std::string& contentDir) {
  if (!fonts.HasFonts()) {
    // Every character would be a box: one error for the folder instead of one per character.
    engine::ContentErrors::Report(fonts.FontDir(), "", "", "the regular font is missing: every text is drawn as boxes");
    return;
  }
  const fs::path root = contentDir.empty() ? fs::path(engine::Resources::ContentDir()) : fs::path(contentDir);
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code overloads report through `ec` instead of throwing, so a folder that cannot be
  // opened gives an empty list.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  // Directory iteration has no specified order; sorting keeps the errors in the same order from
  // run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, a text that does not parse comes back as a discarded value,
    // which the next line skips.
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) continue;
    FileWalk(fonts, path.lexically_relative(root).generic_string()).Walk(doc, "", "");
  }
}

}  // namespace Brannoc::checks
