/*
 * Finds the current world's settings, if there is a current world, and picks its main light: an
 * active sun first, otherwise the first enabled directional light.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings::RenderSettings(World& world) : world_(&world) {}

RenderSettings* RenderSettings::Current() {
  World* w = World::Current();
  return w ? &Of(*w) : nullptr;
}

Light* RenderSettings::SunOrFirstDirectional() const {
  if (Light* s = sun.get())
    if (s->isActiveAndEnabled()) return s;
  for (Light* l : world_->FindObjectsOfType<Light>())
    if (l->enabled() && l->type == LightType::Directional) return l;
  return nullptr;
}

}  // namespace engine
