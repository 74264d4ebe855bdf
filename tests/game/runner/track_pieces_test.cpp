// The track pieces: the obstacles' endless cycles, the pickup's burst colours and the runner
// map's lighting.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/minigames/runner/ObstacleFall.h"
#include "game/minigames/runner/ObstacleMove.h"
#include "game/minigames/runner/ObstacleRotate.h"
#include "game/minigames/runner/ObstacleSwing.h"
#include "game/minigames/runner/PickUp.h"
#include "game/minigames/runner/RunnerMap.h"
#include "tests/game/runner/runner_scene.h"

using namespace Brannoc;

namespace {

// Places track pieces in the fixture's world, steps simulated time and compares their transforms
// with the values expected at given moments. Other tests look at what a piece does to its
// surroundings: the burst a pickup leaves on the map, and the render settings a runner map writes.
// Tuning fields are set after AddComponent but before the first frame is stepped, because that
// frame runs the piece's start.
class TrackPieces : public test::RunnerScene {
 protected:
  template <class T>
  T* Piece(engine::Vector3 at = {2, 0, 5}) {
    engine::GameObject* g = world.CreateGameObject("Piece");
    // The expected numbers in the tests are measured from this place: with the default, x 2, y 0,
    // z 5.
    g->transform()->set_position(at);
    return g->AddComponent<T>();
  }
};

TEST_F(TrackPieces, ObstacleFallRisesFirstAndEachCycleEndsWhereItBegan) {
  auto* fall = Piece<ObstacleFall>();
  engine::Transform* t = fall->transform();
  // {seconds since its start, expected height; NAN: anywhere}
  struct Sample {
    double at;
    float y;
  } samples[] = {{1.0, 1.5f}, {2.05, 3}, {2.9, 3}, {4.6, 0}, {5.45, 0}, {6.5, 1.5f}, {7.6, 3}, {10.0, 0}, {10.95, 0}};
  double now = 0;
  world.StepFrames(1);  // its start
  // The cycle repeats after 5.5 s: height 1.5 at 1.0 s comes back at 6.5 s, and height 0 at 5.45 s
  // comes back at 10.95 s.
  for (const Sample& s : samples) {
    // Sample times are absolute, so only the gap is stepped: 1.0, then 1.05 to reach 2.05, then
    // 0.85 to reach 2.9.
    world.StepSeconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(t->position().y, s.y, 0.1f) << "at " << s.at << " s";
    EXPECT_NEAR(t->position().z, 5, s.at > 3 && s.at < 4 ? 0.11f : 1e-4f);
  }
}

TEST_F(TrackPieces, ObstacleMoveCentredLeavesAfterOneSecondThenSweepsEveryFour) {
  auto* move = Piece<ObstacleMove>();
  engine::Transform* t = move->transform();
  struct Sample {
    double at;
    float x;
  } samples[] = {{0.5, 2.5f}, {1.0, 3}, {2.0, 2}, {3.0, 1}, {5.0, 3}, {7.0, 1}, {9.0, 3}, {13.0, 3}};
  double now = 0;
  world.StepFrames(1);
  // The piece starts in the middle of its path at x 2 and needs 1 s to reach 3. Each full sweep
  // between 3 and 1 then takes 2 s, so it is at 3 again after 5, 9 and 13 s.
  for (const Sample& s : samples) {
    world.StepSeconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(t->position().x, s.x, 0.05f) << "at " << s.at << " s";
  }
}

TEST_F(TrackPieces, ObstacleMoveOutAndBackFromTheStart) {
  auto* move = Piece<ObstacleMove>();
  // Without centring, the start is one end of the path: x runs from 2 to 2 + 2 = 4 and back, one
  // second each way.
  move->_center = false;
  move->_distance = 2;
  engine::Transform* t = move->transform();
  world.StepFrames(1);
  const float want[] = {4, 2, 4, 2};  // after 1, 2, 3, 4 s
  for (float x : want) {
    world.StepSeconds(1.0);
    EXPECT_NEAR(t->position().x, x, 0.05f);
  }
}

TEST_F(TrackPieces, TheTurningPiecesTurnAboutTheirOwnAxis) {
  auto* rotate = Piece<ObstacleRotate>();
  auto* swing = Piece<ObstacleSwing>();
  world.StepFrames(1);
  world.StepSeconds(0.5);
  EXPECT_NEAR(rotate->transform()->eulerAngles().z, 90, 3.5f);  // within a frame of the half turn's midpoint
  world.StepSeconds(0.5);
  EXPECT_NEAR(swing->transform()->eulerAngles().z, 45, 0.1f);
  world.StepSeconds(1.0);
  float z = swing->transform()->eulerAngles().z;
  // Angles just below zero read as nearly 360, so 359.95 is folded to -0.05 before the comparison.
  EXPECT_NEAR(z > 180 ? z - 360 : z, 0, 0.1f) << "the swing comes back to its start";
}

TEST_F(TrackPieces, ABadDurationLeavesAnObstacleStillWithOneLogLine) {
  // NaN needs its own case: a test such as d <= 0 is false for it.
  const float durations[] = {0, -1, NAN};
  for (float d : durations) {
    // Pieces of earlier rounds stay in the world, so the count of 1 also shows that they do not
    // warn again later.
    engine::Log::Clear();
    auto* fall = Piece<ObstacleFall>();
    fall->_upDuration = d;
    auto* move = Piece<ObstacleMove>();
    move->_duration = d;
    auto* rotate = Piece<ObstacleRotate>();
    rotate->_duration = d;
    // Long enough to cover many frames, so a warning repeated on each frame would break the count.
    world.StepSeconds(2.0);
    // Exact equality, since no movement at all may be applied; a position turned into NaN would
    // fail here too.
    EXPECT_EQ(fall->transform()->position(), engine::Vector3(2, 0, 5)) << d;
    EXPECT_EQ(move->transform()->position(), engine::Vector3(2, 0, 5)) << d;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "ObstacleFall"), 1) << d;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "ObstacleMove"), 1) << d;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "ObstacleRotate"), 1) << d;
  }
}

TEST_F(TrackPieces, APickupLeavesABurstRedForGainsGreenForLosses) {
  struct Case {
    float points;
    engine::Color color;
  } cases[] = {{10, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}}, {-10, {0, 1, 0, 1}}};
  engine::GameObject* burst = world.CreateGameObject("Burst");
  burst->SetActive(false);
  burst->AddComponent<engine::ParticleSystem>();
  // A nested system, so the colour has to reach the whole hierarchy and not just the burst's root.
  world.CreateGameObject("Inner", burst)->AddComponent<engine::ParticleSystem>();
  // Zero counts as a gain: 0 expects the same red as 10, and only -10 expects green.
  for (const Case& c : cases) {
    EXPECT_EQ(PickUp::BurstColor(c.points), c.color);
    auto* pickup = Piece<PickUp>({1, 0, 3});
    pickup->points = c.points;
    pickup->_fxPickup.object.Reset(burst);
    world.StepFrames(1);
    engine::GameObject* mapObject = gameComp->map->gameObject();
    // The old count doubles as the index of the child to come: with 4 children before, the burst
    // is GetChild(4).
    int before = mapObject->childCount();
    // No frame is stepped after this, so the burst must be on the map by the time Destroy returns.
    world.Destroy(pickup->gameObject());
    ASSERT_EQ(mapObject->childCount(), before + 1) << c.points;
    engine::GameObject* fx = mapObject->GetChild(before);
    // The burst appears one unit above the pickup, which stood at y 0.
    EXPECT_EQ(fx->transform()->position(), engine::Vector3(1, 1, 3));
    for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true))
      EXPECT_EQ(ps->main.startColor, c.color) << c.points;
  }
}

TEST_F(TrackPieces, APickupSpinsAQuarterTurnEveryOneAndAHalfSeconds) {
  auto* pickup = Piece<PickUp>();
  world.StepSeconds(1.2);  // past its random delay
  for (int turn = 0; turn < 3; ++turn) {
    float before = pickup->transform()->localEulerAngles().y;
    // The window is exactly one period long, so it holds one quarter turn wherever the random
    // delay has put the pickup in its cycle.
    world.StepSeconds(1.5);
    // Adding 720 keeps the fmod argument positive across the wrap: from 350 to 80 gives -270 + 720
    // = 450, which leaves 90.
    float turned = std::fmod(pickup->transform()->localEulerAngles().y - before + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 90.0f, 1.0f) << "turn " << turn;
  }
}

TEST_F(TrackPieces, ARunnerMapSetsTheAmbientLightAndFog) {
  auto& rs = engine::RenderSettings::Of(world);
  // Fog and its mode are set beforehand to show, at the end, that the map leaves both as they
  // were.
  rs.fog = true;
  rs.fogMode = engine::FogMode::Exponential;
  auto root = std::make_unique<engine::GameObject>("RunnerMap");
  auto* map = root->AddComponent<RunnerMap>();
  map->_skyColor = {0.1f, 0.2f, 0.3f, 1};
  map->_equatorColor = {0.4f, 0.5f, 0.6f, 1};
  map->_groundColor = {0.7f, 0.8f, 0.9f, 1};
  map->_fogColor = {0.3f, 0.3f, 0.1f, 1};
  map->_startDistance = 12;
  map->_endDistance = 80;
  // The colours and distances must be in place by now: the map applies them during Attach, and no
  // frame is stepped before the checks.
  world.Attach(std::move(root));
  EXPECT_EQ(rs.ambientSkyColor, map->_skyColor);
  EXPECT_EQ(rs.ambientEquatorColor, map->_equatorColor);
  EXPECT_EQ(rs.ambientGroundColor, map->_groundColor);
  EXPECT_EQ(rs.fogColor, map->_fogColor);
  EXPECT_EQ(rs.fogStartDistance, 12);
  EXPECT_EQ(rs.fogEndDistance, 80);
  EXPECT_TRUE(rs.fog);
  EXPECT_EQ(rs.fogMode, engine::FogMode::Exponential);
}

}  // namespace
