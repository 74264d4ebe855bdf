/*
 * Finds the launcher that demons and the menu later ask for, then polls the demons; one hungry
 * demon ends a pass. AreDemonsFed is invoked by name, so the string must follow a rename.
 */
#include "game/minigames/souls/MapSoulGame.h"

#include "game/frame/Game.h"
#include "game/minigames/souls/Demon.h"
#include "game/minigames/souls/MenuSoulGame.h"
#include "game/minigames/souls/SoulLauncher.h"

namespace Brannoc::SoulsGame {

void MapSoulGame::OnCreate() {
  Map::OnCreate();
  _soulLauncher.Reset(GetComponentInChildren<SoulLauncher>());
  InvokeRepeating("AreDemonsFed", 0, CHECK_PERIOD);
}

void MapSoulGame::AreDemonsFed() {
  for (Demon* d : gameObject()->GetComponentsInChildren<Demon>())
    if (!d->IsFed()) return;
  // Otherwise the win would be set again every 2 s.
  CancelInvoke();
  if (menuSoulGame) menuSoulGame->Hide();
  if (Game* g = game()) g->set_state(Game::States::Win);
}

}  // namespace Brannoc::SoulsGame
