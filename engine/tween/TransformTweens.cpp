// The transform factories of Tweens.h.
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/AxisRotationTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/Tweens.h"

namespace engine::Tweens {
namespace {

// Common path of the property factories: a finite end value goes on to Launch, any other to
// Reject, and both get the label first. The closures usually capture the raw transform pointer, so
// they must not be called once the transform is gone.
template <class T>
Tween Make(const char* label, Transform* t, const T& end, float duration, std::function<T()> get,
           std::function<void(const T&)> set) {
  auto tween = std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end);
  tween->label = label;
  if (!TweenValue<T>::Finite(end)) return Tween(detail::Reject(tween, "the end value is not finite"));
  return Tween(detail::Launch(tween, t, duration));
}

// One axis (0 x, 1 y, 2 z) of the world or local position; the other axes are read each frame.
Tween MoveAxis(const char* label, Transform* t, int axis, bool local, float end, float duration) {
  std::function<float()> get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
  std::function<void(const float&)> set = [t, axis, local](const float& v) {
    // Reads the whole vector back and replaces one component, so a MoveX and a MoveY on the same
    // transform can run side by side without undoing each other.
    Vector3 p = local ? t->localPosition() : t->position();
    p[axis] = v;
    if (local)
      t->set_localPosition(p);
    else
      t->set_position(p);
  };
  return Make<float>(label, t, end, duration, std::move(get), std::move(set));
}

// Turns the world rotation towards a point fixed when the tween is made; the end rotation is
// worked out from the position the object has when the tween starts.
class LookAtTween : public PropertyTween<Quaternion> {
 public:
  // The quaternion given to the base is only a placeholder; EndFor supplies the real end rotation.
  LookAtTween(Transform* t, const Vector3& point, const Vector3& up)
      : PropertyTween<Quaternion>([t] { return t->rotation(); }, [t](const Quaternion& q) { t->set_rotation(q); },
                                  Quaternion{}),
        t_(t),
        point_(point),
        up_(up) {
    label = "LookAt";
  }

 protected:
  Quaternion EndFor(const Quaternion& current) override {
    Vector3 d = point_ - t_->position();
    // Closer than about a millionth of a unit there is no usable direction. Returning the current
    // rotation makes start and end equal, so the object does not turn.
    if (d.SqrLength() < 1e-12f) {
      Log::Warning(Str("Tweens::LookAt: '", t_->gameObject() ? t_->gameObject()->name : std::string("?"),
                       "' is at the point it should look at; its rotation is kept"));
      return current;
    }
    return Quaternion::LookRotation(d, up_);
  }

 private:
  Transform* t_;
  Vector3 point_;
  Vector3 up_;
};

// Lets the rotation factories refuse bad angles before any quaternion is built from them. The
// getter and setter are null, so this tween may only go to Reject and must not be launched.
Tween RejectAngles(const char* label) {
  auto tween = std::make_shared<PropertyTween<Quaternion>>(nullptr, nullptr, Quaternion{});
  tween->label = label;
  return Tween(detail::Reject(tween, "the end angles are not finite"));
}

}  // namespace

Tween Move(Transform* t, const Vector3& end, float duration) {
  return Make<Vector3>(
      "Move", t, end, duration, [t] { return t->position(); }, [t](const Vector3& v) { t->set_position(v); });
}

Tween LocalMove(Transform* t, const Vector3& end, float duration) {
  return Make<Vector3>(
      "LocalMove", t, end, duration, [t] { return t->localPosition(); },
      [t](const Vector3& v) { t->set_localPosition(v); });
}

// The number selects the component and the flag selects the space: false works on the world
// position, true on the local one.
Tween MoveX(Transform* t, float end, float duration) { return MoveAxis("MoveX", t, 0, false, end, duration); }
Tween MoveY(Transform* t, float end, float duration) { return MoveAxis("MoveY", t, 1, false, end, duration); }
Tween MoveZ(Transform* t, float end, float duration) { return MoveAxis("MoveZ", t, 2, false, end, duration); }
Tween LocalMoveX(Transform* t, float end, float duration) { return MoveAxis("LocalMoveX", t, 0, true, end, duration); }
Tween LocalMoveY(Transform* t, float end, float duration) { return MoveAxis("LocalMoveY", t, 1, true, end, duration); }
Tween LocalMoveZ(Transform* t, float end, float duration) { return MoveAxis("LocalMoveZ", t, 2, true, end, duration); }

// The angles become a single quaternion, so whole turns are lost and the shorter way is taken:
// from yaw 0, an end yaw of 270 turns 90 degrees the other way, and 360 does not visibly turn at
// all. RotateAround takes an angle in degrees instead.
Tween Rotate(Transform* t, const Vector3& euler, float duration) {
  if (!euler.IsFinite()) return RejectAngles("Rotate");
  return Make<Quaternion>(
      "Rotate", t, Quaternion::Euler(euler), duration, [t] { return t->rotation(); },
      [t](const Quaternion& q) { t->set_rotation(q); });
}

Tween LocalRotate(Transform* t, const Vector3& euler, float duration) {
  if (!euler.IsFinite()) return RejectAngles("LocalRotate");
  return Make<Quaternion>(
      "LocalRotate", t, Quaternion::Euler(euler), duration, [t] { return t->localRotation(); },
      [t](const Quaternion& q) { t->set_localRotation(q); });
}

Tween RotateAround(Transform* t, const Vector3& localAxis, float degrees, float duration) {
  auto tween = std::make_shared<AxisRotationTween>(t, localAxis, degrees);
  // The finite test is needed beside the length test, because a NaN length compares false with the
  // threshold and would pass. The tween is built before the checks since Reject needs one to work
  // on.
  if (!localAxis.IsFinite() || localAxis.SqrLength() < 1e-12f) return Tween(detail::Reject(tween, "zero-length axis"));
  if (!std::isfinite(degrees)) return Tween(detail::Reject(tween, "the angle is not finite"));
  return Tween(detail::Launch(tween, t, duration));
}

Tween LookAt(Transform* t, const Vector3& worldPoint, float duration, const Vector3& up) {
  auto tween = std::make_shared<LookAtTween>(t, worldPoint, up);
  // Only finiteness is checked here. Whether the point coincides with the object is left to
  // EndFor, because the object may still move during the delay.
  if (!worldPoint.IsFinite() || !up.IsFinite()) return Tween(detail::Reject(tween, "the point is not finite"));
  return Tween(detail::Launch(tween, t, duration));
}

Tween Scale(Transform* t, const Vector3& end, float duration) {
  return Make<Vector3>(
      "Scale", t, end, duration, [t] { return t->localScale(); }, [t](const Vector3& v) { t->set_localScale(v); });
}

// The same value goes into all three components, so the finite check in Make covers this overload
// too.
Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

Tween Shake(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  auto tween = std::make_shared<ShakeTween>(t, strength, vibrato, randomness, snapping, fadeOut);
  // Strength scales every offset and randomness bounds the turning angle, so a non-finite value
  // would spread into the positions. Vibrato is an integer that the constructor raises to at least
  // 1, so it needs no check.
  if (!std::isfinite(strength) || !std::isfinite(randomness))
    return Tween(detail::Reject(tween, "the strength or randomness is not finite"));
  return Tween(detail::Launch(tween, t, duration));
}

}  // namespace engine::Tweens
