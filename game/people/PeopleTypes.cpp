// Reflection registration of the shared people: the characters, their ragdolls, death effects
// and sounds, their small props, and the player's body.
#include "game/people/PeopleTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "game/people/AnimLauncher.h"
#include "game/people/AnimationBubble.h"
#include "game/people/AutoRotate.h"
#include "game/people/Character.h"
#include "game/people/CharacterFxs.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterInteractionSounds.h"
#include "game/people/CharacterRagdoll.h"
#include "game/people/GizmoPoint.h"
#include "game/people/ObjectCollision.h"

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

void RegisterViewpoint(engine::TypeRegistry& reg) {
  reg.Component<Character>("Character")
      .Field("_cameraOffset", &Character::_cameraOffset)
      .Field("_movementSpeed", &Character::_movementSpeed)
      .Field("_maxInteractionDistance", &Character::_maxInteractionDistance)
      .Field("playerMask", &Character::playerMask)
      // The same mask by layer names ("playerMaskLayers": ["Notebook"]).
      .Property("playerMaskLayers", &Character::PlayerMaskLayers, &Character::set_PlayerMaskLayers)
      .Field("_defaultHighlightSize", &Character::_defaultHighlightSize)
      .Method("footStep", &Character::footStep)
      .Method("StopMoving", &Character::StopMoving)
      .Method("Move", &Character::Move);
}

}  // namespace

void RegisterPeopleTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  RegisterPeople(reg);
  RegisterViewpoint(reg);
}

}  // namespace Brannoc
