// The god game's pieces. Each problem below the game meets as a defined no-op at run time
// (logged once); here each is a content error naming the file, the object and the field.
#include "game/checks/GodPieces.h"

#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/minigames/god/DeathGod.h"
#include "game/minigames/god/Guy.h"
#include "game/notebook/Book.h"

namespace Brannoc::checks {

void CheckGodPieces(const std::string& file, engine::GameObject* root) {
  using GodGame::DeathGod;
  using GodGame::Guy;
  if (!root) return;
  const auto gods = root->GetComponentsInChildren<DeathGod>(true);
  const auto guys = root->GetComponentsInChildren<Guy>(true);
  // A tree with neither a death god nor a walker belongs to something else, so it must leave here
  // before the missing pieces below are reported against it.
  if (gods.empty() && guys.empty()) return;

  if (gods.empty()) engine::ContentErrors::Report(file, root->Path(), "DeathGod", "the god map has no death god");
  // Stays false when there are no walkers at all, so a map holding only a death god is also
  // reported as having no target.
  bool anyTarget = false;
  for (Guy* guy : guys) {
    anyTarget = anyTarget || guy->_isTarget;
    if (!guy->GetComponentInChildren<engine::Canvas>(true))
      engine::ContentErrors::Report(file, guy->gameObject()->Path(), "Guy._canvas",
                                    "the walker has no label canvas below it");
  }
  if (!anyTarget)
    engine::ContentErrors::Report(file, root->Path(), "Guy._isTarget",
                                  "no walker of the god map is a target: the level cannot be won");

  // Each death god is checked on its own, and one object can give several reports. With none in
  // the map the loop does nothing, as that was reported above.
  for (DeathGod* god : gods) {
    const std::string path = god->gameObject()->Path();
    if (god->_deaths.empty())
      engine::ContentErrors::Report(file, path, "DeathGod._deaths", "no deaths are listed: no walker can be killed");
    // The score starts at 1, so a win score of 1 is already met and reported, while 2 passes.
    if (god->_abWinScore <= 1)
      engine::ContentErrors::Report(
          file, path, "DeathGod._abWinScore",
          engine::Str(god->_abWinScore, " is not above the starting score 1: the level is won before play"));
    if (god->_winScore < 1)
      engine::ContentErrors::Report(file, path, "DeathGod._winScore",
                                    engine::Str(god->_winScore, " is below 1: the bar cannot be filled"));
    // The finite test comes with the sign test because an infinite duration is above 0 and would
    // otherwise pass. NaN, 0 and negative values are reported too.
    if (!(std::isfinite(god->_duration) && god->_duration > 0))
      engine::ContentErrors::Report(file, path, "DeathGod._duration",
                                    engine::Str(god->_duration, " is not a positive number of seconds"));
    if (!god->gameObject()->GetComponentInChildren<Book>(true))
      engine::ContentErrors::Report(file, path, "DeathGod._book", "no notebook (Book) below the death god");
  }
}

}  // namespace Brannoc::checks
