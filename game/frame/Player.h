#pragma once
// Player: the player's input on notebook levels (registered as PLAYER): look-around by drags,
// tap to interact, off-screen target indicators. `killCount` counts the kills of the current
// level (raised by the notebook, reset by every map load).
#include <memory>

#include "engine/input/TapGesture.h"
#include "game/frame/Movable.h"

namespace Brannoc {

class Character;

class Player : public Movable {
 public:
  static constexpr float PAN_SENSITIVITY = 0.04f;
  static inline int killCount = 0;
  static inline std::shared_ptr<engine::TapGesture> tap;
  static inline bool addGesture = false;

  engine::Ref<engine::GameObject> rightTargetIndicator;
  engine::Ref<engine::GameObject> leftTargetIndicator;
  engine::Ref<Character> character;
  bool IsControllable = true;

  Character* _Character() const { return character.get(); }
  // Detaches this player's handler from the shared tap gesture.
  void ClearTap();
  void CheckTargets();

  void GesturePanDown() override;
  void GesturePanUp() override;
  void GesturePanDelta(float x, float y) override;
  using Movable::GesturePanDelta;
  using Movable::GesturePanDown;
  using Movable::GesturePanUp;

 protected:
  void OnStart() override;

 private:
  void OnTap(engine::TapGesture& t);
  void HideIndicators();
  bool _panDown = false;
  engine::ListenerId _tapListener = 0;
  bool _tapAttached = false;
};

}  // namespace Brannoc
