#pragma once
// Tweens: the factories gameplay code uses. Each creates a tween in the target's world (or the
// current world), starts it on the next Tweens phase and returns its handle (rules in Tween.h).
//
// - Transform tweens: Move / LocalMove (position), MoveX|Y|Z / LocalMoveX|Y|Z (one axis,
//   the others left as they are each frame), Rotate / LocalRotate (to euler angles, the
//   shortest way), RotateAround (by `degrees` about an axis of the object's own frame: the
//   angle is tweened, so half turns and more go the way the sign says), LookAt (turns the
//   forward axis towards a world point, fixed when the tween starts), Scale (local scale, a
//   vector or uniform), Shake (position jitter around the start, back on it at the end).
// - To<T>: any float, int, Vector2, Vector3, Color or Quaternion property through a getter and
//   a setter; `owner` gives the tween its lifetime and is what Kill(owner) matches.
// - Counter: an integer that passes through every integer between `from` and `to` (onValue
//   runs for each, in order, including `from` when the tween starts and `to` at the end).
// - A null or destroyed target, a non-finite end value or a zero axis is logged and returns an
//   inert handle; a negative or NaN duration is logged and treated as 0.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace Tweens {

Tween Move(Transform* t, const Vector3& end, float duration);
Tween LocalMove(Transform* t, const Vector3& end, float duration);
Tween MoveX(Transform* t, float end, float duration);
Tween MoveY(Transform* t, float end, float duration);
Tween MoveZ(Transform* t, float end, float duration);
Tween LocalMoveX(Transform* t, float end, float duration);
Tween LocalMoveY(Transform* t, float end, float duration);
Tween LocalMoveZ(Transform* t, float end, float duration);
Tween Rotate(Transform* t, const Vector3& euler, float duration);
Tween LocalRotate(Transform* t, const Vector3& euler, float duration);
Tween RotateAround(Transform* t, const Vector3& localAxis, float degrees, float duration);
Tween LookAt(Transform* t, const Vector3& worldPoint, float duration, const Vector3& up = Vector3::Up());
Tween Scale(Transform* t, const Vector3& end, float duration);
Tween Scale(Transform* t, float end, float duration);
// strength: largest offset (world units); vibrato: shakes per second; randomness: how far (in
// degrees, 0..180) each shake's direction may stray from straight back; snapping: whole units;
// fadeOut: the offsets shrink to 0 towards the end. Default ease Linear.
Tween Shake(Transform* t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
            bool snapping = false, bool fadeOut = true);
Tween Counter(const Object* owner, int from, int to, float duration, std::function<void(int)> onValue);

// An empty sequence, optionally bound to a target's lifetime.
Sequence CreateSequence(const Object* target = nullptr);

// Kills every running tween on `target` (see TweenSystem::Kill); returns how many.
int Kill(const Object* target, bool complete = false);
bool IsTweening(const Object* target);
// Running tweens and sequences in the current world.
int ActiveCount();

namespace detail {
// Validates the target and duration, binds the tween to the target and hands it to the
// target's world; returns an inert handle (logged) when it cannot run.
std::shared_ptr<Tweener> Launch(std::shared_ptr<Tweener> tween, const Object* target, float duration);
std::shared_ptr<Tweener> Reject(std::shared_ptr<Tweener> tween, const char* why);
}  // namespace detail

template <class T>
Tween To(const Object* owner, std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
         float duration) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                    std::is_same_v<T, Vector3> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>,
                "Tweens::To: T must be float, int, Vector2, Vector3, Color or Quaternion");
  auto tween = std::make_shared<PropertyTween<T>>(std::move(getter), std::move(setter), end);
  tween->label = "To";
  if (!tween->HasAccessors()) return Tween(detail::Reject(tween, "a getter and a setter are needed"));
  if (!TweenValue<T>::Finite(end)) return Tween(detail::Reject(tween, "the end value is not finite"));
  return Tween(detail::Launch(tween, owner, duration));
}

}  // namespace Tweens
}  // namespace engine
