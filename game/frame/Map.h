#pragma once
// Map: the root component of every level template. At creation it sets the level's sky and
// collects the characters below it.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Collider;
}

namespace Brannoc {

class CharacterInteraction;

class Map : public BNBehaviour {
 public:
  std::vector<engine::Ref<CharacterInteraction>> Characters;
  std::shared_ptr<engine::Material> skybox;
  engine::Ref<engine::Collider> playerColSolarGame;

 protected:
  void OnCreate() override;
};

}  // namespace Brannoc
