// deadline shot: the bots play up to level N and into it for SECONDS of game time, headless;
// then one frame is drawn offscreen and written as a PNG. With an after-end time instead, the
// bots play level N to its end and the picture shows its menu (win or lose) that much later. When the play does not get
// there (an earlier level lost or stuck, the level over before SECONDS, the game held at a menu or behind the
// no-connection screen), nothing is written and the exit status is 1, with one line saying why. SIGTERM or SIGINT stops
// it with nothing written and the exit status 128 + the signal (engine/app/QuitSignal.h).
//
// The game's screen takes the picture's shape before the game starts (engine/app/Shot.h): a
// W x H picture shows a round(2688 * W / H) x 2688 screen scaled down, edge to edge. A shape
// outside 9:21..3:4 shows the nearest allowed one with bars, and says so in one line.
//
// With a pose, level N is not played: after the levels before it the picture shows the home menu
// with a services panel open ("settings"; "consent1".."consent3", a page of the consent popup
// over the settings panel; "offline", the no-connection screen), a second after it opened.
#include "engine/app/Shot.h"

#include <iostream>

#include "bots/Autoplay.h"
#include "engine/app/QuitSignal.h"
#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "game/frame/Game.h"
#include "game/services/BNManager.h"
#include "game/services/GdprManager.h"
#include "game/services/SettingManager.h"
#include "tools/deadline/Options.h"
#include "tools/deadline/QuitOnSignal.h"

namespace deadline {

namespace {
// Where the game stands, for a play that got stuck.
std::string Standing() {
  auto* game = Brannoc::BNBehaviour::GAME.get();
  std::string s = engine::Str("the game stayed at ", game ? Brannoc::StateName(game->state()) : "no Game");
  if (!engine::Sdk::Get().network.IsReachable()) s += ", offline behind the no-connection screen";
  return s;
}

// Opens the panel of `pose` over the home menu; false when the game has no such panel.
bool Pose(const std::string& pose) {
  auto* root = Brannoc::Quillkit::BNManager::instance.get();
  if (pose == "offline") {
    engine::Sdk::Get().network.SetOffline(true);
    return true;
  }
  Brannoc::Quillkit::SettingManager* settings = root ? root->settingManager() : nullptr;
  if (!settings) return false;
  settings->Show();
  if (pose == "settings") return true;
  Brannoc::Quillkit::GdprManager* consent = root->gdprManager();
  if (!consent) return false;
  consent->Show({});
  consent->ShowStep(pose.back() - '0');
  return true;
}
}  // namespace

const std::vector<std::string>& ShotPoses() {
  static const std::vector<std::string> poses{"settings", "consent1", "consent2", "consent3", "offline"};
  return poses;
}

int RunShot(const CommonOptions& o, int level, double at, const std::string& out, int width, int height,
            double afterEnd, const std::string& pose) {
  engine::app::InstallQuitSignals();
  if (!ApplyCommon(o)) return 2;
  if (!engine::app::UseShotScreen(width, height))
    std::cerr << "shot: " << width << " x " << height
              << " is outside the portrait shapes 9:21 to 3:4; the picture shows a " << engine::Screen::width() << " x "
              << engine::Screen::height() << " screen with bars\n";
  engine::WorldOptions wo;
  wo.seed = o.seed;
  wo.dataDir = o.dataDir.empty() ? MakeTempDataDir() : o.dataDir;
  engine::World world(wo);
  if (!StartGameIn(world, o)) return 2;
  std::string why;
  auto target = engine::app::OffscreenTarget::Create(width, height, &why);
  if (!target) {
    std::cerr << "shot: cannot draw offscreen: " << why << "\n";
    return 2;
  }
  bots::Autoplay play(world, 600);
  QuitOnSignal(world, play);
  auto stopped = [] {
    if (engine::app::QuitSignal() == 0) return false;
    std::cerr << "shot: stopped by " << SignalName(engine::app::QuitSignal()) << "; nothing written\n";
    return true;
  };
  for (int l = 1; l < level; ++l) {
    bots::LevelResult r = play.PlayLevel();
    if (stopped()) return engine::app::QuitExitCode();
    if (r.result == "STUCK") {
      std::cerr << "shot: level " << l << " of " << level << " did not finish: " << Standing() << "\n";
      return 1;
    }
    if (r.result != "WIN") {
      std::cerr << "shot: level " << r.level << " ended " << r.result << " before level " << level << "\n";
      return 1;
    }
  }
  if (!pose.empty()) {
    world.StepSeconds(0.5);
    auto* home = Brannoc::BNBehaviour::GAME.get();
    if (!home || home->state() != Brannoc::Game::States::Home || !Pose(pose)) {
      std::cerr << "shot: the " << pose << " pose needs the home menu and its panel: " << Standing() << "\n";
      return 1;
    }
    world.StepSeconds(1);
    if (stopped()) return engine::app::QuitExitCode();
    if (!target->Render(world) || !target->SavePng(out)) {
      std::cerr << "shot: drawing or writing " << out << " failed\n";
      return 1;
    }
    std::cout << "shot: " << out << " (" << width << "x" << height << ") level " << level << " home, " << pose << "\n";
    world.Quit();
    return 0;
  }
  bool toTheEnd = afterEnd >= 0;
  bots::LevelResult r = play.PlayLevel(toTheEnd ? -1 : at);
  if (stopped()) return engine::app::QuitExitCode();
  if (r.result == "STUCK") {
    if (toTheEnd)
      std::cerr << "shot: level " << level << " did not finish: " << Standing() << "\n";
    else
      std::cerr << "shot: level " << level << " was not played " << engine::Fixed(at, 1) << " s in: " << Standing()
                << "\n";
    return 1;
  }
  if (r.level != level) {
    std::cerr << "shot: the play reached level " << r.level << ", not " << level
              << " (the data folder holds progress of an earlier run)\n";
    return 1;
  }
  if (toTheEnd) {
    // The level is over and its menu comes up: the picture is taken afterEnd seconds later.
    world.StepSeconds(afterEnd);
    if (stopped()) return engine::app::QuitExitCode();
  } else if (r.result != "RUNNING") {
    std::cerr << "shot: level " << r.level << " ended " << r.result << " after " << engine::Fixed(r.gameTime, 1)
              << " s of play, before " << engine::Fixed(at, 1) << " s; nothing written\n";
    return 1;
  }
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
