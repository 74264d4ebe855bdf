// Reflection registration of the red-light race.
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/frame/LineOfSight.h"
#include "game/minigames/redlight/SRAI.h"
#include "game/minigames/redlight/SRDemon.h"
#include "game/minigames/redlight/SRPlayer.h"

namespace Brannoc::RedLight {

// Registers the watcher's event enum and the three race components. Fields are bound straight to
// members, while properties go through a getter and a setter.
void RegisterRedlightTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  reg.Enum<SRDemon::e_onUpdate>("SRDemon.e_onUpdate", {{"StartCount", SRDemon::e_onUpdate::StartCount},
                                                       {"CountFinished", SRDemon::e_onUpdate::CountFinished},
                                                       {"Go", SRDemon::e_onUpdate::Go},
                                                       {"Stop", SRDemon::e_onUpdate::Stop}});
  // Several registered fields are run-time state whose registered values do not last: OnStart sets
  // `timer` to WAIT_STOP, `_count` to false and `canMove` to true, and StartCount zeroes
  // `_counter`. The three waits do count, once OnStart has checked them. Keep the name "Count"
  // equal to the string that StartCount and Count pass to InvokeRepeating and CancelInvoke.
  reg.Component<SRDemon>("SRDemon")
      .Field("WAIT_STOP", &SRDemon::WAIT_STOP)
      .Field("WAIT_GO", &SRDemon::WAIT_GO)
      .Field("TIMER_COUNT", &SRDemon::TIMER_COUNT)
      .Field("_go", &SRDemon::_go)
      .Field("_stop", &SRDemon::_stop)
      .Field("_tCount", &SRDemon::_tCount)
      .Field("_neck", &SRDemon::_neck)
      .Field("_lineOfSight", &SRDemon::_lineOfSight)
      .Field("_player", &SRDemon::_player)
      .Field("_animator", &SRDemon::_animator)
      .Field("timer", &SRDemon::timer)
      .Field("_count", &SRDemon::_count)
      .Field("_counter", &SRDemon::_counter)
      .Field("canMove", &SRDemon::canMove)
      .Method("StartCount", &SRDemon::StartCount)
      .Method("Count", &SRDemon::Count)
      .Method("StateUpdated", &SRDemon::StateUpdated)
      .Method("Sad", &SRDemon::Sad);
  // `panDown` and `ended` are properties, so a write passes through the player's setters. The
  // watcher reads both: the first decides a catch, the second stops its cycle.
  reg.Component<SRPlayer>("SRPlayer")
      .Field("_fxWalk", &SRPlayer::_fxWalk)
      .Field("_animated", &SRPlayer::_animated)
      .Field("_ragdoll", &SRPlayer::_ragdoll)
      .Field("_textCta", &SRPlayer::_textCta)
      .Field("_cta", &SRPlayer::_cta)
      .Field("_joystick", &SRPlayer::_joystick)
      .Field("_rb", &SRPlayer::_rb)
      .Field("_anim", &SRPlayer::_anim)
      .Property("panDown", &SRPlayer::panDown, &SRPlayer::set_panDown)
      .Field("_alive", &SRPlayer::_alive)
      .Property("ended", &SRPlayer::ended, &SRPlayer::set_ended)
      .Method("Die", &SRPlayer::Die)
      .Method("CheckIfFalling", &SRPlayer::CheckIfFalling);
  // OnCreate looks up `_rb` and `_animator` itself, and OnStart rebuilds `_colRagdoll` from
  // `_ragdoll`, so values given for these are replaced. `isAlive` and `isMoving` are not reset
  // there. SPEED, FALL_HEIGHT and ARRIVE_DISTANCE are compile-time constants, the same for every
  // runner, and are not registered.
  reg.Component<SRAI>("SRAI")
      .Field("_targetPos", &SRAI::_targetPos)
      .Field("_animatedChar", &SRAI::_animatedChar)
      .Field("_ragdoll", &SRAI::_ragdoll)
      .Field("_rb", &SRAI::_rb)
      .Field("_animator", &SRAI::_animator)
      .Field("_demon", &SRAI::_demon)
      .Field("_colRagdoll", &SRAI::_colRagdoll)
      .Field("isAlive", &SRAI::isAlive)
      .Field("isMoving", &SRAI::isMoving)
      .Method("StartMoving", &SRAI::StartMoving)
      .Method("StopMoving", &SRAI::StopMoving)
      .Method("Die", &SRAI::Die)
      .Method("CheckIfFalling", &SRAI::CheckIfFalling);
}

}  // namespace Brannoc::RedLight
