/*
 * Changes the simulation settings by key, whether the value comes as text, as JSON or from a
 * content file. One table gives each key its value type and a store function that checks the value
 * and writes the field. Override text is split, parsed into the JSON value its key expects and
 * passed to Set, which checks the type and stores it. The file loader tries members on a scratch
 * config and keeps those that pass; LoadSdkConfig then replays them through the same Set, so all
 * routes obey the same rules.
 */
#include "engine/sdk/SdkConfig.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/assets/Asset.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/sdk/Languages.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Number and Integer are parsed and type-checked alike and differ here only in the wording of
// TypeName. Wholeness is enforced by the store functions, so a new Integer key has to refuse
// fractions itself.
enum class KeyType { Number, Integer, Bool, Text };

struct KeyInfo {
  const char* key;
  KeyType type;
  // Stores an already type-checked value; returns false with `error` when it is out of range.
  std::function<bool(SdkConfig&, const Json&, std::string&)> store;
};

// Both ends are included: for fill_rate 0 and 1 pass and 1.01 fails. `error` is written only on
// failure.
bool InRange(double v, double lo, double hi, std::string& error) {
  if (std::isfinite(v) && v >= lo && v <= hi) return true;
  error = Str("the value ", v, " is outside [", lo, ", ", hi, "]");
  return false;
}

// Built on first use and not changed afterwards, so the pointers FindKey hands out stay valid. The
// row order is the order Keys() reports. Each store function writes its field only after its
// checks have passed.
const std::vector<KeyInfo>& Table() {
  static const std::vector<KeyInfo> table = {
      {"fill_rate", KeyType::Number,
       [](SdkConfig& c, const Json& v, std::string& e) {
         double d = v.get<double>();
         if (!InRange(d, 0, 1, e)) return false;
         c.fillRate = static_cast<float>(d);
         return true;
       }},
      {"load_latency", KeyType::Number,
       [](SdkConfig& c, const Json& v, std::string& e) {
         double d = v.get<double>();
         if (!InRange(d, 0, 3600, e)) return false;
         c.loadLatency = static_cast<float>(d);
         return true;
       }},
      {"ad_length", KeyType::Number,
       [](SdkConfig& c, const Json& v, std::string& e) {
         double d = v.get<double>();
         if (!InRange(d, 0, 3600, e)) return false;
         c.adLength = static_cast<float>(d);
         return true;
       }},
      {"watch_to_end", KeyType::Bool,
       [](SdkConfig& c, const Json& v, std::string&) {
         c.watchToEnd = v.get<bool>();
         return true;
       }},
      {"revenue_per_impression", KeyType::Number,
       [](SdkConfig& c, const Json& v, std::string& e) {
         double d = v.get<double>();
         if (!InRange(d, 0, 1000, e)) return false;
         c.revenuePerImpression = d;
         return true;
       }},
      {"country_code", KeyType::Text,
       [](SdkConfig& c, const Json& v, std::string& e) {
         std::string s = v.get<std::string>();
         // The size test comes first so that s[0] and s[1] exist. The casts are needed because the
         // cctype functions are undefined for negative char values. "de" passes and is stored as
         // "DE"; "d1" and "USA" fail.
         if (s.size() != 2 || !std::isalpha(static_cast<unsigned char>(s[0])) ||
             !std::isalpha(static_cast<unsigned char>(s[1]))) {
           e = "\"" + s + "\" is not a two-letter country code";
           return false;
         }
         for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         c.countryCode = s;
         return true;
       }},
      {"consent_dialog_state", KeyType::Integer,
       [](SdkConfig& c, const Json& v, std::string& e) {
         double d = v.get<double>();
         // Compared as a double, so 1.5 is refused here instead of being cut to 1 by the cast
         // below.
         if (d != 0 && d != 1 && d != 2) {
           e = Str("the value ", d, " is not 0, 1 or 2");
           return false;
         }
         c.consentDialogState = static_cast<int>(d);
         return true;
       }},
      {"offline", KeyType::Bool,
       [](SdkConfig& c, const Json& v, std::string&) {
         c.offline = v.get<bool>();
         return true;
       }},
      {"device_language", KeyType::Text,
       [](SdkConfig& c, const Json& v, std::string& e) {
         // An empty text is a valid value and skips the lookup, so the override "device_language="
         // goes back to the device's own language.
         if (v.get<std::string>().empty()) {
           c.deviceLanguage.clear();
           return true;
         }
         const DeviceLanguage* l = FindDeviceLanguage(v.get<std::string>());
         if (!l) {
           e = "\"" + v.get<std::string>() + "\" is not a known language";
           return false;
         }
         // Stores the name from the language entry, not the text given, so a language set by its
         // code is still kept by name.
         c.deviceLanguage = l->name;
         return true;
       }},
      {"seed", KeyType::Integer,
       [](SdkConfig& c, const Json& v, std::string& e) {
         double d = v.get<double>();
         // The upper bound is 2^32 - 1, the largest uint32_t. It must be checked before the cast,
         // because converting a double that does not fit is undefined. The floor test then refuses
         // a value such as 1.5.
         if (!InRange(d, 0, 4294967295.0, e)) return false;
         if (d != std::floor(d)) {
           e = Str("the value ", d, " is not a whole number");
           return false;
         }
         c.seed = static_cast<uint32_t>(d);
         return true;
       }},
      {"development_build", KeyType::Bool,
       [](SdkConfig& c, const Json& v, std::string&) {
         c.developmentBuild = v.get<bool>();
         return true;
       }},
      {"display_fail_rate", KeyType::Number,
       [](SdkConfig& c, const Json& v, std::string& e) {
         double d = v.get<double>();
         if (!InRange(d, 0, 1, e)) return false;
         c.displayFailRate = static_cast<float>(d);
         return true;
       }},
  };
  return table;
}

// The match is exact and case-sensitive: "Seed" does not find "seed". An unknown key gives
// nullptr, which callers must test.
const KeyInfo* FindKey(const std::string& key) {
  for (const auto& k : Table())
    if (key == k.key) return &k;
  return nullptr;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  // Blank or empty text ends here; going on with npos as the start would make substr throw. For "
  // 0.5 " a is 1 and b is 3, so three characters are kept.
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Text of an override turned into the JSON value its key expects; false when it does not parse.
bool ParseText(KeyType type, const std::string& text, Json& out) {
  switch (type) {
    case KeyType::Number:
    case KeyType::Integer: {
      if (text.empty()) return false;
      // strtod sets errno on overflow but does not reset it on success, so a value left by an
      // earlier call would make good text fail.
      errno = 0;
      char* end = nullptr;
      double d = std::strtod(text.c_str(), &end);
      // The end test refuses trailing characters, as in "0.5s". strtod itself reads "inf" and
      // "nan", which the finite test stops.
      if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(d)) return false;
      // Integer keys get a double too: "42" becomes 42.0, which TypeFits accepts as a number and
      // the store function reads as a double.
      out = d;
      return true;
    }
    case KeyType::Bool: {
      std::string t = text;
      // Lower-casing first lets "TRUE" and "On" match the spellings below.
      for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (t == "true" || t == "1" || t == "yes" || t == "on")
        out = true;
      else if (t == "false" || t == "0" || t == "no" || t == "off")
        out = false;
      else
        return false;
      return true;
    }
    case KeyType::Text:
      out = text;
      return true;
  }
  return false;
}

// Integer and floating JSON numbers both count as numbers, so a fraction for an Integer key passes
// here and is refused by its store function. A Bool key needs a real JSON boolean: 1 or "yes"
// works only as override text, where ParseText has already turned it into one.
bool TypeFits(KeyType type, const Json& v) {
  switch (type) {
    case KeyType::Number:
    case KeyType::Integer:
      return v.is_number();
    case KeyType::Bool:
      return v.is_boolean();
    case KeyType::Text:
      return v.is_string();
  }
  return false;
}

const char* TypeName(KeyType type) {
  switch (type) {
    case KeyType::Number:
      return "a number";
    case KeyType::Integer:
      return "a whole number";
    case KeyType::Bool:
      return "a boolean";
    case KeyType::Text:
      return "a text";
  }
  return "?";
}

// The valid members of a content file, applied over a config by LoadSdkConfig.
class SdkSimulationAsset : public Asset {
 public:
  // Raw key and value pairs that Set has accepted once, without the "kind" member. They are kept
  // as pairs, not as a whole SdkConfig, so that keys the file leaves out can be told apart from
  // keys set to their default.
  std::vector<std::pair<std::string, Json>> values;
};

}  // namespace

bool SdkConfig::Set(const std::string& key, const Json& value, std::string& error) {
  const KeyInfo* k = FindKey(key);
  if (!k) {
    error = "unknown key \"" + key + "\"";
    return false;
  }
  if (!TypeFits(k->type, value)) {
    error = Str("\"", key, "\" expects ", TypeName(k->type), ", got ", value.dump());
    return false;
  }
  // The store function works on a copy that is assigned back only on success, so a refused value
  // leaves the config as it was.
  SdkConfig copy = *this;
  if (!k->store(copy, value, error)) {
    // Store functions give only the reason; the key is put in front here, so callers need not add
    // it.
    error = "\"" + key + "\": " + error;
    return false;
  }
  *this = copy;
  return true;
}

bool SdkConfig::Apply(const std::string& keyValue) {
  // Splits at the first '=', so a value may itself contain one. "fill_rate = 0.5" gives the key
  // "fill_rate" and the text "0.5".
  size_t eq = keyValue.find('=');
  if (eq == std::string::npos) {
    Log::Warning("sdk config: \"" + keyValue + "\" is not key=value; ignored");
    return false;
  }
  std::string key = Trim(keyValue.substr(0, eq));
  std::string text = Trim(keyValue.substr(eq + 1));
  // The key is looked up before parsing because its type decides how the text is read: "1" is a
  // number for seed but true for offline.
  const KeyInfo* k = FindKey(key);
  if (!k) {
    Log::Warning("sdk config: unknown key \"" + key + "\"; ignored");
    return false;
  }
  Json value;
  if (!ParseText(k->type, text, value)) {
    Log::Warning(Str("sdk config: \"", key, "\" expects ", TypeName(k->type), ", got \"", text, "\"; ignored"));
    return false;
  }
  std::string error;
  if (!Set(key, value, error)) {
    Log::Warning("sdk config: " + error + "; ignored");
    return false;
  }
  return true;
}

// Applied in order, so a later override of the same key wins, and both count: "seed=1" then
// "seed=2" returns 2 and leaves seed at 2.
int SdkConfig::ApplyAll(const std::vector<std::string>& keyValues) {
  int n = 0;
  for (const auto& kv : keyValues)
    if (Apply(kv)) ++n;
  return n;
}

std::vector<std::string> SdkConfig::Keys() {
  std::vector<std::string> out;
  for (const auto& k : Table()) out.push_back(k.key);
  return out;
}

// Runs on every LoadSdkConfig as well as from RegisterSdkTypes, so registering again must stay
// harmless.
void RegisterSdkConfigLoader() {
  Resources::RegisterLoader(typeid(SdkSimulationAsset), "sdk simulation settings", {".json"}, "sdk-simulation",
                            [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
                              std::error_code ec;
                              std::string rel =
                                  std::filesystem::relative(file, Resources::ContentDir(), ec).generic_string();
                              // Falls back to the full path when no relative one can be made, so
                              // that error reports still name the file.
                              if (ec || rel.empty()) rel = file;
                              bool ok = false;
                              std::string text = Resources::ReadTextFile(file, &ok);
                              if (!ok) {
                                ContentErrors::Report(rel, "", "", "cannot read the file");
                                return nullptr;
                              }
                              Json j;
                              if (!ParseContentJson(text, rel, j)) return nullptr;
                              if (!j.is_object()) {
                                ContentErrors::Report(rel, "", "", "an object of settings expected");
                                return nullptr;
                              }
                              auto asset = std::make_shared<SdkSimulationAsset>();
                              asset->path = path;
                              asset->file = rel;
                              for (auto it = j.begin(); it != j.end(); ++it) {
                                // "kind" marks the file type and is not in the table; without this
                                // skip Set would refuse it as an unknown key.
                                if (it.key() == "kind") continue;
                                // A fresh default config per member serves only to run the checks
                                // and is then thrown away. A bad member is reported and left out,
                                // while the asset still loads with the others.
                                SdkConfig probe;
                                std::string error;
                                if (!probe.Set(it.key(), it.value(), error)) {
                                  ContentErrors::Report(rel, "", it.key(), error + "; ignored");
                                  continue;
                                }
                                asset->values.emplace_back(it.key(), it.value());
                              }
                              return asset;
                            });
}

bool LoadSdkConfig(SdkConfig& config, const std::string& resourcePath) {
  // Registering first lets this function work even when RegisterSdkTypes has not run.
  RegisterSdkConfigLoader();
  auto asset = Resources::Load<SdkSimulationAsset>(resourcePath);
  if (!asset) {
    // A file of another kind (or unreadable JSON) was reported as a content error by Resources.
    std::error_code ec;
    // Warns only when the file is absent. The error_code overload keeps exists from throwing and
    // returns false on an error, which then counts as absent.
    if (!std::filesystem::exists(std::filesystem::path(Resources::ResourcesDir()) / (resourcePath + ".json"), ec))
      Log::Warning("sdk config: no \"" + resourcePath + "\" settings in the content; the values stay");
    return false;
  }
  for (const auto& [key, value] : asset->values) {
    std::string error;
    // The result can be ignored because the checks do not depend on the config's current values:
    // what passed on the probe passes here.
    config.Set(key, value, error);  // checked when the file was read
  }
  return true;
}

}  // namespace engine
