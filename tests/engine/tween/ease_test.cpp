/*
 * Samples the ease curves directly, without a world or a clock, and then reads eases and a loop
 * type back from their content names. The loops cast the integers below kEaseCount to Ease. The
 * symmetry test picks its rule from the prefix of an ease's name and finds the matching In curve
 * by enum position, so both the names and the enum order matter here.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/ContentError.h"
#include "engine/assets/Reflection.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweener.h"

using namespace engine;

namespace {

// Searching backwards from position 0 can only match at the start, so this is a prefix test and
// "InOutQuad" is not an Out ease.
bool IsOut(Ease e) { return std::string(EaseName(e)).rfind("Out", 0) == 0; }
bool IsInOut(Ease e) { return std::string(EaseName(e)).rfind("InOut", 0) == 0; }
// The "In" ease of an "Out" ease (they are listed In, Out, InOut).
Ease InOf(Ease out) { return static_cast<Ease>(static_cast<int>(out) - 1); }

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousThere) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
    // NaN fails every ordered comparison, so it needs a defined result of its own: 0.
    EXPECT_EQ(EaseValue(e, NAN), 0.0f);
    // No jump at the ends: the curve itself meets the clamped values.
    EXPECT_NEAR(EaseValue(e, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(EaseValue(e, 1.0f - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(Ease, OutMirrorsInAndInOutPassesHalfWayAtTheMiddle) {
  const float samples[] = {0.1f, 0.25f, 0.4f, 0.6f, 0.8f, 0.95f};
  for (int i = 1; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    if (IsInOut(e)) {
      EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f);
      // Point symmetry about (0.5, 0.5): InOutQuad gives 0.125 at 0.25, so it must give 0.875 at
      // 0.75.
      for (float t : samples) EXPECT_NEAR(EaseValue(e, t), 1.0f - EaseValue(e, 1.0f - t), 1e-4f) << t;
    } else if (IsOut(e)) {
      for (float t : samples) EXPECT_NEAR(EaseValue(e, t), 1.0f - EaseValue(InOf(e), 1.0f - t), 1e-4f) << t;
    }
  }
}

TEST(Ease, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values can be worked out by hand: InCubic at 0.5 is 0.5^3 = 0.125, and OutCirc at 0.5 is
  // sqrt(1 - 0.5^2) = sqrt(0.75).
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 1 - std::cos(Mathf::PI / 4)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},
      {Ease::InOutQuad, 0.25f, 0.125f},
  };
  for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
  // Back and Elastic overshoot; the others stay inside [0, 1].
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_GT(EaseValue(Ease::OutExpo, 0.5f), 0.95f);
}

TEST(Ease, ContentNamesReadThroughTheRegistry) {
  RegisterTweenTypes();
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    Ease read = Ease::Linear;
    ReadContext ctx;
    ASSERT_TRUE(FieldTraits<Ease>::Read(read, Json(EaseName(e)), ctx)) << EaseName(e);
    EXPECT_EQ(read, e);
  }
  LoopType loop = LoopType::Restart;
  ReadContext ctx;
  EXPECT_TRUE(FieldTraits<LoopType>::Read(loop, Json("Incremental"), ctx));
  EXPECT_EQ(loop, LoopType::Incremental);
  // Cleared so that the count of 1 belongs to the failed read alone, which must also leave its
  // target unchanged.
  ContentErrors::Clear();
  Ease bad = Ease::Linear;
  EXPECT_FALSE(FieldTraits<Ease>::Read(bad, Json("Wobbly"), ctx));
  EXPECT_EQ(ContentErrors::Count(), 1);
  EXPECT_EQ(bad, Ease::Linear);
}
