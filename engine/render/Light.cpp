/*
 * Reads a light's direction from its transform, or world forward without one, and searches the
 * current world for enabled lights per call.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Vector3 Light::direction() const { return transform() ? transform()->forward() : Vector3::Forward(); }

std::vector<Light*> Light::allLights() {
  std::vector<Light*> out;
  World* w = World::Current();
  if (!w) return out;
  for (Light* l : w->FindObjectsOfType<Light>())
    if (l->enabled()) out.push_back(l);
  return out;
}

}  // namespace engine
