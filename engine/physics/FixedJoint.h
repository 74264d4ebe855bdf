#pragma once
// FixedJoint: holds the two bodies in their rest pose relative to each other.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
 public:
  JointDesc Describe() const override {
    JointDesc d;
    d.kind = JointDesc::Kind::Fixed;
    d.anchor = anchor();
    d.axis = axis();
    d.enableCollision = enableCollision();
    return d;
  }
};

}  // namespace engine
