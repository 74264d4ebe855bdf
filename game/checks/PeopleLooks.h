#pragma once
// No two people in a map alike: two PersonLook below `root` (a map template instantiated as a
// root) with the same hair style, top colour and isWoman are reported against the second
// person's object, naming the first; `file` is the map's content file.
#include <string>

namespace engine {
class GameObject;
}

namespace Brannoc::checks {

void CheckPeopleLooks(const std::string& file, engine::GameObject* root);

}  // namespace Brannoc::checks
