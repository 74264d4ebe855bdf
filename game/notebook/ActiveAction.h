#pragma once
// ActiveAction: a hidden object is shown and kills the target at once (useInstantKill) or when
// it touches the target (useRagdoll): a piano appearing above a head, say.
// - Start: hides objectToActivate and listens to its contacts (ObjectCollision).
// - Action(): base part, the sound, shows objectToActivate, kills at once when useInstantKill.
// - Every contact of objectToActivate with the target's own object kills again when useRagdoll.
// Without objectToActivate the action logs and only kills at once (when useInstantKill).
#include "game/notebook/BookAction.h"

namespace Brannoc {

class ActiveAction : public BookAction {
 public:
  engine::Ref<engine::GameObject> objectToActivate;
  bool useRagdoll = true;
  bool useInstantKill = true;

  void Action() override;

 protected:
  void OnStart() override;
};

}  // namespace Brannoc
