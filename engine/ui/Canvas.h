#pragma once
// Canvas: the root of a user-interface tree. Its object needs a RectTransform (a prefab object
// with a "rect" member, or RectTransform::CreateObject).
//
// Render modes:
// - ScreenSpaceOverlay: drawn over the 3D scene in screen pixels. The canvas lays its
//   RectTransform over the whole screen in reference units: scaleFactor() = Screen::height()
//   / referenceResolution.y (screenMatch Height, the default) or Screen::width() /
//   referenceResolution.x (Width); its size is the screen size / scaleFactor, its world
//   position is the screen point at its pivot, its rotation identity and its world scale
//   scaleFactor on every axis. Hence a node's world position on an overlay canvas is in
//   screen pixels. At the reference resolution 1242 x 2688 (the headless default) the scale
//   is 1 and reference units are pixels.
// - WorldSpace: a rectangle in the 3D scene; its RectTransform is placed by its Transform and
//   sized by sizeDelta, in world units (mind the scale). Content is authored so that a
//   canvas reads correctly when its forward axis (+z) points at the viewer (labels turn to
//   look at the camera); pointer hits are two-sided. Pointer rays come from eventCamera():
//   `worldCamera` when set, alive and enabled, else Camera::main(). "Pointing a canvas at
//   the main camera" is `canvas->worldCamera = Camera::main()`.
//
// Order: overlay canvases draw (and take the pointer) above every world-space canvas; among
// overlay canvases a higher sortingOrder is on top, then the later in hierarchy order; among
// world-space canvases the one nearer along the pointer ray is on top; inside
// a canvas later siblings draw on top of earlier ones (pre-order of the hierarchy).
//
// A Canvas under another Canvas is nested: it lays out as an ordinary element of its parent
// canvas and draws in that canvas's order (its sortingOrder and render mode are not used).
// Disabling a Canvas component hides its whole tree (its objects stay active): nothing there
// is drawn or hit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScreenMatch { Height, Width };

class Canvas;

// Every created canvas of a world, so layout and hit tests need not walk the whole scene.
class CanvasRegistry : public Subsystem {
 public:
  explicit CanvasRegistry(World&) {}
  std::vector<Canvas*> canvases;
};

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Vector2 referenceResolution{1242, 2688};
  ScreenMatch screenMatch = ScreenMatch::Height;
  int sortingOrder = 0;
  Ref<Camera> worldCamera;

  // The first live Canvas component of `g` (null when it has none, or for null).
  static Canvas* On(const GameObject* g);
  // True when no ancestor object has a Canvas.
  bool isRootCanvas() const;
  // The outermost canvas of this tree (itself when it is a root).
  Canvas* rootCanvas() const;
  // Pixels per reference unit of a root overlay canvas (1 for other canvases).
  float scaleFactor() const;
  // Size in reference units of a root overlay canvas (the screen / scaleFactor).
  Vector2 ReferenceSize() const;
  // The camera that casts pointer rays into a world-space canvas (nullptr when there is none).
  Camera* eventCamera() const;
  RectTransform* rectTransform() const;
  // Enabled and active, and every canvas above it enabled.
  bool IsShown() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class RectTransform;
  void PlaceRoot(RectTransform& rt);
};

}  // namespace engine
