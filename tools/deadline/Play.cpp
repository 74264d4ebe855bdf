// deadline play: a window when a display exists (opened at the --shape, when given); otherwise
// the bots play headless, at the --shape, and the play is told level by level. SIGTERM or SIGINT closes the window (or
// stops the headless play) cleanly, saving the progress; the exit status is then 128 + the signal
// (engine/app/QuitSignal.h).
#include <iostream>

#include "engine/app/QuitSignal.h"
#include "engine/app/window/Window.h"
#include "engine/core/World.h"
#include "tools/deadline/Options.h"

namespace deadline {

namespace {
int PlayHeadless(const CommonOptions& o, int levels, double maxSeconds, const char* why) {
  std::cout << "play: " << why << "; the bots play " << levels << " level" << (levels == 1 ? "" : "s")
            << " headless and tell what they do (--levels N for more)\n\n";
  return RunAutoplay(o, levels, maxSeconds, true);
}
}  // namespace

int RunPlay(const CommonOptions& o, int levels, double maxSeconds) {
  engine::app::InstallQuitSignals();
  if (!engine::app::HasDisplay()) return PlayHeadless(o, levels, maxSeconds, "no display");
  if (!ApplyCommon(o)) return 2;
  engine::WorldOptions wo;
  wo.seed = o.seed;
  wo.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  engine::World world(wo);
  if (!StartGameIn(world, o)) return 2;
  engine::app::WindowOptions w;
  if (o.shapeWidth > 0 && o.shapeHeight > 0) {  // the window opens at that shape and follows its framebuffer
    w.shapeWidth = o.shapeWidth;
    w.shapeHeight = o.shapeHeight;
  }
  if (!engine::app::RunWindow(world, w)) {
    world.Quit();
    return PlayHeadless(o, levels, maxSeconds, "no window could be opened");
  }
  return engine::app::QuitExitCode();  // 0 after the window was closed
}

}  // namespace deadline
