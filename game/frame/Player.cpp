#include "game/frame/Player.h"

namespace Brannoc {

void Player::ClearTap() {}

}  // namespace Brannoc
