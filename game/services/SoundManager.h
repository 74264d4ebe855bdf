#pragma once
// SoundManager: sound effects and music, rate-limited by key and gated by the stored settings.
#include <string>

#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class SoundManager : public BaseManager {
 public:
  void PlayEffect(const std::string& song, float volume, const std::string& key, float delta);
};

}  // namespace Brannoc::Quillkit
