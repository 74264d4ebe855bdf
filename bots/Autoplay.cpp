/*
 * Steps the world frame by frame until a condition holds or a time budget runs out, and plays one
 * level on top of that loop. PlayLevel passes through Home, the choice of pilot, the tap on play
 * and the play itself, and returns early with a reason when a stage fails. The menu pilot and the
 * mode's pilot act only through the world's shared InputScript, while progress is read back from
 * the game's state before each frame.
 */
#include "bots/Autoplay.h"

#include <algorithm>

#include "bots/MenuPilot.h"
#include "bots/Pilot.h"
#include "engine/input/InputScript.h"
#include "engine/sdk/Sdk.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/ResourcesManager.h"

namespace bots {

using Brannoc::BNBehaviour;
using Brannoc::Game;

std::string LevelResult::Line() const {
  std::string line = engine::Str("level=", level, " mode=", mode, " map=", map, " result=", result,
                                 " game_time=", engine::Fixed(gameTime, 1));
  if (result == "STUCK" && !reason.empty()) line += " reason=" + reason;
  return line;
}

Autoplay::Autoplay(engine::World& world, double maxSeconds) : world_(world), maxSeconds_(maxSeconds) {
  RegisterAllPilots();
}

bool Autoplay::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  // Both clocks count from this call, so each stage of PlayLevel has its own budget: 60 allows 60
  // s of game time or 240 s of unscaled time, whichever runs out first.
  double startScaled = world_.time(), startReal = world_.unscaledTime();
  while (!done()) {
    if (world_.IsQuitting()) return false;  // quit from onFrame (a quit signal): nothing more to play
    // game time bounds a level; real time bounds a frozen clock (an ad that never closes)
    if (world_.time() - startScaled > maxSeconds || world_.unscaledTime() - startReal > maxSeconds * 4) return false;
    world_.StepFrames(1);
    // Runs after the step, so the callback sees the finished frame; if it quits the world, the
    // next pass returns false unless done() already holds.
    if (onFrame) onFrame();
  }
  return true;
}

namespace {
Game::States state() { return BNBehaviour::GAME ? BNBehaviour::GAME->state() : Game::States::None; }

int mapIndex() {
  auto* rm = BNBehaviour::RESOURCESMANAGER.get();
  if (!rm || !rm->mapLast) return -1;
  const std::string& p = rm->mapLast->path;
  // The last "Map" is the one wanted, since the folder can contain the word too: "Maps/Word/Map12"
  // matches at 10, and the text from 13 on gives 12. A name without digits there makes stoi throw,
  // which yields -1.
  auto pos = p.rfind("Map");
  if (pos == std::string::npos) return -1;
  try {
    return std::stoi(p.substr(pos + 3));
  } catch (...) {
    return -1;
  }
}

const char* stateName() { return BNBehaviour::GAME ? Brannoc::StateName(state()) : "no Game"; }

// Why no map is on at Home, or "" when one is.
std::string noMapReason() {
  if (!BNBehaviour::GAME) return "the game scene has no Game";
  if (BNBehaviour::GAME->map) return "";
  auto* rm = BNBehaviour::RESOURCESMANAGER.get();
  if (!rm) return "no map loaded: the game scene has no level loader";
  Brannoc::SubgameConfig* entry = rm->CurrentEntry();
  if (!entry) return "no map loaded: the game order is empty";
  if (entry->CountTemplates() == 0)
    return engine::Str("no map loaded: mode \"", entry->name, "\" has no template \"", entry->loadPath, "Map0\"");
  if (rm->mapLast) return engine::Str("no map loaded: template \"", rm->mapLast->path, "\" has no Map on its root");
  return engine::Str("no map loaded: a template of mode \"", entry->name, "\" under \"", entry->loadPath,
                     "\" did not load (see the content errors)");
}
}  // namespace

LevelResult Autoplay::PlayLevel(double stopAfter) {
  LevelResult r;
  auto& script = world_.System<engine::InputScript>();
  MenuPilot menus;
  // Home first (after a win or loss the menu pilot taps next or retry).
  StepUntil(
      [&] {
        if (state() == Game::States::Home) return true;
        menus.Tick(script);
        return false;
      },
      60);
  // The state is tested instead of StepUntil's result, which covers a timeout and a quit alike.
  if (state() != Game::States::Home) {
    r.result = "STUCK";
    r.reason = engine::Str("the game did not reach Home (it stayed ", stateName(), ")");
    return r;
  }
  if (BNBehaviour::DATAMANAGER) r.level = BNBehaviour::DATAMANAGER->GetLevel();
  if (auto* rm = BNBehaviour::RESOURCESMANAGER.get())
    if (auto* e = rm->CurrentEntry()) r.mode = e->name;
  r.map = mapIndex();
  // Called before the map check, so a level that turns out STUCK for want of a map is announced
  // too; result is still empty here.
  if (onLevelStart) onLevelStart(r);
  r.reason = noMapReason();
  if (!r.reason.empty()) {
    r.result = "STUCK";
    return r;
  }
  std::unique_ptr<Pilot> pilot = MakePilot(r.mode);
  if (!pilot) {
    r.result = "STUCK";
    r.reason = "no pilot plays mode \"" + r.mode + "\"";
    return r;
  }
  // Tap play (the interstitial step may show an ad first; its close brings Playing).
  StepUntil(
      [&] {
        if (state() == Game::States::Playing) return true;
        menus.Tick(script);
        return false;
      },
      120);
  if (state() != Game::States::Playing) {
    r.result = "STUCK";
    r.reason = engine::Str("play did not start (the game stayed ", stateName(), ")");
    return r;
  }
  // Taken once Playing is reached, so gameTime leaves out the menus and any ad before play.
  double start = world_.time();
  pilot->Begin(world_);
  bool stopped = false;
  bool ended = StepUntil(
      [&] {
        Game::States s = state();
        if (s == Game::States::Win || s == Game::States::Lose) return true;
        // A win or loss seen in the same check takes precedence. With stopAfter 0 the level stops
        // before the pilot's first Tick; a negative value turns this off.
        if (stopAfter >= 0 && world_.time() - start >= stopAfter) {
          stopped = true;
          return true;
        }
        // Frames go on stepping while the pilot holds still, which lets an ad run out and close.
        if (s == Game::States::Playing && !engine::Sdk::Get().ads.IsShowingFullscreenAd()) pilot->Tick(world_, script);
        return false;
      },
      maxSeconds_);
  r.gameTime = world_.time() - start;
  // StepUntil returns true for this case as well, so it must be told apart before ended is read.
  // The level is still on, and the script keeps its queued input.
  if (stopped) {
    r.result = "RUNNING";
    return r;
  }
  if (!ended) {
    r.result = "STUCK";
    r.reason =
        world_.IsQuitting()
            ? engine::Str("mode ", r.mode, " map ", r.map, " stopped ", stateName(), " after ",
                          engine::Fixed(r.gameTime, 1), " s of game time: the run was asked to quit")
            : engine::Str("mode ", r.mode, " map ", r.map, " still ", stateName(), " after ",
                          engine::Fixed(r.gameTime, 1), " s of game time",
                          engine::Sdk::Get().ads.IsShowingFullscreenAd() ? " (a full-screen ad never closed)" : "");
  } else
    r.result = state() == Game::States::Win ? "WIN" : "LOSE";
  // Input left over from the pilot would otherwise play into the next menu and hold up MenuPilot,
  // which taps only when the script is idle.
  script.Clear();
  return r;
}

}  // namespace bots
