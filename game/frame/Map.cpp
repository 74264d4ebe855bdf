/*
 * Applies the level's sky if render settings exist, then fills Characters, cleared first so that a
 * repeated creation adds no duplicates.
 */
#include "game/frame/Map.h"

#include "engine/render/RenderSettings.h"
#include "game/people/CharacterInteraction.h"

namespace Brannoc {

void Map::OnCreate() {
  BNBehaviour::OnCreate();
  if (engine::RenderSettings* rs = engine::RenderSettings::Current()) rs->skybox = skybox;
  Characters.clear();
  for (CharacterInteraction* c : gameObject()->GetComponentsInChildren<CharacterInteraction>(false))
    Characters.emplace_back(c);
}

}  // namespace Brannoc
