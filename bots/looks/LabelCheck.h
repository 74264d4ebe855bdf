#pragma once
// LabelCheck: the name labels of a level as it starts (the view still at its start pose).
//
// For every living person with a shown label canvas:
// - in view: the label's centre projects inside the screen, in front of the camera, now or at
//   one of the yaws of a full turn of the view in kTurnStep steps (the camera turned about the
//   vertical at its start pitch, never moved; restored afterwards);
// - reads left to right: at the first yaw that sees it, a step along the label's +x moves its
//   projection to screen +x (a mirrored label fails);
// - not hidden: the segment from the camera to the label's centre crosses no prop of the map:
//   no collider hit by a ray cast (triggers ignored) and no drawn mesh's bounds (in its own
//   space), the people themselves, the notebook and a mesh the camera sits in excluded.
// Each failure is one Finding naming the map, the person and what was wrong.
#include <string>

#include "bots/looks/Finding.h"
#include "engine/core/World.h"

namespace bots::looks {

constexpr float kTurnStep = 10.0f;  // degrees between the looks of the turn

void CheckLabels(engine::World& world, const std::string& shape, const std::string& map, Findings& out);

}  // namespace bots::looks
