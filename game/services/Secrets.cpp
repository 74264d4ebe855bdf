/*
 * Reads the services' keys from the environment on each call, without caching, and derives the
 * list of missing ones and the notice from the single name list in KeyNames().
 */
#include "game/services/Secrets.h"

#include <cstdlib>

namespace Brannoc::Quillkit::Secrets {

std::string Get(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// "abcdef" gives "****cdef"; a secret of four characters or fewer becomes stars only, so it is not
// shown whole.
std::string Masked(const std::string& secret) {
  if (secret.size() <= 4) return std::string(secret.size(), '*');
  return std::string(4, '*') + secret.substr(secret.size() - 4);
}

const std::vector<std::string>& KeyNames() {
  static const std::vector<std::string> names = {"DEADLINE_ADS_SDK_KEY", "DEADLINE_ATTRIBUTION_API_KEY"};
  return names;
}

std::vector<std::string> MissingKeys() {
  std::vector<std::string> missing;
  for (const std::string& name : KeyNames())
    if (Get(name.c_str()).empty()) missing.push_back(name);
  return missing;
}

std::string KeysNotice() {
  std::vector<std::string> missing = MissingKeys();
  if (missing.empty()) return "";
  std::string names;
  // The last name is joined with " and ", earlier ones with ", ": two missing keys read "A and B
  // are".
  for (size_t i = 0; i < missing.size(); ++i)
    names += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
  return "note: " + names + (missing.size() == 1 ? " is" : " are") +
         " not set; the simulated ad and attribution services run without keys";
}

}  // namespace Brannoc::Quillkit::Secrets
