#pragma once
// The sound effects of the souls level: a one-shot through the services' sound manager with a
// pitch drawn uniformly from [0.8, 1.2], no key and a delta of 0.03 s. Without a sound manager
// it plays nothing.
#include <string>

namespace Brannoc::SoulsGame {

void PlaySoulsEffect(const std::string& name, float volume);

}  // namespace Brannoc::SoulsGame
