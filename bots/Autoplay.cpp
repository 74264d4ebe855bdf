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
  return engine::Str("level=", level, " mode=", mode, " map=", map, " result=", result,
                     " game_time=", engine::Fixed(gameTime, 1));
}

Autoplay::Autoplay(engine::World& world, double maxSeconds) : world_(world), maxSeconds_(maxSeconds) {
  RegisterAllPilots();
}

bool Autoplay::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  double startScaled = world_.time(), startReal = world_.unscaledTime();
  while (!done()) {
    // game time bounds a level; real time bounds a frozen clock (an ad that never closes)
    if (world_.time() - startScaled > maxSeconds || world_.unscaledTime() - startReal > maxSeconds * 4) return false;
    world_.StepFrames(1);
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
  auto pos = p.rfind("Map");
  if (pos == std::string::npos) return -1;
  try {
    return std::stoi(p.substr(pos + 3));
  } catch (...) {
    return -1;
  }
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
  if (state() != Game::States::Home) {
    r.result = "STUCK";
    return r;
  }
  if (BNBehaviour::DATAMANAGER) r.level = BNBehaviour::DATAMANAGER->GetLevel();
  if (auto* rm = BNBehaviour::RESOURCESMANAGER.get())
    if (auto* e = rm->CurrentEntry()) r.mode = e->name;
  r.map = mapIndex();
  if (onLevelStart) onLevelStart(r);
  std::unique_ptr<Pilot> pilot = MakePilot(r.mode);
  if (!pilot) engine::Log::Warning("autoplay: no pilot plays mode \"" + r.mode + "\"");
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
    return r;
  }
  double start = world_.time();
  if (pilot) pilot->Begin(world_);
  bool stopped = false;
  bool ended = StepUntil(
      [&] {
        Game::States s = state();
        if (s == Game::States::Win || s == Game::States::Lose) return true;
        if (stopAfter >= 0 && world_.time() - start >= stopAfter) {
          stopped = true;
          return true;
        }
        if (pilot && s == Game::States::Playing && !engine::Sdk::Get().ads.IsShowingFullscreenAd())
          pilot->Tick(world_, script);
        return false;
      },
      maxSeconds_);
  r.gameTime = world_.time() - start;
  if (stopped) {
    r.result = "RUNNING";
    return r;
  }
  if (!ended)
    r.result = "STUCK";
  else
    r.result = state() == Game::States::Win ? "WIN" : "LOSE";
  script.Clear();
  return r;
}

}  // namespace bots
