#pragma once
// IKillAction: a way to kill a person, offered on that person (CharacterInteraction::Actions).
// The modes that kill people implement it on a component; the person only links each action to
// itself at creation and shows or hides them together. A Ref<IKillAction> tests dead with the
// component that implements it.
#include <string>

namespace engine {
class GameObject;
}

namespace Brannoc {

class IKillAction {
 public:
  virtual ~IKillAction() = default;
  // Links the action to the person it kills (the person's object).
  virtual void Init(engine::GameObject* target) = 0;
  // Shows (true) or hides (false) the action's marker in the scene.
  virtual void Enable(bool enable) = 0;
  // The action's name as the notebook writes it.
  virtual const std::string& ActionName() const = 0;
};

}  // namespace Brannoc
