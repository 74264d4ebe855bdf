#pragma once
// The keys of the progress and services stores that a mode's name must not take: each mode's
// level counter is stored under its name, so a mode named like a stored value would overwrite it.
#include <string>

namespace Brannoc {

// Whether a mode name would share its stored key with another stored value.
bool IsReservedStoreKey(const std::string& name);

}  // namespace Brannoc
