/*
 * Turns language names, codes, device tags and POSIX locale names into entries of one fixed table.
 * Lookups return pointers into that static table, with nullptr for no match, and
 * DeviceLanguageNameOf turns nullptr into "Unknown". SystemLanguageTag only produces a tag from
 * the environment; a caller passes it on to be matched.
 */
#include "engine/sdk/Languages.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine {

const std::vector<DeviceLanguage>& DeviceLanguages() {
  static const std::vector<DeviceLanguage> table = {
      {"Afrikaans", "af"},
      {"Arabic", "ar"},
      {"Basque", "eu"},
      {"Belarusian", "be"},
      {"Bulgarian", "bg"},
      {"Catalan", "ca"},
      {"Chinese", "zh"},
      {"ChineseSimplified", "zh-Hans"},
      {"ChineseTraditional", "zh-Hant"},
      {"Czech", "cs"},
      {"Danish", "da"},
      {"Dutch", "nl"},
      {"English", "en"},
      {"Estonian", "et"},
      {"Faroese", "fo"},
      {"Finnish", "fi"},
      {"French", "fr"},
      {"German", "de"},
      {"Greek", "el"},
      {"Hebrew", "he"},
      {"Hindi", "hi"},
      {"Hungarian", "hu"},
      {"Icelandic", "is"},
      {"Indonesian", "id"},
      {"Italian", "it"},
      {"Japanese", "ja"},
      {"Korean", "ko"},
      {"Latvian", "lv"},
      {"Lithuanian", "lt"},
      {"Norwegian", "no"},
      {"Polish", "pl"},
      {"Portuguese", "pt"},
      {"Romanian", "ro"},
      {"Russian", "ru"},
      {"SerboCroatian", "sh"},
      {"Slovak", "sk"},
      {"Slovenian", "sl"},
      {"Spanish", "es"},
      {"Swedish", "sv"},
      {"Thai", "th"},
      {"Turkish", "tr"},
      {"Ukrainian", "uk"},
      {"Vietnamese", "vi"},
      {"Unknown", ""},
  };
  return table;
}

const DeviceLanguage* FindDeviceLanguage(const std::string& nameOrCode) {
  auto same = [](const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    // Both strings must end together, otherwise "en" would match "English" by its first letters.
    return i == a.size() && !b[i];
  };
  if (nameOrCode.empty()) return nullptr;
  for (const auto& l : DeviceLanguages())
    if (same(nameOrCode, l.name) || (l.code[0] && same(nameOrCode, l.code))) return &l;
  return nullptr;
}

const DeviceLanguage* MatchLanguageTag(const std::string& tag) {
  std::string t;
  // Folding case and separator here lets "zh_TW" and "ZH-tw" take the same path below.
  for (char c : tag) t += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t.empty()) return nullptr;
  // Expects a lower-case code and lowers only the table's side, so "zh-hans" finds "zh-Hans".
  auto byCode = [](const std::string& code) -> const DeviceLanguage* {
    if (code.empty()) return nullptr;
    for (const auto& l : DeviceLanguages())
      if (l.code[0] && code.size() == std::strlen(l.code)) {
        bool same = true;
        for (size_t i = 0; same && i < code.size(); ++i)
          same = code[i] == std::tolower(static_cast<unsigned char>(l.code[i]));
        if (same) return &l;
      }
    return nullptr;
  };
  if (const DeviceLanguage* l = byCode(t)) return l;
  std::vector<std::string> subtags;
  // The <= gives even a tag ending in '-' its last, empty subtag: "en-" yields "en" and "". A
  // non-empty tag thus has a subtags[0].
  for (size_t at = 0; at <= t.size();) {
    size_t end = t.find('-', at);
    if (end == std::string::npos) end = t.size();
    subtags.push_back(t.substr(at, end - at));
    at = end + 1;
  }
  const std::string& primary = subtags[0];
  if (primary == "zh") {
    const char* chosen = nullptr;
    // All subtags are searched for a script before any region is considered, so "zh-Hans-TW" is
    // simplified although TW alone means traditional.
    for (size_t i = 1; i < subtags.size() && !chosen; ++i) {
      const std::string& s = subtags[i];
      if (s == "hans")
        chosen = "zh-hans";
      else if (s == "hant")
        chosen = "zh-hant";
    }
    for (size_t i = 1; i < subtags.size() && !chosen; ++i) {
      const std::string& s = subtags[i];
      if (s == "tw" || s == "hk" || s == "mo")
        chosen = "zh-hant";
      else if (s == "cn" || s == "sg" || s == "my")
        chosen = "zh-hans";
    }
    if (chosen)
      if (const DeviceLanguage* l = byCode(chosen)) return l;
    return byCode("zh");
  }
  static const char* const aliases[][2] = {{"nb", "no"}, {"nn", "no"}, {"sr", "sh"}, {"hr", "sh"},
                                           {"bs", "sh"}, {"iw", "he"}, {"in", "id"}};
  // The aliases are no codes of the table themselves; "nb-NO" has the primary subtag "nb" and is
  // looked up as "no".
  for (const auto& a : aliases)
    if (primary == a[0]) return byCode(a[1]);
  return byCode(primary);
}

std::string LocaleToLanguageTag(const std::string& locale) {
  // Cuts at whichever of '.' and '@' comes first; with neither, find_first_of gives npos and
  // substr keeps the whole name.
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  // Tested after the cut, so "C.UTF-8" also gives "".
  if (name == "C" || name == "POSIX") return "";
  for (char& c : name)
    if (c == '_') c = '-';
  return name;
}

std::string SystemLanguageTag() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset, but the first non-empty one decides even when it names no
    // language: LC_ALL=C gives "" whatever LANG holds.
    if (v && *v) return LocaleToLanguageTag(v);
  }
  return "";
}

std::string DeviceLanguageNameOf(const std::string& tagOrName) {
  // Names are tried first because MatchLanguageTag knows only codes: "German" is found here, while
  // "de-AT" falls through to the tag rules.
  const DeviceLanguage* l = FindDeviceLanguage(tagOrName);
  if (!l) l = MatchLanguageTag(tagOrName);
  return l ? l->name : "Unknown";
}

}  // namespace engine
