/*
 * Copies the map's colours and fog distances into the current render settings once, at creation,
 * after the base class has done its own step.
 */
#include "game/minigames/runner/RunnerMap.h"

#include "engine/render/RenderSettings.h"

namespace Brannoc {

void RunnerMap::OnCreate() {
  Map::OnCreate();
  engine::RenderSettings* rs = engine::RenderSettings::Current();
  // Without current settings the scene's look stays as it was.
  if (!rs) return;
  rs->ambientSkyColor = _skyColor;
  rs->ambientEquatorColor = _equatorColor;
  rs->ambientGroundColor = _groundColor;
  rs->fogColor = _fogColor;
  rs->fogStartDistance = _startDistance;
  rs->fogEndDistance = _endDistance;
}

}  // namespace Brannoc
