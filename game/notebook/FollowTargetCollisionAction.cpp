/*
 * Steers a rigid body after the target until it hits. OnStart caches the body and subscribes to
 * its contacts, Action raises `_inAction`, OnUpdate steers or coasts by that flag, and OnHit
 * clears it. Velocity is rewritten every frame, so other pushes on the body do not last while it
 * chases.
 */
#include "game/notebook/FollowTargetCollisionAction.h"

#include "engine/physics/Rigidbody.h"
#include "game/people/ObjectCollision.h"

namespace Brannoc {

void FollowTargetCollisionAction::OnStart() {
  BookAction::OnStart();
  engine::GameObject* f = _follower.get();
  if (!f) {
    engine::Log::Warning(Describe() + ": _follower is not set");
    return;
  }
  _rb.Reset(f->GetComponent<engine::Rigidbody>());
  if (!_rb) engine::Log::Warning(Describe() + ": _follower has no Rigidbody");
  if (ObjectCollision* oc = ObjectCollision::On(f))
    oc->OnCollision.Add([this](const engine::Collision& c) { OnHit(c); }, this);
}

void FollowTargetCollisionAction::Action() {
  BookAction::Action();
  _inAction = true;
  PlaySound();
}

void FollowTargetCollisionAction::OnUpdate() {
  engine::Rigidbody* rb = _rb.get();
  engine::GameObject* f = _follower.get();
  if (!rb || !f) return;
  float dt = engine::Time::deltaTime();
  engine::Transform* t = f->transform();
  if (_inAction) {
    // With the target gone the follower is not steered and keeps its last velocity.
    if (!_target) return;
    engine::Vector3 d = (_target->transform()->position() - t->position()).Normalized();
    // When follower and target share a position there is no direction to look in, so the turn is
    // skipped and the old heading kept.
    if (d.SqrLength() > 0) {
      engine::Quaternion want = engine::Quaternion::LookRotation(d);
      // The limit scales with frame time: at 0.02 s a frame the turn is at most 100 * 0.02 = 2
      // degrees, so a quarter turn takes about 0.9 s.
      t->set_rotation(engine::Quaternion::RotateTowards(t->rotation(), want, TURN_SPEED * dt));
      // Pitch and roll are dropped before the forward axis is read below, so a target higher or
      // lower does not tilt the push.
      engine::Vector3 e = t->localEulerAngles();
      t->set_localEulerAngles({0, e.y, 0});
    }
    rb->set_velocity(t->forward() * _speed);
  } else {
    rb->set_velocity(engine::Vector3::MoveTowards(rb->velocity(), engine::Vector3::Zero(), COAST_DECEL * dt));
  }
}

void FollowTargetCollisionAction::OnHit(const engine::Collision& c) {
  if (!IsTarget(c.gameObject)) return;
  KillTarget();
  PlayTargetFx(CharacterFxs::FXName::Paf);
  if (_rb && _follower) _rb->set_velocity(_follower->transform()->forward() * _speed);
  _inAction = false;
}

}  // namespace Brannoc
