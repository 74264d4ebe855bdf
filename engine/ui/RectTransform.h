#pragma once
// RectTransform: a Transform that also holds a rectangle laid out in its parent's rectangle.
//
// Layout (all in the parent's local units, x right, y up):
// - size = sizeDelta + (anchorMax - anchorMin) * parent size (component-wise). Anchors are
//   fractions of the parent rectangle: equal anchors pin the element to one point with the
//   size sizeDelta; anchors (0,0)-(1,1) stretch it, sizeDelta then being how much larger than
//   the parent it is (negative: margins).
// - rect() is the rectangle in the element's own local space: origin at its pivot, so
//   rect() = (-pivot.x * w, -pivot.y * h, w, h).
// - The anchor reference point is the point of the anchors' rectangle (in the parent rect) at
//   the fraction `pivot`; the element's local position (x, y) = reference + anchoredPosition.
//   Rotation, scale and local z stay free (set them through the Transform API).
//
// Which elements are laid out: those whose parent has a RectTransform. A root of a canvas
// is placed by its Canvas (overlay: the screen) and any other RectTransform under a plain
// Transform is free: its x, y are its own local position (anchoredPosition reads and writes
// it), its size is sizeDelta.
//
// Keeping layout and Transform in step: the layout writes the local position itself, so
// Transform::position() gives laid-out values. When the element is moved through the Transform
// API (set_position, set_localPosition, a move tween), the next layout adopts the move:
// anchoredPosition becomes the new position minus the reference point. Layout runs when a
// RectTransform value is read or set (for the chain of parents), whenever the parent's size
// or anchors change through these setters (for the subtree), and for every canvas in the
// world's input and late-update phases (UiLayout), which picks up a screen size change.
// An element's first layout (when it is created in a scene, or first read) places it from
// anchoredPosition and ignores an x, y given to its Transform before: a prefab's rect fields,
// not its "position", place a laid-out element.
#include <array>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class World;

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  // Creates an object with a RectTransform in `world` under `parent` (nullptr: a root).
  static RectTransform* CreateObject(World& world, const std::string& name, GameObject* parent = nullptr);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  void set_anchorMin(Vector2 v);
  void set_anchorMax(Vector2 v);
  void set_pivot(Vector2 v);
  void set_sizeDelta(Vector2 v);
  void set_anchoredPosition(Vector2 v);
  // Sets both anchors at once.
  void SetAnchors(Vector2 min, Vector2 max);

  // Size and rectangle in local units (see above).
  Vector2 size() const;
  Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right. On an overlay
  // canvas world space is screen pixels.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;

  // The RectTransform of the parent object, or nullptr.
  RectTransform* parentRect() const;
  // Whether this element is laid out in its parent's rect (see above).
  bool IsLaidOut() const { return parentRect() != nullptr; }

  // Lays out this element and its parents (a parent first), then every element below it.
  void LayoutSubtree();
  // Lays out the chain of parents and this element.
  void EnsureLayout() const;

 protected:
  void OnCreate() override;

 private:
  friend class Canvas;
  // Places this element from its parent's current rect (adopting a move made through the
  // Transform API first).
  void Sync();
  // The same with the parent's pivot and size already known; returns this element's size.
  Vector2 SyncIn(Vector2 parentPivot, Vector2 parentSize);
  Vector2 AnchorReference(Vector2 parentPivot, Vector2 parentSize) const;
  void Changed();  // after a setter: place self, then the subtree
  // Set by a root canvas that drives this element's size (overlay: screen / scale).
  Canvas* DrivingCanvas() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{};
  Vector2 written_{};  // the local x, y the last layout wrote
  bool hasWritten_ = false;
};

}  // namespace engine
