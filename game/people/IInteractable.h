#pragma once
// IInteractable: something the player's view can rest on. The viewpoint calls OnEnter when the
// screen centre comes to rest on it and OnExit when it leaves (or when the target can no longer
// be chosen). Implemented by components, so a Ref<IInteractable> tests dead with its component.
namespace Brannoc {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
};

}  // namespace Brannoc
