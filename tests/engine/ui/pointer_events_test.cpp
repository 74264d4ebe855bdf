/*
 * Plays scripted taps and drags on canvases and checks which object receives the pointer events,
 * in which order, and when a click results. Most scenes follow one pattern: build canvases and
 * buttons, register counters with Clicks or a Probe log, let the script play, then compare. The
 * tables cover the click rule, what lets a touch pass through to the button below, and which
 * target is on top. Later tests add world-space canvases seen through a camera, gestures running
 * beside the UI, and handlers that change the scene while they are called.
 */
#include <algorithm>
#include <memory>

#include "UiTestSupport.h"
#include "engine/input/Gestures.h"
#include "engine/input/PanGesture.h"
#include "engine/input/TapGesture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::MakeButton;

namespace {

class PointerEventsTest : public uitest::UiTest {};

TEST_F(PointerEventsTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  Canvas* canvas = uitest::OverlayCanvas(world, "Canvas");
  Button* a = MakeButton(world, canvas->gameObject(), "A", {300, 300});
  Button* b = MakeButton(world, canvas->gameObject(), "B", {300, 600});
  // A label inside A: releasing over it still counts as releasing over A.
  RectTransform* label = uitest::Pinned(world, a->gameObject(), "Label", {100, 50}, {100, 40});
  label->gameObject()->AddComponent<Text>();
  const int ca = Clicks(a), cb = Clicks(b);
  const Vector2 onA{300, 300}, onLabel{300, 300}, onB{300, 600}, outside{900, 1500};
  struct Case {
    const char* name;
    std::vector<Vector2> path;
    int clicksA, clicksB;
  } cases[] = {
      {"press and release on A", {onA}, 1, 0},
      {"release on A's label", {{250, 290}, onLabel}, 1, 0},
      {"press on A, release on B", {onA, onB}, 0, 0},
      {"press outside, release on A", {outside, onA}, 0, 0},
      {"press on A, release outside", {onA, outside}, 0, 0},
      {"out and back onto A", {onA, outside, onA}, 1, 0},
      {"press and release on B", {onB}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters run on across the cases, so each case compares the difference.
    int before[2] = {Count(ca), Count(cb)};
    // A path of a single point is a press and a release in the same place.
    script.Drag(c.path, 0.2f);
    Run();
    EXPECT_EQ(Count(ca) - before[0], c.clicksA);
    EXPECT_EQ(Count(cb) - before[1], c.clicksB);
  }
}

TEST_F(PointerEventsTest, ANonInteractableOrHiddenButtonSwallowsNothing) {
  const Vector2 at{500, 500};
  struct Case {
    const char* name;
    // Plain function pointers are enough, as the lambdas in the table capture nothing.
    void (*hide)(Button* top, Canvas* topCanvas);
    bool topClicks;
  } cases[] = {
      {"shown and interactable", [](Button*, Canvas*) {}, true},
      {"not interactable", [](Button* t, Canvas*) { t->set_interactable(false); }, false},
      {"object inactive", [](Button* t, Canvas*) { t->gameObject()->SetActive(false); }, false},
      {"canvas disabled", [](Button*, Canvas* c) { c->set_enabled(false); }, false},
      {"nested canvas disabled",
       [](Button* t, Canvas*) { t->gameObject()->AddComponent<Canvas>()->set_enabled(false); }, false},
      {"group not interactable",
       [](Button* t, Canvas*) { t->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, false},
      {"group lets rays through",
       [](Button* t, Canvas*) { t->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
  };
  for (const Case& c : cases) {
    // Both buttons cover the same spot, and the higher canvas comes first. If its button does not
    // take the tap, the one below must get exactly one click, so a touch is neither lost nor
    // delivered twice.
    SCOPED_TRACE(c.name);
    Canvas* low = uitest::OverlayCanvas(world, "Low", 0);
    Canvas* high = uitest::OverlayCanvas(world, "High", 1);
    Button* under = MakeButton(world, low->gameObject(), "Under", at);
    Button* top = MakeButton(world, high->gameObject(), "Top", at);
    const int cu = Clicks(under), ct = Clicks(top);
    c.hide(top, high);
    Tap(at);
    EXPECT_EQ(Count(ct), c.topClicks ? 1 : 0);
    EXPECT_EQ(Count(cu), c.topClicks ? 0 : 1);
    // Without this the canvases of one case would lie under the tap of the next.
    world.Destroy(low->gameObject());
    world.Destroy(high->gameObject());
  }
}

TEST_F(PointerEventsTest, TheTopmostTargetWins) {
  const Vector2 at{400, 400};
  struct Case {
    const char* name;
    int firstOrder, secondOrder;  // sorting orders of two canvases, created in this order
    bool sameCanvas;              // both buttons on the first canvas, as siblings
    const char* winner;
  } cases[] = {
      {"later sibling on top", 0, 0, true, "Second"},
      {"later canvas on top at equal order", 0, 0, false, "Second"},
      {"higher sorting order on top", 5, 1, false, "First"},
      {"higher sorting order created later", -1, 0, false, "Second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas* c1 = uitest::OverlayCanvas(world, "C1", c.firstOrder);
    Canvas* c2 = uitest::OverlayCanvas(world, "C2", c.secondOrder);
    Button* first = MakeButton(world, c1->gameObject(), "First", at);
    // As siblings the buttons are ordered by creation within the canvas. On two canvases the
    // sorting order decides, and the creation order when those are equal. So 5 beats 1 although
    // the second canvas is newer.
    Button* second = MakeButton(world, (c.sameCanvas ? c1 : c2)->gameObject(), "Second", at);
    const int cf = Clicks(first), cs = Clicks(second);
    Tap(at);
    EXPECT_EQ(Count(cf), std::string(c.winner) == "First" ? 1 : 0);
    EXPECT_EQ(Count(cs), std::string(c.winner) == "Second" ? 1 : 0);
    // The tap has ended by now, yet the object last pointed at is still reported.
    EXPECT_STREQ(world.System<EventSystem>().hovered()->name.c_str(), c.winner);
    world.Destroy(c1->gameObject());
    world.Destroy(c2->gameObject());
  }
}

// A world-space canvas 10 units in front of a camera at the origin, 4 x 2 units, a button on
// its right half.
struct WorldScene {
  explicit WorldScene(World& w, Vector3 canvasPos = {0, 0, 10}) {
    GameObject* camObj = w.CreateGameObject("Cam");
    // Without a camera of its own, the world-space canvas is seen through the main camera, which
    // is the one carrying this tag.
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    RectTransform* root = RectTransform::CreateObject(w, "Board");
    canvas = root->gameObject()->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    root->set_position(canvasPos);
    root->set_sizeDelta({4, 2});
    // Measured from the board's lower left corner: centred at x 3 and 2 wide, the button covers 2
    // to 4 of the board's 4 units, and its full height.
    button = MakeButton(w, root->gameObject(), "Key", {3, 1}, {2, 2});
  }
  Camera* camera;
  Canvas* canvas;
  Button* button;
};

TEST_F(PointerEventsTest, AWorldSpaceButtonIsHitThroughTheCamera) {
  WorldScene scene(world);
  const int clicks = Clicks(scene.button);
  // The camera looks straight at the middle of the board, so the board's centre falls on the
  // screen's centre and its right half lies to the right of it.
  Vector2 centre = UiQuery::ScreenCenter(scene.button);
  EXPECT_GT(centre.x, Screen::width() * 0.5f);  // the right half of the board
  EXPECT_NEAR(centre.y, Screen::height() * 0.5f, 0.5f);
  Rect r = UiQuery::ScreenRect(scene.button->gameObject()->GetComponent<RectTransform>());
  EXPECT_NEAR(r.xMin(), Screen::width() * 0.5f, 0.5f);  // its left edge is the board's middle
  Tap(centre);
  EXPECT_EQ(Count(clicks), 1);
  Tap({r.xMin() - 20, centre.y});  // on the board's left half: no button there
  EXPECT_EQ(Count(clicks), 1);
  // Turned away from the board, the main camera no longer sees it...
  scene.camera->transform()->set_eulerAngles({0, 180, 0});
  Tap(centre);
  EXPECT_EQ(Count(clicks), 1);
  // ...but pointing the canvas at another camera that does makes it work again.
  GameObject* other = world.CreateGameObject("Other");
  // The new camera stands at the origin with its default direction, as the first one did before it
  // was turned, so the same pixel hits the button again.
  scene.canvas->worldCamera = other->AddComponent<Camera>();
  Tap(centre);
  EXPECT_EQ(Count(clicks), 2);
}

TEST_F(PointerEventsTest, OverlayCoversWorldSpaceAndNearerWorldCanvasesWin) {
  WorldScene scene(world);
  // Half as far away means twice as large on screen. Both buttons run from x 0 to 2, so sideways
  // the far one reaches 2 / 10 = 0.2 of the depth and the near one 2 / 5 = 0.4. The far button's
  // centre at 0.1 therefore lies on both.
  WorldScene nearer(world, {0, 0, 5});  // a second camera, tagged too: the first stays main
  const int far = Clicks(scene.button), near = Clicks(nearer.button);
  // At 5 units the near board's button spans the same screen rows; tap where both are.
  Vector2 p = UiQuery::ScreenCenter(scene.button);
  Tap(p);
  EXPECT_EQ(Count(near), 1);
  EXPECT_EQ(Count(far), 0);
  // The low sorting order is deliberate: an overlay canvas lies above world-space ones whatever
  // its order is.
  Canvas* overlay = uitest::OverlayCanvas(world, "Overlay", -10);
  // p is in pixels but is used as canvas units, which works because the canvas has scale 1 at the
  // default screen size.
  Button* cover = MakeButton(world, overlay->gameObject(), "Cover", p, {50, 50});
  const int covered = Clicks(cover);
  Tap(p);
  EXPECT_EQ(Count(covered), 1);
  EXPECT_EQ(Count(near), 1);
}

TEST_F(PointerEventsTest, UiTouchesStillReachTheGestures) {
  Canvas* canvas = uitest::OverlayCanvas(world, "Canvas");
  Button* button = MakeButton(world, canvas->gameObject(), "B", {600, 1300}, {400, 400});
  const int clicks = Clicks(button);
  auto tap = std::make_shared<TapGesture>();
  // Lets the tap be recognised although a pan gesture is registered for the same touches.
  tap->allowSimultaneous = true;
  int taps = 0;
  // Two different start values, so the comparison below cannot pass when neither callback has run.
  int64_t tapFrame = -1, clickFrame = -2;
  tap->stateUpdated.Add([&](TapGesture&) {
    ++taps;
    tapFrame = world.frameCount();
  });
  button->onClick.Add([&] { clickFrame = world.frameCount(); });
  auto pan = std::make_shared<PanGesture>();
  int pans = 0;
  pan->stateUpdated.Add([&](PanGesture&) { ++pans; });
  world.System<Gestures>().Add(pan);
  world.System<Gestures>().Add(tap);
  Tap({600, 1300});
  EXPECT_EQ(Count(clicks), 1);
  EXPECT_EQ(taps, 1);
  // The gesture and the click must see the release in the same frame, not one after the other.
  EXPECT_EQ(tapFrame, clickFrame);
  script.Drag({{600, 1300}, {700, 1300}}, 0.1f);
  Run();
  EXPECT_GE(pans, 3);  // began, executing..., ended, over the button
  // The finger is already up: the answer still refers to the place where it last was.
  EXPECT_TRUE(UiQuery::IsPointerOverUI());
}

TEST_F(PointerEventsTest, DragAndDropHandlersInOrder) {
  std::vector<std::string> log;
  Canvas* canvas = uitest::OverlayCanvas(world, "Canvas");
  auto make = [&](const char* name, Vector2 c) {
    RectTransform* rt = uitest::Pinned(world, canvas->gameObject(), name, c, {250, 250});
    rt->gameObject()->AddComponent<Image>();
    // All probes write to one log, which makes the order between source and target visible.
    return rt->gameObject()->AddComponent<uitest::Probe>(&log);
  };
  // Src spans x 75..325, Dst 675..925; the drag moves 100 px a frame: 300, 400, ..., 800.
  uitest::Probe* src = make("Src", {200, 200});
  uitest::Probe* dst = make("Dst", {800, 200});
  script.Drag({{200, 200}, {800, 200}}, 0.1f);
  Run();
  // The first move starts the drag and also delivers its first Drag in the same frame. From then
  // on Drag goes to Src even where the finger is over nothing or over Dst, while Enter and Exit
  // follow the finger. On release the order is Up, Drop, EndDrag.
  const std::vector<std::string> want = {
      "Src:Enter", "Src:Down", "Src:BeginDrag", "Src:Drag",   // press; 300: still on Src
      "Src:Exit",  "Src:Drag", "Src:Drag",      "Src:Drag",   // 400..600: on nothing
      "Dst:Enter", "Src:Drag", "Src:Drag",                    // 700, 800: on Dst
      "Src:Up",    "Dst:Drop", "Src:EndDrag",   "Dst:Exit"};  // release on Dst
  EXPECT_EQ(log, want);
  // Six moves of 100 px: the move that started the drag is included in the sum.
  EXPECT_EQ(src->dragDelta, (Vector2{600, 0}));
  EXPECT_EQ(src->lastPress, (Vector2{200, 200}));
  EXPECT_EQ(dst->dropFrom, src->gameObject());
}

TEST_F(PointerEventsTest, ADragTakenByAParentCancelsTheButtonsClick) {
  std::vector<std::string> log;
  Canvas* canvas = uitest::OverlayCanvas(world, "Canvas");
  RectTransform* list = uitest::Pinned(world, canvas->gameObject(), "List", {600, 1000}, {800, 800});
  list->gameObject()->AddComponent<Image>();
  list->gameObject()->AddComponent<uitest::Probe>(&log);
  // The list's lower left corner is (200, 600), so (400, 400) inside it is the screen point (600,
  // 1000), where the finger goes down.
  Button* item = MakeButton(world, list->gameObject(), "Item", {400, 400});  // the list's centre
  const int clicks = Clicks(item);
  script.Press({600, 1000});
  Run();
  EXPECT_TRUE(item->isPressed());
  script.MoveAlong({{600, 1000}, {600, 1008}}, 0.05f);  // below the drag threshold: still a press
  Run();
  EXPECT_TRUE(item->isPressed());
  // Moving 32 px up and then back passes the threshold. The button handles no drags, so the drag
  // goes to the list above it, and that ends the press: even a release over the item gives no
  // click.
  script.MoveAlong({{600, 1008}, {600, 1040}, {600, 1000}}, 0.1f);  // a drag, back over the item
  script.Release();
  Run();
  EXPECT_FALSE(item->isPressed());
  EXPECT_EQ(Count(clicks), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "List:BeginDrag"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "List:EndDrag"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "List:Down"), 0);  // the press went to the item
}

TEST_F(PointerEventsTest, PointerEnterFiresForAFingerThatWentDownElsewhere) {
  std::vector<std::string> log;
  Canvas* canvas = uitest::OverlayCanvas(world, "Canvas");
  // Three squares of 200 with their centres at x 200, 500 and 800, which leaves gaps of 100
  // between them.
  for (int i = 0; i < 3; ++i) {
    RectTransform* rt =
        uitest::Pinned(world, canvas->gameObject(), "L" + std::to_string(i), {200.0f + 300 * i, 500}, {200, 200});
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<uitest::Probe>(&log);
  }
  // The press at y 100 lies below the squares, which start at y 400. None of them receives the
  // press, yet they must report the finger when it passes over.
  script.Drag({{200, 100}, {200, 500}, {800, 500}}, 0.5f);  // down below the letters
  Run();
  std::vector<std::string> enters;
  // The log also holds Exit lines, and only the order of the entries matters here.
  for (const auto& e : log)
    if (e.find(":Enter") != std::string::npos) enters.push_back(e);
  EXPECT_EQ(enters, (std::vector<std::string>{"L0:Enter", "L1:Enter", "L2:Enter"}));
  EXPECT_EQ(log.back(), "L2:Exit");  // lifting the finger leaves the last one
}

TEST_F(PointerEventsTest, AGestureRegistryFirstMadeByAClickHandlerWorksFromTheNextFrame) {
  // The point of the test is that the registry does not exist yet, so that the click handler is
  // what creates it.
  ASSERT_EQ(world.FindSystem<Gestures>(), nullptr);
  Canvas* canvas = uitest::OverlayCanvas(world, "Canvas");
  Button* b = MakeButton(world, canvas->gameObject(), "B", {300, 300});
  auto tap = std::make_shared<TapGesture>();
  int taps = 0;
  tap->stateUpdated.Add([&](TapGesture&) { ++taps; });
  // The handler runs again on the second click and adds the same gesture once more; the tap must
  // still count once.
  b->onClick.Add([&] { world.System<Gestures>().Add(tap); });  // during the input phase
  Tap({300, 300});
  // The gesture was added while the first tap was ending, so that tap must not be recognised after
  // the fact.
  EXPECT_EQ(taps, 0);
  Tap({300, 300});
  EXPECT_EQ(taps, 1);
}

TEST_F(PointerEventsTest, HandlersMayDestroyWhatTheyHandle) {
  Canvas* canvas = uitest::OverlayCanvas(world, "Canvas");
  Button* b = MakeButton(world, canvas->gameObject(), "B", {300, 300});
  // The button goes away while its own click event is still being raised, so the event system must
  // not touch it after the call returns.
  b->onClick.Add([&] { world.Destroy(b->gameObject()); });
  Tap({300, 300});
  Tap({300, 300});  // nothing left there
  EXPECT_FALSE(world.System<EventSystem>().IsPointerOverUI());
}

}  // namespace
