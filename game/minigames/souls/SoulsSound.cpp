/*
 * Looks up the sound manager on every call instead of caching it, then plays one effect at a
 * slightly varied pitch so that repeated sounds differ.
 */
#include "game/minigames/souls/SoulsSound.h"

#include "engine/core/Random.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc::SoulsGame {

void PlaySoulsEffect(const std::string& name, float volume) {
  // The pitch is drawn before the manager lookup, so a random number is used up even when nothing
  // plays.
  const float pitch = engine::Random::Range(0.8f, 1.2f);
  auto* root = Quillkit::BNManager::instance.get();
  Quillkit::SoundManager* s = root ? root->soundManager.get() : nullptr;
  if (s) s->PlayEffect(name, volume, pitch, "", 0.03f);
}

}  // namespace Brannoc::SoulsGame
