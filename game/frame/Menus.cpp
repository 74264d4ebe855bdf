#include "game/frame/Menus.h"

namespace Brannoc {

void AMenu::Display() { gameObject()->SetActive(true); }
void AMenu::Hide() { gameObject()->SetActive(false); }

}  // namespace Brannoc
