#include "game/frame/PanController.h"

namespace Brannoc {

void PanController::Reset() {}

}  // namespace Brannoc
