#pragma once
// CanvasGroup: settings for a whole subtree of a canvas. Its alpha multiplies the alpha of
// every graphic below it (groups nest by multiplying); interactable = false makes every
// selectable below it non-interactable; blocksRaycasts = false lets the pointer through every
// graphic below it. A disabled CanvasGroup component has no effect.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the alphas of the enabled groups on `object` and its ancestors.
  static float AlphaAt(const GameObject* object);
  static bool InteractableAt(const GameObject* object);
  static bool BlocksRaycastsAt(const GameObject* object);
};

}  // namespace engine
