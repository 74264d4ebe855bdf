// The red-light race's pieces. Each problem below the game meets as a defined no-op at run time
// (logged once); here each is a content error naming the file, the object and the field.
#include "game/checks/RedlightPieces.h"

#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/frame/LineOfSight.h"
#include "game/minigames/redlight/SRAI.h"
#include "game/minigames/redlight/SRDemon.h"
#include "game/minigames/redlight/SRPlayer.h"

namespace Brannoc::checks {

namespace {

// The test is negated as a whole so that NaN is reported too: every comparison with NaN is false,
// so NaN, infinity, 0 and -1 all end in the error while 0.5 passes.
void Seconds(const std::string& file, SRDemon* d, const char* field, float v) {
  if (!(std::isfinite(v) && v > 0))
    engine::ContentErrors::Report(file, d->gameObject()->Path(), engine::Str("SRDemon.", field),
                                  engine::Str(v, " is not a positive number of seconds"));
}

}  // namespace

void CheckRedlightPieces(const std::string& file, engine::GameObject* root) {
  if (!root) return;
  const auto demons = root->GetComponentsInChildren<SRDemon>(true);
  const auto players = root->GetComponentsInChildren<SRPlayer>(true);
  const auto computers = root->GetComponentsInChildren<SRAI>(true);
  // The finish and the player's runner are asked for only when at least one race piece is present,
  // so a map of another kind gets no error here. A single SRAI is enough to make both rules apply.
  if (!demons.empty() || !players.empty() || !computers.empty()) {
    bool end = false;
    // One tagged collider anywhere below the root is enough; once it is found, the short circuit
    // skips the remaining tag comparisons.
    for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(true))
      end = end || c->gameObject()->CompareTag("End");
    if (!end)
      engine::ContentErrors::Report(file, root->Path(), "SRPlayer",
                                    "the red-light map has no finish (a collider tagged \"End\")");
    if (players.empty())
      engine::ContentErrors::Report(file, root->Path(), "SRPlayer", "the red-light map has no player's runner");
  }
  // No problem ends the pass, so one watcher can give several errors in a single run.
  for (SRDemon* d : demons) {
    const std::string path = d->gameObject()->Path();
    if (!d->_neck) engine::ContentErrors::Report(file, path, "SRDemon._neck", "no head is set");
    if (!d->_tCount) engine::ContentErrors::Report(file, path, "SRDemon._tCount", "no count text is set");
    Seconds(file, d, "WAIT_STOP", d->WAIT_STOP);
    Seconds(file, d, "WAIT_GO", d->WAIT_GO);
    Seconds(file, d, "TIMER_COUNT", d->TIMER_COUNT);
  }
  for (SRAI* c : computers)
    if (!c->_targetPos)
      engine::ContentErrors::Report(file, c->gameObject()->Path(), "SRAI._targetPos", "no target is set");
  // Cones are checked outside the race condition above, so a LineOfSight in a file without race
  // pieces is held to the same rules.
  for (LineOfSight* l : root->GetComponentsInChildren<LineOfSight>(true)) {
    const std::string path = l->gameObject()->Path();
    if (l->_quality <= 0)
      engine::ContentErrors::Report(file, path, "LineOfSight._quality",
                                    engine::Str(l->_quality, " rays per degree: the cone casts no ray"));
    if (l->_maxAngle <= 0)
      engine::ContentErrors::Report(file, path, "LineOfSight._maxAngle",
                                    engine::Str(l->_maxAngle, " degrees: the cone casts no ray"));
    // Written as a negation for the same reason as in Seconds: a plain `<= 0` test would let NaN
    // and positive infinity through.
    if (!(std::isfinite(l->_maxDistance) && l->_maxDistance > 0))
      engine::ContentErrors::Report(file, path, "LineOfSight._maxDistance",
                                    engine::Str(l->_maxDistance, " is not a positive distance"));
  }
}

}  // namespace Brannoc::checks
