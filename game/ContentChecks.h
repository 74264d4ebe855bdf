#pragma once
// Checks of the game's content beyond what the loader sees: the game order (every mode has
// maps, names are unique and do not collide with the progress store's keys) and the services
// configuration asset. Problems are reported as content errors.
#include <string>

#include "game/frame/StoreKeys.h"  // IsReservedStoreKey, which the checks apply

namespace Brannoc {

// Loads the game scene into a throw-away world and checks it; returns the number of problems.
int CheckGameContent();

}  // namespace Brannoc
