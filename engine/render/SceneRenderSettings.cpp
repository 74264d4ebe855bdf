/*
 * Replaces the world's whole RenderEnvironment with this component's values; without a world, does
 * nothing.
 */
#include "engine/render/SceneRenderSettings.h"

namespace engine {

void SceneRenderSettings::Apply() {
  World* w = world();
  if (!w) return;
  static_cast<RenderEnvironment&>(RenderSettings::Of(*w)) = static_cast<const RenderEnvironment&>(*this);
}

}  // namespace engine
