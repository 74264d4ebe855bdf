#include "game/GameTypes.h"

namespace Brannoc {
void RegisterFrameTypes();
namespace Quillkit {
void RegisterServicesTypes();
}

void RegisterGameTypes() {
  RegisterFrameTypes();
  Quillkit::RegisterServicesTypes();
}

}  // namespace Brannoc
