#pragma once
// Service secrets are configuration, never built in: they are read from the environment of the
// running game (empty when unset) and never written to logs or journals in clear text.
#include <string>

namespace Brannoc::Quillkit::Secrets {

// The value of environment variable `name`, or "" when it is not set.
std::string Get(const char* name);
// "****abcd": only the last four characters, for log lines.
std::string Masked(const std::string& secret);

}  // namespace Brannoc::Quillkit::Secrets
