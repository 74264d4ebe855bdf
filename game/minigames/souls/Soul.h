#pragma once
// Soul: the projectile of the souls level; its object carries a physics body (on it or on a
// child). A demon that starts swallowing it marks it absorbed, so no other demon counts it.
// Souls that hit nothing stay in the level.
#include "game/frame/BNBehaviour.h"

namespace engine {
class Rigidbody;
}

namespace Brannoc::SoulsGame {

class Soul : public BNBehaviour {
 public:
  bool isAbsorbed() const { return _isAbsorbed; }
  void set_isAbsorbed(bool value) { _isAbsorbed = value; }

  // Destroys the soul's object.
  void Suck();
  // The physics body on the soul's object or among its children (nullptr when it has none).
  engine::Rigidbody* body() const;

 private:
  bool _isAbsorbed = false;
};

}  // namespace Brannoc::SoulsGame
