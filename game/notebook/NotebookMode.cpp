// The notebook mode's entry point: registers the notebook, its keyboard and its kill actions.
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "game/notebook/ActiveAction.h"
#include "game/notebook/AnimBookAction.h"
#include "game/notebook/AttackTarget.h"
#include "game/notebook/BookAction.h"
#include "game/notebook/CollisionAction.h"
#include "game/notebook/DrinkAction.h"
#include "game/notebook/FollowTargetCollisionAction.h"
#include "game/notebook/NotebookTypes.h"
#include "game/notebook/VehicleAction.h"

// A scene event is authored as its list of calls: "_onAct": [{"target": {...}, "method": "M"}].
// It is read in place (not through a temporary), so the calls' references resolve into the
// component itself once the whole tree exists.
namespace engine {
// Makes a SceneEvent look like a plain list of calls to the reflection system. Reading and writing
// both hand `calls` to the vector's own traits, so the format of an entry comes from the SceneCall
// record registered below. Listeners added from code are neither read nor written.
template <>
struct FieldTraits<Brannoc::SceneEvent> {
  static const char* Name() { return "scene event"; }
  static bool Read(Brannoc::SceneEvent& out, const Json& v, ReadContext& ctx) {
    return FieldTraits<std::vector<Brannoc::SceneCall>>::Read(out.calls, v, ctx);
  }
  static Json Write(const Brannoc::SceneEvent& e, WriteContext& ctx) {
    return FieldTraits<std::vector<Brannoc::SceneCall>>::Write(e.calls, ctx);
  }
};
}  // namespace engine

namespace Brannoc {

namespace {

// Ties the names used in content to the members of each kill action. The strings are the lookup
// keys, so renaming a C++ member is harmless while its string stays, but changing a string breaks
// content that uses it.
void RegisterActions(engine::TypeRegistry& reg) {
  reg.Record<SceneCall>("SceneCall").Field("target", &SceneCall::target).Field("method", &SceneCall::method);
  // Action is registered here on the base type only. It is virtual, so a call through this member
  // pointer runs the override of the actual component.
  reg.Component<BookAction>("BookAction")
      .Field("actionName", &BookAction::actionName)
      .Field("_fx", &BookAction::_fx)
      .Field("_fxDelay", &BookAction::_fxDelay)
      .Field("_onAct", &BookAction::_onAct)
      .Field("_isReward", &BookAction::_isReward)
      .Field("_icon", &BookAction::_icon)
      .Field("soundName", &BookAction::soundName)
      .Method("Action", &BookAction::Action);
  // Base names the parent type, so the derived actions list just the fields they add.
  reg.Component<ActiveAction>("ActiveAction")
      .Base<BookAction>()
      .Field("objectToActivate", &ActiveAction::objectToActivate)
      .Field("useRagdoll", &ActiveAction::useRagdoll)
      .Field("useInstantKill", &ActiveAction::useInstantKill);
  reg.Component<AnimBookAction>("AnimBookAction")
      .Base<BookAction>()
      .Field("animTrigger", &AnimBookAction::animTrigger)
      .Field("_useRagdoll", &AnimBookAction::_useRagdoll)
      .Field("_ragdollDelay", &AnimBookAction::_ragdollDelay);
  reg.Component<AttackTarget>("AttackTarget")
      .Base<BookAction>()
      .Field("_enemy", &AttackTarget::_enemy)
      .Field("_fxShoot", &AttackTarget::_fxShoot);
  reg.Component<CollisionAction>("CollisionAction")
      .Base<BookAction>()
      .Field("objectCheckCollision", &CollisionAction::objectCheckCollision)
      .Field("objectForce", &CollisionAction::objectForce)
      .Field("objectTorque", &CollisionAction::objectTorque)
      .Field("useRagdoll", &CollisionAction::useRagdoll)
      .Field("animators", &CollisionAction::animators);
  reg.Component<DrinkAction>("DrinkAction").Base<BookAction>().Field("drink", &DrinkAction::drink);
  // `_inAction` is a field as well as run-time state. Content that sets it to true gets a follower
  // that chases from the first update, since OnUpdate tests this flag and not whether Action has
  // run. The body is not a field: OnStart takes it from `_follower`.
  reg.Component<FollowTargetCollisionAction>("FollowTargetCollisionAction")
      .Base<BookAction>()
      .Field("_follower", &FollowTargetCollisionAction::_follower)
      .Field("_speed", &FollowTargetCollisionAction::_speed)
      .Field("_inAction", &FollowTargetCollisionAction::_inAction);
  // The tween of the target's step is left out because Action creates it anew at run time.
  reg.Component<VehicleAction>("VehicleAction")
      .Base<BookAction>()
      .Field("_vehicle", &VehicleAction::_vehicle)
      .Field("_velocity", &VehicleAction::_velocity);
}

}  // namespace

// Notebook and keyboard types are registered first, then the actions, all into the one shared
// registry.
void RegisterNotebookMode() {
  RegisterNotebookTypes();
  RegisterActions(engine::TypeRegistry::Instance());
}

}  // namespace Brannoc
