// UI_Drag and UI_Drop driven by pointer events through the input script, on an overlay canvas
// in a headless world.
#include "game/GameTypes.h"
#include "game/frame/UI_Drag.h"
#include "game/frame/UI_Drop.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Brannoc;
using engine::Vector2;
using engine::Vector3;

namespace {

class DragDrop : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    RegisterGameTypes();
    canvas = uitest::OverlayCanvas(world, "Canvas");
    center = {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
  }
  // An element with an image, its pivot at the canvas centre moved by `offset` pixels.
  engine::RectTransform* Element(const char* name, Vector2 offset) {
    engine::RectTransform* rt = engine::RectTransform::CreateObject(world, name, canvas->gameObject());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->set_sizeDelta({200, 100});
    rt->set_anchoredPosition(offset);
    rt->gameObject()->AddComponent<engine::Image>();
    return rt;
  }
  UI_Drag* Draggable(Vector2 maxMove, bool freezeY) {
    engine::RectTransform* rt = Element("Drag", {0, 0});
    auto* d = rt->gameObject()->AddComponent<UI_Drag>();
    d->maxMove = maxMove;
    d->freezeY = freezeY;
    world.StepFrames(1);  // its start
    Vector3 p = rt->localPosition();
    rt->set_localPosition({p.x, p.y, 5});  // a depth the limits put back to 0
    return d;
  }
  // Presses at `from`, moves by each step in turn (one move per frame), releases where it is.
  void Gesture(Vector2 from, const std::vector<Vector2>& steps) {
    script.Press(from);
    Vector2 at = from;
    for (Vector2 s : steps) {
      at += s;
      script.Move(at);
    }
    script.Release(at);
    Run();
    world.StepFrames(1);
  }

  engine::Canvas* canvas = nullptr;
  Vector2 center;
};

struct DragCase {
  const char* name;
  Vector2 maxMove;
  bool freezeY;
  std::vector<Vector2> steps;  // pointer moves, pixels (20 pixels move the element by 1)
  Vector3 local;               // where the element ends
};

TEST_F(DragDrop, DragStepsMoveTheElementWithinItsLimits) {
  const DragCase cases[] = {
      {"within the limits", {2.5f, 2.5f}, false, {{20, 0}, {20, 10}}, {2, 0.5f, 5}},
      {"x held at its last step inside", {2.5f, 2.5f}, false, {{20, 0}, {20, 0}, {20, 0}}, {2, 0, 0}},
      {"leftwards too: the limit is on |x|", {2.5f, 2.5f}, false, {{-20, 0}, {-20, 0}, {-20, 0}}, {-2, 0, 0}},
      {"y held, x still slides", {5, 1.5f}, false, {{20, 20}, {20, 20}, {20, 20}}, {3, 1, 0}},
      {"freezeY ignores vertical movement", {2.5f, 2.5f}, true, {{20, 20}, {0, -40}}, {1, 0, 5}},
      {"back inside after a held step", {2.5f, 2.5f}, false, {{20, 0}, {20, 0}, {20, 0}, {-40, 0}}, {0, 0, 0}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    UI_Drag* drag = Draggable(c.maxMove, c.freezeY);
    EXPECT_NEAR(drag->startPos.x, 0, 1e-4f);
    EXPECT_NEAR(drag->startPos.y, 0, 1e-4f);
    Gesture(center, c.steps);
    Vector3 p = drag->transform()->localPosition();
    EXPECT_NEAR(p.x, c.local.x, 1e-3f);
    EXPECT_NEAR(p.y, c.local.y, 1e-3f);
    EXPECT_NEAR(p.z, c.local.z, 1e-3f);
    engine::Destroy(drag->gameObject());
    world.StepFrames(1);
  }
}

TEST_F(DragDrop, StartPosIsTheLaidOutPlace) {
  engine::RectTransform* rt = Element("Drag", {-300, 120});
  auto* drag = rt->gameObject()->AddComponent<UI_Drag>();
  world.StepFrames(1);
  EXPECT_NEAR(drag->startPos.x, -300, 1e-3f);
  EXPECT_NEAR(drag->startPos.y, 120, 1e-3f);
}

TEST_F(DragDrop, BeginDragEventIsRaisedOncePerDragAndNeverForATap) {
  UI_Drag* drag = Draggable({100, 100}, false);
  int begins = 0;
  drag->BeginDragEvent.Add([&] { ++begins; });
  Gesture(center, {});  // a tap
  EXPECT_EQ(begins, 0);
  Gesture(center, {{4, 0}, {4, 0}});  // stays under the drag threshold
  EXPECT_EQ(begins, 0);
  Gesture(center, {{20, 0}, {20, 0}, {20, 0}});
  EXPECT_EQ(begins, 1);
  Gesture(center + Vector2{0, 400}, {{20, 0}, {20, 0}});  // begins off the element
  EXPECT_EQ(begins, 1);
}

TEST_F(DragDrop, ADropOnADropTargetReportsTheTargetsWorldPosition) {
  UI_Drag* drag = Draggable({100, 100}, false);
  engine::RectTransform* target = Element("Drop", {0, 500});
  auto* drop = target->gameObject()->AddComponent<UI_Drop>();
  world.StepFrames(1);
  std::vector<Vector3> drops;
  drop->DropEvent.Add([&](Vector3 p) { drops.push_back(p); });
  // released 60 pixels right of the target's centre: the target's own position is reported
  Gesture(center, {{20, 100}, {20, 200}, {20, 200}});
  ASSERT_EQ(drops.size(), 1u);
  Vector3 expected = target->position();
  EXPECT_NEAR(drops[0].x, expected.x, 1e-3f);
  EXPECT_NEAR(drops[0].y, expected.y, 1e-3f);
  EXPECT_NEAR(drops[0].z, expected.z, 1e-3f);
  EXPECT_GT(drag->transform()->localPosition().y, 0);  // the element was dragged meanwhile
}

TEST_F(DragDrop, NothingDropsOutsideATargetOrWithoutADrag) {
  Draggable({100, 100}, false);
  engine::RectTransform* target = Element("Drop", {0, 500});
  auto* drop = target->gameObject()->AddComponent<UI_Drop>();
  world.StepFrames(1);
  int drops = 0;
  drop->DropEvent.Add([&](Vector3) { ++drops; });
  Gesture(center, {{300, 100}, {300, 400}});  // released beside the target
  EXPECT_EQ(drops, 0);
  Gesture(center + Vector2{0, 500}, {});  // a tap on the target
  EXPECT_EQ(drops, 0);
  Gesture(center, {{0, 250}, {0, 250}});  // and on it, for contrast
  EXPECT_EQ(drops, 1);
}

TEST_F(DragDrop, WithoutListenersDragAndDropStillWork) {
  UI_Drag* drag = Draggable({100, 100}, false);
  engine::RectTransform* target = Element("Drop", {0, 500});
  target->gameObject()->AddComponent<UI_Drop>();
  world.StepFrames(1);
  engine::Log::Clear();
  Gesture(center, {{0, 250}, {0, 250}});
  EXPECT_NEAR(drag->transform()->localPosition().y, 25, 1e-3f);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, ""), 0);
}

}  // namespace
