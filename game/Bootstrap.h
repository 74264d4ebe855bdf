#pragma once
// Starting the game in a world: registers every type, reads the layer and tag tables and the
// simulated device services' configuration (content/Resources/Config/SdkSimulation, then the
// key=value overrides), and loads the game scene. Returns false (logged) when the scene has
// content errors.
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace Brannoc {

bool StartGame(engine::World& world, const std::vector<std::string>& sdkOverrides = {},
               const std::string& scene = "Scenes/Game");

}  // namespace Brannoc
