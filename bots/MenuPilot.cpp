#include "bots/MenuPilot.h"

#include "bots/View.h"
#include "engine/sdk/Sdk.h"
#include "game/frame/Game.h"
#include "game/frame/Menus.h"

namespace bots {

bool MenuPilot::Tick(engine::InputScript& script) {
  if (!script.IsIdle()) return false;
  // A full-screen ad covers the game: a player waits until it closes (headless it closes by
  // itself after its length), and nothing under it can be tapped.
  if (engine::Sdk::Get().ads.IsShowingFullscreenAd()) return false;
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  if (!game) return false;
  engine::Button* target = nullptr;
  if (game->menuHome && game->menuHome->gameObject()->activeInHierarchy())
    target = game->menuHome->bPlay.get();
  else if (game->menuWin && game->menuWin->gameObject()->activeInHierarchy())
    target = game->menuWin->bNext.get();
  else if (game->menuLose && game->menuLose->gameObject()->activeInHierarchy())
    target = game->menuLose->bRetry.get();
  auto p = View::TapPoint(target);
  if (!p) return false;
  script.Tap(*p);
  script.WaitFrames(2);
  return true;
}

}  // namespace bots
