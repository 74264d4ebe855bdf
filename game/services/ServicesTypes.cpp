// Reflection registration of the services layer's components.
#include "engine/assets/Reflection.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc::Quillkit {

void RegisterServicesTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  // The root creates before every manager.
  reg.Component<BNManager>("BNManager").Priority(-1000).Field("soundManager", &BNManager::soundManager);
  reg.Component<SoundManager>("SoundManager");
}

}  // namespace Brannoc::Quillkit
