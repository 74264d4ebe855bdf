#include "game/services/SoundManager.h"

namespace Brannoc::Quillkit {

void SoundManager::PlayEffect(const std::string&, float, const std::string&, float) {}

}  // namespace Brannoc::Quillkit
