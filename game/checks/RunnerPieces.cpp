// The runner's pieces: a runner map needs an end line (a collider tagged "End"), a runner needs
// its models (children under its first child) and its bar, pickups and gates need finite points,
// and the moving obstacles need positive, finite durations. Each of these the game would meet as
// a silent no-op at run time (logged once); here each is a content error naming the field.
#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/checks/Checks.h"
#include "game/minigames/runner/CharacterRun.h"
#include "game/minigames/runner/Door.h"
#include "game/minigames/runner/ObstacleFall.h"
#include "game/minigames/runner/ObstacleMove.h"
#include "game/minigames/runner/ObstacleRotate.h"
#include "game/minigames/runner/ObstacleSwing.h"
#include "game/minigames/runner/PickUp.h"
#include "game/minigames/runner/RunnerMap.h"

namespace Brannoc::checks {

namespace {

// Accepts 0.5 but not 0, -1, infinity or NaN.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

// A template because the obstacles are checked through their own class pointers; all it needs of T
// is gameObject(). The type and field are only text for the message, so each call has to name the
// same member that it passes as `v`.
template <class T>
void Duration(const std::string& file, T* c, const char* type, const char* field, float v) {
  if (!Positive(v))
    engine::ContentErrors::Report(file, c->gameObject()->Path(), engine::Str(type, ".", field),
                                  engine::Str(v, " is not a positive number of seconds"));
}

// Looser than Duration: zero and negative numbers pass, so a gate worth -10 points is accepted,
// and only NaN and the infinities are reported.
template <class T>
void Finite(const std::string& file, T* c, const char* type, const char* field, float v) {
  if (!std::isfinite(v))
    engine::ContentErrors::Report(file, c->gameObject()->Path(), engine::Str(type, ".", field),
                                  engine::Str(v, " is not a finite number"));
}

}  // namespace

void CheckRunnerPieces(const std::string& file, engine::GameObject* root) {
  if (!root) return;
  // The end line is asked for only when RunnerMap sits on the root itself. A file that holds just
  // a runner or an obstacle therefore skips this rule but still goes through the checks below.
  if (root->GetComponent<RunnerMap>()) {
    bool end = false;
    // The collider may be at any depth below the root, and one with the tag satisfies the rule.
    for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(true))
      end = end || c->gameObject()->CompareTag("End");
    if (!end)
      engine::ContentErrors::Report(file, root->Path(), "RunnerMap",
                                    "the runner map has no end line (a collider tagged \"End\")");
  }
  for (CharacterRun* r : root->GetComponentsInChildren<CharacterRun>(true)) {
    engine::GameObject* o = r->gameObject();
    // The order matters: GetChild(0) is reached only when there is a first child. A runner with an
    // empty first child is reported just like one without children; a single grandchild under that
    // first child is enough to pass.
    if (o->childCount() == 0 || o->GetChild(0)->childCount() == 0)
      engine::ContentErrors::Report(file, o->Path(), "CharacterRun",
                                    "the runner has no models (children under its first child)");
    if (!r->_iFillBar) engine::ContentErrors::Report(file, o->Path(), "CharacterRun._iFillBar", "no fill bar is set");
    // Both limits need only be finite here; their sign and size are not judged.
    Finite(file, r, "CharacterRun", "MAX_SCALE", r->MAX_SCALE);
    Finite(file, r, "CharacterRun", "MAX_SPEED", r->MAX_SPEED);
  }
  // From here on the pieces are checked one type at a time and independently of each other, so a
  // file with a single pickup gets its points checked and nothing else.
  for (PickUp* p : root->GetComponentsInChildren<PickUp>(true)) Finite(file, p, "PickUp", "points", p->points);
  for (Door* d : root->GetComponentsInChildren<Door>(true)) Finite(file, d, "Door", "points", d->points);
  // The three phases are tested separately, so a fall whose shake lasts 0 seconds gives one error,
  // on _shakeDuration, and the other two stay silent. The distance may be negative or zero.
  for (ObstacleFall* f : root->GetComponentsInChildren<ObstacleFall>(true)) {
    Duration(file, f, "ObstacleFall", "_upDuration", f->_upDuration);
    Duration(file, f, "ObstacleFall", "_shakeDuration", f->_shakeDuration);
    Duration(file, f, "ObstacleFall", "_downDuration", f->_downDuration);
    Finite(file, f, "ObstacleFall", "_distance", f->_distance);
  }
  for (ObstacleMove* m : root->GetComponentsInChildren<ObstacleMove>(true)) {
    Duration(file, m, "ObstacleMove", "_duration", m->_duration);
    Finite(file, m, "ObstacleMove", "_distance", m->_distance);
  }
  for (ObstacleRotate* r : root->GetComponentsInChildren<ObstacleRotate>(true))
    Duration(file, r, "ObstacleRotate", "_duration", r->_duration);
  // The angle falls under the looser rule: -45 passes, while a _duration of 0 is reported.
  for (ObstacleSwing* s : root->GetComponentsInChildren<ObstacleSwing>(true)) {
    Duration(file, s, "ObstacleSwing", "_duration", s->_duration);
    Finite(file, s, "ObstacleSwing", "_maxAngle", s->_maxAngle);
  }
}

}  // namespace Brannoc::checks
