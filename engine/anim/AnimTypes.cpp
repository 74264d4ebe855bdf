/*
 * Sets up the controller loader, then describes Animator to the type registry under text names,
 * through which its fields and Rebind are reached.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ControllerLoader.h"
#include "engine/assets/Reflection.h"

namespace engine {

void RegisterAnimTypes() {
  RegisterControllerLoader();
  TypeRegistry::Instance()
      .Component<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("applyCurves", &Animator::applyCurves)
      .Method("Rebind", &Animator::Rebind);
}

}  // namespace engine
