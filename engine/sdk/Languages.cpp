#include "engine/sdk/Languages.h"

#include <cctype>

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
    return i == a.size() && !b[i];
  };
  if (nameOrCode.empty()) return nullptr;
  for (const auto& l : DeviceLanguages())
    if (same(nameOrCode, l.name) || (l.code[0] && same(nameOrCode, l.code))) return &l;
  return nullptr;
}

}  // namespace engine
