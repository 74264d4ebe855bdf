#pragma once
// Light: a light source on its object. Directional lights shine along the object's forward
// axis; point and spot lights sit at its position (spot lights also aim along forward).
// Disabled lights, and lights on inactive objects, light nothing.
// In content the type is written "lightType" ("type" names the component itself).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot: distance at which the light fades out
  float spotAngle = 30.0f;  // spot: full cone angle in degrees
  bool shadows = false;     // whether it casts shadows

  // Direction the light travels (the object's forward axis).
  Vector3 direction() const;

  // Every enabled light on an active object of the current world, in scene order.
  static std::vector<Light*> allLights();
};

}  // namespace engine
