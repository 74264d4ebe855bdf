#pragma once
// The god game's pieces below `root`: a god map (one holding a death god or a walker) without a
// death god or without any target walker; a death god without deaths, without a notebook (Book)
// below it, with a win score the starting score already meets (_abWinScore <= 1), a bar
// threshold below 1 (_winScore) or a play time that is not a positive number of seconds; a
// walker without a label canvas below it.
#include <string>

namespace engine {
class GameObject;
}

namespace Brannoc::checks {

void CheckGodPieces(const std::string& file, engine::GameObject* root);

}  // namespace Brannoc::checks
