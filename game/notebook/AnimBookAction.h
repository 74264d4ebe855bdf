#pragma once
// AnimBookAction: the target's own animation kills it (a heart attack, a strangling).
// - Start: `_animator` := the animator on the target's own object, if any.
// - Action(): base part; sets `animTrigger`; with `_useRagdoll` the ragdoll goes on
//   `_ragdollDelay` s later and freezes 2 s after that; the target is marked dead at once.
#include "game/notebook/BookAction.h"

namespace engine {
class Animator;
}

namespace Brannoc {

class AnimBookAction : public BookAction {
 public:
  std::string animTrigger;
  bool _useRagdoll = false;
  float _ragdollDelay = 1;

  void Action() override;
  engine::Animator* animator() const { return _animator.get(); }

 protected:
  void OnStart() override;

 private:
  engine::Ref<engine::Animator> _animator;
};

}  // namespace Brannoc
