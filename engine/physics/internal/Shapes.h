#pragma once
// Bullet shapes for collider descriptions, and the mass properties of a set of shapes.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine::physics_internal {

// A Bullet shape centred on the shape's own origin (the description's centre is not applied).
std::unique_ptr<btCollisionShape> CreateShape(const ShapeDesc& d);
float ShapeVolume(const ShapeDesc& d);

struct MassPart {
  const btCollisionShape* shape;
  btTransform local;  // in the body object's frame
  float volume;
};

struct MassFrame {
  btTransform frame = btTransform::getIdentity();  // centre of mass and principal axes
  btVector3 inertia{1, 1, 1};                      // principal moments
};

struct MassOverrides {
  std::optional<btVector3> centerOfMass;
  std::optional<btVector3> inertia;
  std::optional<btQuaternion> rotation;
};

// Mass spread over the parts by volume. With one part, the frame is the part's own pose (so a
// single collider needs no compound offset); with none, the object's frame and the inertia of
// a unit cube.
MassFrame ComputeMassFrame(const std::vector<MassPart>& parts, float mass, const MassOverrides& o);

}  // namespace engine::physics_internal
