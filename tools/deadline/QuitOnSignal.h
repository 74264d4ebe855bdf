#pragma once
// The headless front ends' side of the quit signals (engine/app/QuitSignal.h): after every frame
// the bots play, a received SIGTERM or SIGINT quits the world, which saves the progress and ends
// the level being played.
#include <string>

namespace engine {
class World;
}
namespace bots {
class Autoplay;
}

namespace deadline {

// Chains onto play.onFrame (keeping a callback already set there, such as the narrator's).
void QuitOnSignal(engine::World& world, bots::Autoplay& play);
// "SIGTERM", "SIGINT", or "signal N".
std::string SignalName(int signal);

}  // namespace deadline
