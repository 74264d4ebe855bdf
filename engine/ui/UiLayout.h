#pragma once
// The canvases of a world, their draw order, and the layout pass over all of them.
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class World;

// A drawn graphic of a canvas tree with what drawing and hit-testing need, worked out in one
// walk down the tree.
struct UiElement {
  Graphic* graphic = nullptr;
  Matrix4x4 localToWorld;    // the graphic's RectTransform; world space is screen pixels on overlays
  Rect rect;                 // in its local space
  float alpha = 1;           // colour alpha times the CanvasGroup alphas above
  bool raycastable = false;  // see Graphic::IsRaycastable
};

namespace UiLayout {
// Root canvases on active objects, in hierarchy order (shown or not).
std::vector<Canvas*> RootCanvases(World& world);
// Shown root canvases in draw order (first drawn first): world-space ones (in hierarchy
// order; the renderer sorts them by depth), then overlay ones by sortingOrder, ties in
// hierarchy order.
std::vector<Canvas*> CanvasesInDrawOrder(World& world);
// The drawn graphics of a root canvas's tree in draw order (pre-order of the hierarchy),
// from the current layout (run LayoutAll first for fresh values).
std::vector<UiElement> ElementsInDrawOrder(Canvas* root);
std::vector<Graphic*> GraphicsInDrawOrder(Canvas* root);
// Lays out every root canvas's tree (see RectTransform.h).
void LayoutAll(World& world);
// Lays out the trees of `roots` (a RootCanvases answer still current: laying out moves no object).
void LayoutAll(const std::vector<Canvas*>& roots);
}  // namespace UiLayout

}  // namespace engine
