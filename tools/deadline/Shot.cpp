// deadline shot: the bots play up to level N and into it for SECONDS of game time, headless;
// then one frame is drawn offscreen and written as a PNG.
#include <iostream>

#include "bots/Autoplay.h"
#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/frame/Game.h"
#include "tools/deadline/Options.h"

namespace deadline {

int RunShot(const CommonOptions& o, int level, double at, const std::string& out, int width, int height) {
  if (!ApplyCommon(o)) return 2;
  engine::WorldOptions wo;
  wo.seed = o.seed;
  wo.dataDir = o.dataDir.empty() ? MakeTempDataDir() : o.dataDir;
  engine::World world(wo);
  if (!Brannoc::StartGame(world, o.sdk)) return 2;
  std::string why;
  auto target = engine::app::OffscreenTarget::Create(width, height, &why);
  if (!target) {
    std::cerr << "shot: cannot draw offscreen: " << why << "\n";
    return 2;
  }
  bots::Autoplay play(world, 600);
  for (int l = 1; l < level; ++l) {
    bots::LevelResult r = play.PlayLevel();
    if (r.result != "WIN") {
      std::cerr << "shot: level " << r.level << " ended " << r.result << " before level " << level << "\n";
      return 1;
    }
  }
  bots::LevelResult r = play.PlayLevel(at);
  if (!target->Render(world) || !target->SavePng(out)) {
    std::cerr << "shot: drawing or writing " << out << " failed\n";
    return 1;
  }
  auto* game = Brannoc::BNBehaviour::GAME.get();
  std::cout << "shot: " << out << " (" << width << "x" << height << ") " << r.Line()
            << " state=" << (game ? Brannoc::StateName(game->state()) : "none") << "\n";
  world.Quit();
  return 0;
}

}  // namespace deadline
