// Reflection registration of the notebook's people, their kill actions and the charging warrior.
#include "game/people/PeopleTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/Warrior.h"
#include "game/notebook/ActiveAction.h"
#include "game/notebook/AnimBookAction.h"
#include "game/notebook/AttackTarget.h"
#include "game/notebook/BookAction.h"
#include "game/notebook/CollisionAction.h"
#include "game/notebook/DrinkAction.h"
#include "game/notebook/FollowTargetCollisionAction.h"
#include "game/notebook/VehicleAction.h"
#include "game/people/AnimLauncher.h"
#include "game/people/AnimationBubble.h"
#include "game/people/AutoRotate.h"
#include "game/people/CharacterFxs.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterInteractionSounds.h"
#include "game/people/CharacterRagdoll.h"
#include "game/people/GizmoPoint.h"
#include "game/people/ObjectCollision.h"

// A scene event is authored as its list of calls: "_onAct": [{"target": {...}, "method": "M"}].
// It is read in place (not through a temporary), so the calls' references resolve into the
// component itself once the whole tree exists.
namespace engine {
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

void RegisterPeople(engine::TypeRegistry& reg) {
  using FXName = CharacterFxs::FXName;
  reg.Enum<FXName>("CharacterFxs.FXName", {{"Poison", FXName::Poison},
                                           {"Paf", FXName::Paf},
                                           {"HeartAttack", FXName::HeartAttack},
                                           {"Strangle", FXName::Strangle},
                                           {"NeckSnap", FXName::NeckSnap},
                                           {"None", FXName::None}});
  reg.Record<CharacterFxs::FX>("CharacterFxs.FX")
      .Field("fxName", &CharacterFxs::FX::fxName)
      .Field("fxObject", &CharacterFxs::FX::fxObject)
      .Field("sound", &CharacterFxs::FX::sound);
  reg.Component<CharacterFxs>("CharacterFxs").Field("_fxs", &CharacterFxs::_fxs);
  reg.Component<CharacterInteraction>("CharacterInteraction")
      .Field("_name", &CharacterInteraction::_name)
      .Field("_startTriggerAnim", &CharacterInteraction::_startTriggerAnim)
      .Field("_actions", &CharacterInteraction::_actions)
      .Field("_canBeScared", &CharacterInteraction::_canBeScared)
      .Field("isMan", &CharacterInteraction::isMan)
      .Method("AllCharactersScared", &CharacterInteraction::AllCharactersScared)
      .Method("OnEnter", &CharacterInteraction::OnEnter)
      .Method("OnExit", &CharacterInteraction::OnExit)
      .Method("ShowName", &CharacterInteraction::ShowName)
      .Method("PlayAnim", &CharacterInteraction::PlayAnim);
  reg.Component<CharacterRagdoll>("CharacterRagdoll")
      .Method("StopRagdollPhysicsOnly", &CharacterRagdoll::StopRagdollPhysicsOnly)
      .Method("EnableGravity", &CharacterRagdoll::EnableGravity);
  using GodGame::CharacterInteractionSounds;
  reg.Component<CharacterInteractionSounds>("CharacterInteractionSounds")
      .Field("_isMan", &CharacterInteractionSounds::_isMan)
      .Method("WringNeckSound", &CharacterInteractionSounds::WringNeckSound)
      .Method("HeartbeatSound", &CharacterInteractionSounds::HeartbeatSound)
      .Method("ShockSound", &CharacterInteractionSounds::ShockSound)
      .Method("StrangledSound", &CharacterInteractionSounds::StrangledSound)
      .Method("VoiceDeath", &CharacterInteractionSounds::VoiceDeath)
      .Method("VoiceWorried", &CharacterInteractionSounds::VoiceWorried)
      .Method("HitSound", &CharacterInteractionSounds::HitSound)
      .Method("Footstep1", &CharacterInteractionSounds::Footstep1)
      .Method("Footstep2", &CharacterInteractionSounds::Footstep2);
  reg.Component<ObjectCollision>("ObjectCollision");
  reg.Component<AnimLauncher>("AnimLauncher").Method("PlayAnimation", &AnimLauncher::PlayAnimation);
  reg.Component<AnimationBubble>("AnimationBubble").Method("Footstep2", &AnimationBubble::Footstep2);
  reg.Component<AutoRotate>("AutoRotate").Field("_speed", &AutoRotate::_speed);
  reg.Component<GizmoPoint>("GizmoPoint");
}

void RegisterActions(engine::TypeRegistry& reg) {
  reg.Record<SceneCall>("SceneCall").Field("target", &SceneCall::target).Field("method", &SceneCall::method);
  reg.Component<BookAction>("BookAction")
      .Field("actionName", &BookAction::actionName)
      .Field("_fx", &BookAction::_fx)
      .Field("_fxDelay", &BookAction::_fxDelay)
      .Field("_onAct", &BookAction::_onAct)
      .Field("_isReward", &BookAction::_isReward)
      .Field("_icon", &BookAction::_icon)
      .Field("soundName", &BookAction::soundName)
      .Method("Action", &BookAction::Action);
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
  reg.Component<FollowTargetCollisionAction>("FollowTargetCollisionAction")
      .Base<BookAction>()
      .Field("_follower", &FollowTargetCollisionAction::_follower)
      .Field("_speed", &FollowTargetCollisionAction::_speed)
      .Field("_inAction", &FollowTargetCollisionAction::_inAction);
  reg.Component<VehicleAction>("VehicleAction")
      .Base<BookAction>()
      .Field("_vehicle", &VehicleAction::_vehicle)
      .Field("_velocity", &VehicleAction::_velocity);
  reg.Component<Warrior>("Warrior");
}

}  // namespace

void RegisterNotebookPeopleTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  RegisterPeople(reg);
  RegisterActions(reg);
}

}  // namespace Brannoc
