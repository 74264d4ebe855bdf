/*
 * Turns "Config/a" and ".json" into "Resources/Config/a.json"; the extension brings its own dot.
 */
#include "game/checks/Checks.h"

namespace Brannoc::checks {

std::string ResourceFile(const std::string& path, const char* extension) { return "Resources/" + path + extension; }

}  // namespace Brannoc::checks
