// deadline autoplay: loads the game scene headless and steps frames on the virtual clock,
// printing each state change.
#include <iostream>

#include "engine/assets/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/frame/BNBehaviour.h"
#include "game/frame/Game.h"
#include "tools/deadline/Options.h"

namespace deadline {

int RunAutoplay(const CommonOptions& o, int levels, double maxSeconds) {
  if (!ApplyCommon(o)) return 2;
  Brannoc::RegisterGameTypes();
  engine::WorldOptions wo;
  wo.seed = o.seed;
  wo.dataDir = o.dataDir.empty() ? MakeTempDataDir() : o.dataDir;
  engine::World world(wo);
  engine::LoadSettings();
  if (!engine::LoadScene(world, "Scenes/Game")) {
    std::cerr << "autoplay: the game scene could not be loaded\n";
    return 2;
  }
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  if (!game) {
    std::cerr << "autoplay: the game scene has no Game\n";
    return 2;
  }
  game->onStateChange.Add([&](Brannoc::Game::States s) {
    std::cout << "t=" << engine::Fixed(world.time(), 2) << " state=" << Brannoc::StateName(s) << "\n";
  });
  (void)levels;
  world.StepSeconds(maxSeconds < 5 ? maxSeconds : 5);
  world.Quit();
  return 0;
}

}  // namespace deadline
