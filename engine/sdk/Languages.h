#pragma once
// The device languages the simulated device can report: a name ("English", "ChineseSimplified")
// and its ISO 639 code ("en", "zh-Hans"). "Unknown" (code "") stands for an unidentified one.
#include <string>
#include <vector>

namespace engine {

struct DeviceLanguage {
  const char* name;
  const char* code;
};

// Every language, "Unknown" last.
const std::vector<DeviceLanguage>& DeviceLanguages();
// By name or code, case-insensitive; nullptr when unknown.
const DeviceLanguage* FindDeviceLanguage(const std::string& nameOrCode);

// The language of a device's BCP 47 tag ("fr-CA", "pt-BR", "zh-Hant-TW"; case-insensitive, '_'
// taken for '-'), or nullptr (reported as "Unknown") when none fits:
//   1. the whole tag is a code of the table ("zh-Hans", "en");
//   2. Chinese ("zh-..."): a script subtag decides (Hans simplified, Hant traditional); else
//      the regions that write traditional characters (TW, HK, MO) give ChineseTraditional and
//      those that write simplified ones (CN, SG, MY) ChineseSimplified; else "zh" (Chinese);
//   3. the primary subtag is a code of the table ("fr-CA" -> French), or one of the codes the
//      table files under another: nb and nn (Norwegian), sr, hr and bs (SerboCroatian), and the
//      withdrawn iw (Hebrew) and in (Indonesian).
const DeviceLanguage* MatchLanguageTag(const std::string& tag);

// The BCP 47 tag of a POSIX locale name ("de_DE.UTF-8" -> "de-DE", "sr_RS@latin" -> "sr-RS"):
// the codeset and modifier are dropped and '_' becomes '-'; "C", "POSIX" and "" give "".
std::string LocaleToLanguageTag(const std::string& locale);
// The language tag of the process's locale for messages: the first set of LC_ALL, LC_MESSAGES
// and LANG, through LocaleToLanguageTag ("" when none is set or it names no language).
std::string SystemLanguageTag();
// The DeviceLanguages() name for a tag or a name ("de-AT", "German"), "Unknown" when none fits.
std::string DeviceLanguageNameOf(const std::string& tagOrName);

}  // namespace engine
