#pragma once
// A death list longer than a page holds: a person of a map who offers more kill actions than
// the map's notebook has action buttons. The right page shows one button per action (laid out
// by BookActionGrid), so the extra actions could never be chosen. Reported against the map's
// file, naming the person and how many actions it offers and the page holds. A map without a
// notebook (another mode) has nothing to check.
#include <string>

namespace Brannoc {

class Map;

namespace checks {

void CheckDeathLists(const std::string& file, Map& map);

}  // namespace checks
}  // namespace Brannoc
