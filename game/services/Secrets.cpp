#include "game/services/Secrets.h"

#include <cstdlib>

namespace Brannoc::Quillkit::Secrets {

std::string Get(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Masked(const std::string& secret) {
  if (secret.size() <= 4) return std::string(secret.size(), '*');
  return std::string(4, '*') + secret.substr(secret.size() - 4);
}

}  // namespace Brannoc::Quillkit::Secrets
