#pragma once
// The red-light race's pieces below `root`: a red-light map (one holding a watcher or a runner
// of the race) without a finish (a collider tagged "End") or without the player's runner; a
// watcher without its head or count text, or with a wait that is not a positive number of
// seconds; a view cone whose fan has no ray (_quality or _maxAngle not positive) or whose reach
// is not a positive distance; a computer runner without its target.
#include <string>

namespace engine {
class GameObject;
}

namespace Brannoc::checks {

void CheckRedlightPieces(const std::string& file, engine::GameObject* root);

}  // namespace Brannoc::checks
