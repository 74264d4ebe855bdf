/*
 * Plays a game that something else steps, deciding on each Tick from the current state whether the
 * mode's pilot or the menu pilot may queue input. A pilot lives from the first Tick that sees
 * Playing to the first that sees another state.
 */
#include "bots/LivePilot.h"

#include "bots/MenuPilot.h"
#include "engine/input/InputScript.h"
#include "engine/sdk/Sdk.h"
#include "game/frame/Game.h"
#include "game/frame/ResourcesManager.h"

namespace bots {

using Brannoc::BNBehaviour;
using Brannoc::Game;

LivePilot::LivePilot(engine::World& world) : world_(world) { RegisterAllPilots(); }

LivePilot::~LivePilot() = default;

void LivePilot::Tick() {
  Game* game = BNBehaviour::GAME.get();
  if (!game) return;
  auto& script = world_.System<engine::InputScript>();
  const Game::States s = game->state();
  if (s == Game::States::Playing) {
    if (!playing_) {  // a level has just begun
      playing_ = true;
      mode_.clear();
      if (auto* rm = BNBehaviour::RESOURCESMANAGER.get())
        if (auto* e = rm->CurrentEntry()) mode_ = e->name;
      pilot_ = MakePilot(mode_);
      if (pilot_) pilot_->Begin(world_);
    }
    if (pilot_ && !engine::Sdk::Get().ads.IsShowingFullscreenAd()) pilot_->Tick(world_, script);
    return;
  }
  if (playing_) {  // the level ended: what the pilot queued is no longer wanted
    playing_ = false;
    pilot_.reset();
    script.Clear();
    // Drops a Continue() made during play, so only one made after this point leaves the menu.
    continueAsked_ = false;
  }
  if (s == Game::States::Win || s == Game::States::Lose) {
    // The request stays pending until a tap is really queued, as MenuPilot declines while the
    // script is busy or an ad is showing.
    if (continueAsked_ && MenuPilot().Tick(script)) continueAsked_ = false;
    return;
  }
  MenuPilot().Tick(script);  // Home: play
}

}  // namespace bots
