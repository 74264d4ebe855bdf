// deadline autoplay: loads the game scene headless and lets the bots play N consecutive levels
// through input events, printing one line per level (or, narrated, what happens in each level)
// and a summary. SIGTERM or SIGINT stops it between two frames: the level in progress is dropped,
// the world quits (saving the progress) and the exit status is 128 + the signal (QuitSignal.h).
#include "bots/Autoplay.h"

#include <iostream>
#include <memory>

#include "bots/Narrator.h"
#include "engine/app/QuitSignal.h"
#include "engine/core/World.h"
#include "game/frame/BNBehaviour.h"
#include "tools/deadline/Options.h"
#include "tools/deadline/QuitOnSignal.h"

namespace deadline {

int RunAutoplay(const CommonOptions& o, int levels, double maxSeconds, bool narrate) {
  engine::app::InstallQuitSignals();
  if (!ApplyCommon(o)) return 2;
  ApplyShape(o, "autoplay");
  engine::WorldOptions wo;
  wo.seed = o.seed;
  wo.dataDir = o.dataDir.empty() ? MakeTempDataDir() : o.dataDir;
  engine::World world(wo);
  if (!StartGameIn(world, o)) {
    std::cerr << "autoplay: the game scene could not be loaded\n";
    return 2;
  }
  if (!Brannoc::BNBehaviour::GAME) {
    std::cerr << "autoplay: the game scene has no Game\n";
    return 2;
  }
  bots::Autoplay play(world, maxSeconds);
  std::unique_ptr<bots::Narrator> narrator;
  if (narrate) {
    narrator = std::make_unique<bots::Narrator>(world, [](const std::string& line) { std::cout << line << "\n"; });
    narrator->Attach(play);
  }
  QuitOnSignal(world, play);
  int wins = 0, losses = 0, stuck = 0, played = 0;
  for (int i = 0; i < levels; ++i) {
    bots::LevelResult r = play.PlayLevel();
    if (engine::app::QuitSignal() != 0) break;  // the level in progress is not reported
    ++played;
    if (narrator)
      narrator->LevelEnded(r);
    else
      std::cout << r.Line() << std::endl;
    if (r.result == "WIN")
      ++wins;
    else if (r.result == "LOSE")
      ++losses;
    else {
      ++stuck;
      break;  // the game is not at a point where the next level can start
    }
  }
  narrator.reset();
  if (engine::app::QuitSignal() != 0)
    std::cout << (narrate ? "\n" : "") << "autoplay: stopped by " << SignalName(engine::app::QuitSignal())
              << "; the progress so far is saved" << std::endl;
  std::cout << (narrate ? "\n" : "") << "summary: levels=" << played << " wins=" << wins << " losses=" << losses
            << " stuck=" << stuck << std::endl;
  world.Quit();
  if (engine::app::QuitSignal() != 0) return engine::app::QuitExitCode();
  return stuck > 0 ? 1 : 0;
}

}  // namespace deadline
