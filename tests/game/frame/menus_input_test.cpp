/*
 * Plays scripted touches and direct calls against a small scene and checks what comes out at the
 * other end. Touches queued in InputScript go through the PanController to the Movable objects
 * under the map, so a probe or joystick must be placed there and collected, and the game must be
 * Playing, before a drag can reach it. The look-around test calls the player's handlers itself,
 * while the recogniser and kill counter tests only step frames. Each test builds its scene and
 * runs one frame before using the components.
 */
#include "engine/input/Gestures.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Joystick.h"
#include "game/people/Character.h"
#include "tests/game/frame/GameFixture.h"

using namespace Brannoc;
using States = Game::States;

namespace {

// Records the pan callbacks it receives.
class PanProbe : public Movable {
 public:
  // Sums of all deltas, so the total does not depend on how many frames a drag is spread over.
  float dx = 0, dy = 0;
  int downs = 0, ups = 0;
  void GesturePanDelta(float x, float y) override {
    dx += x;
    dy += y;
  }
  void GesturePanDown() override { ++downs; }
  void GesturePanUp() override { ++ups; }
  using Movable::GesturePanDelta;
  using Movable::GesturePanDown;
  using Movable::GesturePanUp;
};

class MenusInput : public test::GameFixture {
 protected:
  // The screen size is shared by all tests, so the half-height one must not leave its size behind.
  void TearDown() override { engine::Screen::ResetSize(); }
  engine::InputScript& script() { return world.System<engine::InputScript>(); }
  // A movable inside the current map, collected by the controller.
  template <class T>
  T* AddToMap() {
    auto* t = world.CreateGameObject("probe", gameComp->map->gameObject())->AddComponent<T>();
    // The object joins a map that is already built, so the controller has to gather its movables
    // again.
    gameComp->GetComponent<PanController>()->Reset();
    return t;
  }
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    script().Drag({from, to}, 0.2f);
    // The script plays out over frames; the two extra frames let the release arrive before the
    // test reads its results.
    world.StepUntil([&] { return script().IsIdle(); }, 2);
    world.StepFrames(2);
  }
};

}  // namespace

TEST_F(MenusInput, PansReachTheMapsMovablesOnlyWhilePlaying) {
  BuildScene({"A"});
  world.StepFrames(1);
  PanProbe* probe = AddToMap<PanProbe>();
  Drag({100, 300}, {200, 300});  // at Home: ignored
  EXPECT_EQ(probe->downs, 0);
  EXPECT_EQ(probe->dx, 0);
  // The same drag runs again with only the state changed, so a count of exactly one also shows
  // that the drag at Home was not kept for later.
  gameComp->set_state(States::Playing);
  Drag({100, 300}, {200, 300});
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_NEAR(probe->dx, 100, 0.01f);  // a 2688-pixel-high screen: pixels as they are
  EXPECT_NEAR(probe->dy, 0, 0.01f);
}

TEST_F(MenusInput, PanDeltasOnAHalfHeightScreenAreDoubled) {
  // Set before the scene is built. Deltas are scaled to a height of 2688, and 2688 / 1344 = 2, so
  // 100 pixels arrive as 200.
  engine::Screen::SetSize(621, 1344);
  BuildScene({"A"});
  world.StepFrames(1);
  PanProbe* probe = AddToMap<PanProbe>();
  gameComp->set_state(States::Playing);
  Drag({100, 300}, {200, 300});
  EXPECT_NEAR(probe->dx, 200, 0.01f);
}

TEST_F(MenusInput, JoystickFollowsTheFingerAndDragsItsOriginAlong) {
  BuildScene({"A"});
  world.StepFrames(1);
  Joystick* stick = AddToMap<Joystick>();
  gameComp->set_state(States::Playing);
  std::vector<std::pair<engine::Vector2, Joystick::e_Action>> moves;
  stick->onMove.Add([&](engine::Vector2 d, Joystick::e_Action a) { moves.emplace_back(d, a); });
  // 300 reference pixels right: (1, 0), the origin dragged 100 to the right; back to 50 right of
  // the touch-down point: (-0.25, 0)
  // the pan begins with the first movement, there the joystick takes its origin
  script().Press({400, 1000});
  script().Move({401, 1000});
  // With the origin at 401 the finger is 300 away, but the stick reaches only 200, so the origin
  // is pulled to 501. Going back to 451 then gives (451 - 501) / 200 = -0.25.
  script().Move({701, 1000});
  script().Move({451, 1000});
  script().Release({451, 1000});
  world.StepUntil([&] { return script().IsIdle(); }, 2);
  world.StepFrames(2);
  ASSERT_GE(moves.size(), 3u);
  EXPECT_EQ(moves.front().second, Joystick::e_Action::BEGAN);
  bool sawFull = false;
  for (auto& [d, a] : moves)
    if (a == Joystick::e_Action::EXECUTING && std::fabs(d.x - 1) < 1e-4f) sawFull = true;
  EXPECT_TRUE(sawFull);
  EXPECT_EQ(moves.back().second, Joystick::e_Action::ENDED);
  // The end of the pan reports the last offset, not zero.
  EXPECT_NEAR(moves.back().first.x, -0.25f, 1e-4f);
  EXPECT_NEAR(moves.back().first.y, 0, 1e-4f);
}

TEST_F(MenusInput, LookAroundStopsAtThirtyDegreesOfPitchAndYawIsFree) {
  BuildScene({"A"});
  world.StepFrames(1);
  // a player with a body and its camera inside the map
  engine::GameObject* p = world.CreateGameObject("Player", gameComp->map->gameObject());
  engine::GameObject* body = world.CreateGameObject("Body", p);
  auto* vcam = world.CreateGameObject("VCam", body)->AddComponent<engine::VirtualCamera>();
  body->AddComponent<Character>();
  Player* player = p->AddComponent<Player>();
  world.StepFrames(1);
  gameComp->set_state(States::Playing);
  // Calls the handlers directly, without the script or the controller, so the deltas are exact.
  player->GesturePanDown();
  for (int i = 0; i < 20; ++i) player->GesturePanDelta(0, -100);  // drag down: look down
  float pitch = vcam->transform()->localEulerAngles().x;
  // Euler angles are read as 0 to 360, so a pitch of -28 comes back as 332 and is folded to -28
  // before its size is compared.
  if (pitch > 180) pitch -= 360;
  EXPECT_LT(std::fabs(pitch), 30.0f);
  EXPECT_GT(std::fabs(pitch), 25.0f);
  for (int i = 0; i < 100; ++i) player->GesturePanDelta(100, 0);  // 400 degrees of yaw
  // Yaw turns the body while pitch tilts only the camera below it; 400 - 360 = 40.
  EXPECT_NEAR(body->transform()->localEulerAngles().y, 40.0f, 0.01f);
}

TEST_F(MenusInput, OneTapRecogniserIsSharedByEveryPlayer) {
  BuildScene({"A"});  // its player made the shared tap recogniser
  world.StepFrames(1);
  ASSERT_TRUE(Player::tap && Player::tap->registered());
  auto first = Player::tap;
  int before = engine::Gestures::Current()->count();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* p = world.CreateGameObject("Player", gameComp->map->gameObject());
    p->AddComponent<Player>();
    world.StepFrames(1);
  }
  // The count would miss a recogniser swapped for a new one, and the pointer would miss a second
  // one registered beside it, so both are compared.
  EXPECT_EQ(engine::Gestures::Current()->count(), before);
  EXPECT_EQ(Player::tap, first);
}

TEST_F(MenusInput, KillCounterCountsUpAndStoresAtTheEnd) {
  BuildScene({"A"});
  world.StepFrames(1);
  auto* dm = BNBehaviour::DATAMANAGER.get();
  dm->AddKillCount(10);
  // The test never assigns _tCount, so the counter has to find its text among these children,
  // which are therefore made before it.
  engine::GameObject* panel = world.CreateGameObject("Killcount", gameComp->menuGame->gameObject());
  world.CreateGameObject("Count", panel)->AddComponent<engine::Text>();
  world.CreateGameObject("Skull", panel)->AddComponent<engine::Image>();
  auto* counter = panel->AddComponent<UI_Killcount>();
  gameComp->menuGame->Display();
  std::vector<std::string> shown;
  counter->Display(2);
  for (int i = 0; i < 180; ++i) {
    world.StepFrames(1);
    // Keeps a text only when it changes, so the list holds the steps of the count and not one
    // entry per frame.
    if (shown.empty() || shown.back() != counter->_tCount->text) shown.push_back(counter->_tCount->text);
    if (i == 60) {
      EXPECT_EQ(dm->GetKillCount(), 10);  // not yet stored during the count
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "11", "12"}));
  EXPECT_EQ(dm->GetKillCount(), 12);
  EXPECT_NEAR(counter->_tCount->alpha(), 0, 1e-4f);
}
