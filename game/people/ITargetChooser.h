#pragma once
// ITargetChooser: what picks the next person to kill (the notebook). The player's body lights
// the person it looks at only while the chooser can take a new target, and a finger resting on
// the chooser's objects does not turn the view. Implemented by a component, found with
// GetComponent / FindObjectOfType like one.
namespace Brannoc {

class ITargetChooser {
 public:
  virtual ~ITargetChooser() = default;
  // True while a new target may be chosen.
  virtual bool CanSetNewInteraction() const = 0;
};

}  // namespace Brannoc
