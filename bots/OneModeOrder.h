#pragma once
// For the tests and benchmarks of one mode: replaces the started game's order with that mode
// alone (its maps counted from `loadPath`) and stores level 1, so the next level is the mode's
// first. The entry is a new object of `world`; which map comes next is the mode's stored index.
#include <string>

#include "engine/core/World.h"
#include "game/frame/ResourcesManager.h"

namespace bots {

Brannoc::SubgameConfig* UseOneModeOrder(engine::World& world, const std::string& name, const std::string& loadPath);

}  // namespace bots
