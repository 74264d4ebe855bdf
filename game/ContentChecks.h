#pragma once
// Checks of the game's content beyond what the loader sees, run by `deadline validate`: the
// files the game reads by fixed path, the game order and the numbering of every mode's maps,
// and, on the game scene and on every map template instantiated in a throw-away world, the
// references a level needs, the cameras' fields of view, the animation events' methods and the
// people's names (game/checks/Checks.h has one function per check). Problems are reported as
// content errors.
#include <string>

#include "game/frame/StoreKeys.h"  // IsReservedStoreKey, which the checks apply

namespace Brannoc {

// Loads the game scene into a throw-away world and checks it; returns the number of problems.
int CheckGameContent();

}  // namespace Brannoc
