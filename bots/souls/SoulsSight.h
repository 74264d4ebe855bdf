#pragma once
// What the souls pilot sees from the launcher: the demons (where they stand, whether the view to
// them is clear, what their hunger bars show), the switches and buttons (where they are, whether
// a button has changed its colour), the souls in the level, and which of the
// two side indicators is lit. Everything is read as it is drawn: positions projected through the
// main camera, lines of sight against the colliders in the way, bar fills and shown images.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace bots::souls {

struct DemonView {
  engine::Ref<engine::GameObject> object;
  engine::Vector3 aim;       // the middle of its catch volume (its centre without one)
  float hunger = 1;          // what its bar shows: 1 full hunger, 0 fed
  bool fed = false;          // its bar shows the fed mark (or is empty)
  bool onScreen = false;     // in front of the camera and inside the screen
  bool clear = false;        // on screen, and nothing but demons and souls stands in the way
  bool seenBlocked = false;  // last seen on screen with something in the way
  float distance = 0;        // from the camera
  float closing = 0;         // how fast it has been seen to come nearer (units/s)
  float lastDistance = -1;
  double lastSeen = -1;
};

struct SwitchView {
  engine::Ref<engine::GameObject> object;
  engine::Vector3 aim;  // the middle of its collider
  float reach = 0.5f;   // a soul this near its middle has reached it
  bool onScreen = false;
  bool clear = false;
  bool spent = false;                   // tried long enough, or pressed
  bool pressed = false;                 // its colour changed
  float aimedFor = 0;                   // seconds the view has been held on it
  std::optional<engine::Color> colour;  // its colour when first seen
};

class SoulsSight {
 public:
  // Finds the demons and the switches of the current map.
  void Begin(engine::World& world);
  // Looks again: positions, views, bars, colours, souls, indicators.
  void Look(engine::World& world);

  std::vector<DemonView>& demons() { return demons_; }
  std::vector<SwitchView>& switches() { return switches_; }
  // -1 the left indicator is lit, +1 the right one, 0 neither.
  int indicator() const { return indicator_; }
  // The souls in the level now.
  const std::vector<engine::Ref<engine::GameObject>>& souls() const { return souls_; }
  // Whether the straight view from the camera to `point` is free of everything but demons and
  // souls (and the launcher itself).
  static bool ClearView(const engine::Vector3& point, const engine::GameObject* target);

 private:
  std::vector<DemonView> demons_;
  std::vector<SwitchView> switches_;
  engine::Ref<engine::GameObject> left_, right_;
  int indicator_ = 0;
  std::vector<engine::Ref<engine::GameObject>> souls_;
};

}  // namespace bots::souls
