// deadline play: a window when a display exists; otherwise headless autoplay, saying so.
#include <iostream>

#include "engine/app/window/Window.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "tools/deadline/Options.h"

namespace deadline {

int RunPlay(const CommonOptions& o, int levels, double maxSeconds) {
  if (!engine::app::HasDisplay()) {
    std::cout << "play: no display; the bots play " << levels << " levels headless instead\n";
    return RunAutoplay(o, levels, maxSeconds);
  }
  if (!ApplyCommon(o)) return 2;
  engine::WorldOptions wo;
  wo.seed = o.seed;
  wo.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  engine::World world(wo);
  if (!Brannoc::StartGame(world, o.sdk)) return 2;
  engine::app::WindowOptions w;
  if (!engine::app::RunWindow(world, w)) {
    std::cout << "play: no window could be opened; the bots play " << levels << " levels headless instead\n";
    world.Quit();
    return RunAutoplay(o, levels, maxSeconds);
  }
  return 0;
}

}  // namespace deadline
