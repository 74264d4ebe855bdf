#pragma once
// Shows or hides a drawn hand by switching the graphics below `root` (inactive ones included)
// on or off. Objects, animators and tweens are left alone, so the hand keeps its moves and
// triggers while hidden.
namespace engine {
class GameObject;
}

namespace Brannoc {

void SetHandDrawn(engine::GameObject* root, bool drawn);

}  // namespace Brannoc
