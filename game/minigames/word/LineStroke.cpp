/*
 * Recomputes the stroke from the two ends on every late update, so LineParent can move or replace
 * an end without notifying it. The only state kept between frames is the flag that limits the
 * warning to one.
 */
#include "game/minigames/word/LineStroke.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/word/LettersLine.h"

namespace Brannoc::TvKiller {

void LineStroke::OnLateUpdate() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  auto* line = gameObject()->GetComponent<LettersLine>();
  engine::Transform* parent = rect ? rect->parent() : nullptr;
  if (!rect || !line || !parent) {
    if (!warned_)
      engine::Log::Warning("LineStroke on \"" + gameObject()->name +
                           "\": needs a LettersLine and a RectTransform under a parent; nothing is drawn");
    warned_ = true;
    return;
  }
  engine::Transform* a = line->pos1.get();
  engine::Transform* b = line->pos2.get();
  engine::Vector2 size = rect->sizeDelta();
  if (!a || !b) {
    // A zero width hides the stroke while keeping its thickness for when both ends are set.
    rect->set_sizeDelta({0, size.y});
    return;
  }
  // Worked in the parent's space: ends (0, 0) and (30, 40) give length 50, centre (15, 20) and an
  // angle of about 53 degrees.
  engine::Vector3 p = parent->InverseTransformPoint(a->position());
  engine::Vector3 q = parent->InverseTransformPoint(b->position());
  float dx = q.x - p.x, dy = q.y - p.y;
  float length = std::sqrt(dx * dx + dy * dy);
  rect->set_localPosition({(p.x + q.x) / 2, (p.y + q.y) / 2, rect->localPosition().z});
  // Ends that coincide have no direction, so the last rotation is kept.
  if (length > 1e-4f) rect->set_localEulerAngles({0, 0, engine::Mathf::Atan2(dy, dx) * engine::Mathf::Rad2Deg});
  rect->set_sizeDelta({length, size.y});
}

}  // namespace Brannoc::TvKiller
