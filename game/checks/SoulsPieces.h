#pragma once
// The souls level's pieces below `root`, each of which the game would meet as a logged no-op:
// a souls map without its launcher or its souls menu; a launcher without its soul template (or
// one without a Soul and a physics body) or without tLaunch; a menu without its indicators; a
// demon without a catch volume (a sphere trigger collider on it or its children), tSuck or
// fillBar; a bar without iFill; a switch whose activables hold a missing object (an empty list is
// allowed); a button without topButton or whose cap has no renderer; a moving platform without
// endPosition or whose travelTime is not a positive number of seconds. Each is a content error
// naming the file, the object and the field.
#include <string>

namespace engine {
class GameObject;
}

namespace Brannoc::checks {

void CheckSoulsPieces(const std::string& file, engine::GameObject* root);

}  // namespace Brannoc::checks
