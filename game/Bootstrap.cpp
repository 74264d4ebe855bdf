/*
 * Brings a world up to the loaded game scene, in an order that carries the dependencies: types
 * first, configuration next, scene last.
 */
#include "game/Bootstrap.h"

#include "engine/assets/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkConfig.h"
#include "game/GameTypes.h"

namespace Brannoc {

bool StartGame(engine::World& world, const std::vector<std::string>& sdkOverrides, const std::string& scene) {
  world.MakeCurrent();
  RegisterGameTypes();
  engine::LoadSettings();
  engine::SdkConfig config = engine::Sdk::Get().config();
  engine::LoadSdkConfig(config);
  for (const auto& kv : sdkOverrides) config.Apply(kv);
  // Set before LoadScene, so that objects built with the scene find the final values.
  engine::Sdk::Get().SetConfig(config);
  if (!engine::LoadScene(world, scene)) {
    engine::Log::Error("the game scene \"" + scene + "\" could not be loaded");
    return false;
  }
  return true;
}

}  // namespace Brannoc
