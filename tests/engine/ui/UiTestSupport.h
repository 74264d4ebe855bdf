/*
 * Builds UI scenes in code and drives them with scripted touches, so that a test can compare what
 * the handlers saw. UiTest owns the world, and the free functions add canvases and elements to it.
 * Run steps that world until the touch script has played out, and after that the test reads click
 * counters or the log a Probe wrote. Screen size and log are global state, so SetUp resets both
 * before each test.
 */
#pragma once
// Small fixtures for the UI tests: canvases and elements built in code, taps through the input
// script (the path real touches take), and a recorder of handler calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"

namespace uitest {

using namespace engine;

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 0.01f) {
  EXPECT_NEAR(r.x, x, eps);
  EXPECT_NEAR(r.y, y, eps);
  EXPECT_NEAR(r.width, w, eps);
  EXPECT_NEAR(r.height, h, eps);
}

inline Canvas* OverlayCanvas(World& w, const std::string& name, int sortingOrder = 0) {
  RectTransform* rt = RectTransform::CreateObject(w, name);
  Canvas* c = rt->gameObject()->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

// An element pinned at the parent's bottom-left corner, its centre at `center`, of `size`.
inline RectTransform* Pinned(World& w, GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
  // With both anchors at (0, 0) the parent's size has no influence: the size delta is the size
  // itself, and the position is measured from the parent's bottom-left corner. The pivot keeps its
  // default, the middle, which makes the position the centre.
  RectTransform* rt = RectTransform::CreateObject(w, name, parent);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(center);
  return rt;
}

inline Button* MakeButton(World& w, GameObject* parent, const std::string& name, Vector2 center,
                          Vector2 size = {200, 100}) {
  RectTransform* rt = Pinned(w, parent, name, center, size);
  rt->gameObject()->AddComponent<Image>();
  return rt->gameObject()->AddComponent<Button>();
}

// Records "<name>:<event>" for every pointer handler call, in order.
class Probe : public Component,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IDropHandler {
 public:
  // The log belongs to the test and must outlive the probe. Several probes may share one log,
  // which is how a test sees the order of events between objects.
  explicit Probe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
  void OnPointerExit(PointerEventData&) override { Add("Exit"); }
  void OnPointerDown(PointerEventData&) override { Add("Down"); }
  void OnPointerUp(PointerEventData&) override { Add("Up"); }
  void OnPointerClick(PointerEventData&) override { Add("Click"); }
  void OnBeginDrag(PointerEventData& d) override {
    Add("BeginDrag");
    lastPress = d.pressPosition;
  }
  void OnDrag(PointerEventData& d) override {
    Add("Drag");
    // Summed over the whole drag, so at the end it holds the full way the finger moved while
    // dragging.
    dragDelta += d.delta;
  }
  void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
  void OnDrop(PointerEventData& d) override {
    Add("Drop");
    dropFrom = d.pointerDrag.get();
  }
  Vector2 dragDelta, lastPress;
  GameObject* dropFrom = nullptr;

 private:
  void Add(const char* what) { log_->push_back(gameObject()->name + ":" + what); }
  std::vector<std::string>* log_;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::ResetSize();
    Log::Clear();
  }
  void TearDown() override { Screen::ResetSize(); }
  void Run(double maxSeconds = 5) {
    // Stops as soon as the script is idle, or after maxSeconds of stepping. Running out of time
    // raises no failure here.
    world.StepUntil([&] { return script.IsIdle(); }, maxSeconds);
  }
  void Tap(Vector2 p) {
    script.Tap(p);
    Run();
  }
  // Adds a counting listener to the button and returns the counter's index for Count. The listener
  // and the vector share ownership of the number, so it stays valid when the vector grows and when
  // the button is destroyed.
  int Clicks(Button* b) {
    auto n = std::make_shared<int>(0);
    b->onClick.Add([n] { ++*n; });
    counters.push_back(n);
    return static_cast<int>(counters.size()) - 1;
  }
  // The index must come from Clicks on the same fixture; it is not checked.
  int Count(int counter) const { return *counters[counter]; }

  World world;
  // Initialised from world, so it has to stay declared below it.
  InputScript& script = world.System<InputScript>();
  std::vector<std::shared_ptr<int>> counters;
};

}  // namespace uitest
