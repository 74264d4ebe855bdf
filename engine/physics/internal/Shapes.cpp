/*
 * Turns collider descriptions into Bullet shapes and works out the centre of mass, principal axes
 * and moments of a set of placed shapes. ComputeMassFrame takes each part's inertia from its shape
 * and its weight from the volume given with it.
 */
#include "engine/physics/internal/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::physics_internal {

namespace {
// Floor for sizes, so a zero extent or radius still gives a usable shape.
constexpr float kMinSize = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> CreateShape(const ShapeDesc& d) {
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      btVector3 half(std::max(d.halfExtents.x, kMinSize), std::max(d.halfExtents.y, kMinSize),
                     std::max(d.halfExtents.z, kMinSize));
      auto box = std::make_unique<btBoxShape>(half);
      // The margin lies inside the box; keep it well below the smallest half extent.
      float smallest = std::min({half.x(), half.y(), half.z()});
      // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 up the default holds.
      box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
      return box;
    }
    case ShapeDesc::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(d.radius, kMinSize));
    case ShapeDesc::Kind::Capsule: {
      float r = std::max(d.radius, kMinSize);
      // Bullet's capsule height leaves out the caps: height 2 and radius 0.5 give 1. A height
      // below the diameter gives 0, which is a sphere.
      float cylinder = std::max(0.0f, d.height - 2 * r);
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(kMinSize);
}

// Uses the sizes as described, without CreateShape's floor, so a flat box has volume 0.
float ShapeVolume(const ShapeDesc& d) {
  switch (d.kind) {
    case ShapeDesc::Kind::Box:
      return 8 * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
    case ShapeDesc::Kind::Sphere:
      return 4.0f / 3.0f * Mathf::PI * d.radius * d.radius * d.radius;
    case ShapeDesc::Kind::Capsule: {
      float r = d.radius;
      float cylinder = std::max(0.0f, d.height - 2 * r);
      return Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
    }
  }
  return 0;
}

MassFrame ComputeMassFrame(const std::vector<MassPart>& parts, float mass, const MassOverrides& o) {
  MassFrame out;
  if (parts.empty()) {
    out.inertia = btVector3(mass / 6, mass / 6, mass / 6);
  } else if (parts.size() == 1) {
    out.frame = parts[0].local;
    parts[0].shape->calculateLocalInertia(mass, out.inertia);
  } else {
    float total = 0;
    for (const MassPart& p : parts) total += p.volume;
    // Volumes 1 and 3 with mass 8 get 2 and 6. If the volumes sum to 0, the parts share the mass
    // equally.
    auto share = [&](const MassPart& p) {
      return total > 0 ? mass * p.volume / total : mass / static_cast<float>(parts.size());
    };
    btVector3 com(0, 0, 0);
    for (const MassPart& p : parts) com += p.local.getOrigin() * share(p);
    // The shares add up to mass, so this gives the weighted mean; mass must not be 0.
    com /= mass;
    // Sum each part's tensor, turned into the object's axes and moved to the centre of mass.
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const MassPart& p : parts) {
      float m = share(p);
      btVector3 i;
      p.shape->calculateLocalInertia(m, i);
      const btMatrix3x3& r = p.local.getBasis();
      btMatrix3x3 diag(i.x(), 0, 0, 0, i.y(), 0, 0, 0, i.z());
      tensor += r * diag * r.transpose();
      btVector3 d = p.local.getOrigin() - com;
      float d2 = d.length2();
      // Parallel axis theorem: m (|d|^2 I - d d^T) is added for a part whose centre lies d away.
      btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d2 - d.y() * d.y(),
                        -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
      tensor += shift * m;
    }
    btMatrix3x3 rot;
    rot.setIdentity();
    // Works in place: the tensor ends up diagonal and rot receives the principal axes, so the
    // moments are read only afterwards.
    tensor.diagonalize(rot, 1e-6f, 32);
    out.frame = btTransform(rot, com);
    out.inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
  }
  // Overrides go last and each replaces one value alone; a new centre does not change the inertia.
  if (o.centerOfMass) out.frame.setOrigin(*o.centerOfMass);
  if (o.rotation) out.frame.setRotation(*o.rotation);
  if (o.inertia) out.inertia = *o.inertia;
  return out;
}

}  // namespace engine::physics_internal
