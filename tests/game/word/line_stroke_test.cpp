// The path's stroke: laid along its segment in its parent's space (centre, direction, length), and
// with no length while an end is missing.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/word/LettersLine.h"
#include "game/minigames/word/LineStroke.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST(LineStroke, LiesAlongItsSegmentAndHasNoLengthWithoutBothEnds) {
  struct Case {
    const char* what;
    Vector3 a, b;
    // False leaves pos2 unset while pos1 is still assigned, so the path has a start but nowhere to
    // go.
    bool bothEnds;
    float length;  // the stroke's width
    // Midpoint of a and b in the parent's space; not compared when an end is missing.
    Vector2 centre;
  } cases[] = {
      {"to the right", {0, 0, 0}, {100, 0, 0}, true, 100, {50, 0}},
      {"straight up", {10, 10, 0}, {10, 70, 0}, true, 60, {10, 40}},
      {"down to the left", {30, 40, 0}, {0, 0, 0}, true, 50, {15, 20}},
      {"without its second end", {0, 0, 0}, {100, 0, 0}, false, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    // A fresh world per case, so no stroke or end carries over into the next one.
    engine::World world;
    RectTransform* wheel = RectTransform::CreateObject(world, "Wheel");
    // At scale 2, ends 100 local units apart are 200 apart in world space, so the expected width
    // of 100 holds only if the stroke measures in its parent's space.
    wheel->set_localScale({2, 2, 2});  // the parent's own units, whatever its scale
    RectTransform* a = RectTransform::CreateObject(world, "A", wheel->gameObject());
    RectTransform* b = RectTransform::CreateObject(world, "B", wheel->gameObject());
    a->set_anchoredPosition({c.a.x, c.a.y});
    b->set_anchoredPosition({c.b.x, c.b.y});
    RectTransform* stroke = RectTransform::CreateObject(world, "Line", wheel->gameObject());
    // The width starts at 0 and has to come from the segment; the 46 is the thickness, which must
    // survive the update.
    stroke->set_sizeDelta({0, 46});
    auto* line = stroke->gameObject()->AddComponent<Brannoc::TvKiller::LettersLine>();
    stroke->gameObject()->AddComponent<Brannoc::TvKiller::LineStroke>();
    line->pos1 = a;
    if (c.bothEnds) line->pos2 = b;
    world.StepFrames(2);
    EXPECT_NEAR(stroke->sizeDelta().x, c.length, 1e-3f) << c.what;
    EXPECT_NEAR(stroke->sizeDelta().y, 46, 1e-4f) << c.what << ": the thickness stays";
    if (!c.bothEnds) continue;
    Vector3 centre = stroke->localPosition();
    EXPECT_NEAR(centre.x, c.centre.x, 1e-3f) << c.what;
    EXPECT_NEAR(centre.y, c.centre.y, 1e-3f) << c.what;
    // Turning +x by the rotation gives the stroke's direction, which avoids comparing angles that
    // may differ by a full turn. From (30, 40) to (0, 0) it should be (-0.6, -0.8).
    Vector3 along = stroke->localRotation() * Vector3{1, 0, 0};
    Vector3 want = Vector3{c.b.x - c.a.x, c.b.y - c.a.y, 0}.Normalized();
    EXPECT_NEAR(along.x, want.x, 1e-4f) << c.what;
    EXPECT_NEAR(along.y, want.y, 1e-4f) << c.what;
  }
}

}  // namespace
