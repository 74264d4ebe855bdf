/*
 * Compares the number of actions each person of a map offers with the number of button entries in
 * the map's notebook, and reports those who offer more.
 */
#include "game/checks/DeathLists.h"

#include "engine/assets/ContentError.h"
#include "engine/core/GameObject.h"
#include "game/frame/Map.h"
#include "game/notebook/Book.h"
#include "game/people/CharacterInteraction.h"

namespace Brannoc::checks {

void CheckDeathLists(const std::string& file, Map& map) {
  Book* book = map.gameObject()->GetComponentInChildren<Book>(true);
  if (!book) return;
  size_t holds = book->_actionButtons.size();
  // Only people listed in the map's Characters are looked at; empty entries are skipped.
  for (const auto& ref : map.Characters) {
    CharacterInteraction* person = ref.get();
    if (!person) continue;
    size_t offers = person->Actions().size();
    // Equal counts fit: with 6 buttons, 6 actions pass and 7 are reported.
    if (offers <= holds) continue;
    engine::ContentErrors::Report(file, person->gameObject()->Path(), "CharacterInteraction._actions",
                                  "\"" + person->Name() + "\" offers " + std::to_string(offers) +
                                      " actions but the notebook's page holds " + std::to_string(holds) +
                                      " action buttons: the extra ones could never be chosen");
  }
}

}  // namespace Brannoc::checks
