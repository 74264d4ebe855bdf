#pragma once
// The canvases of a world and their draw order, and the layout pass over all of them.
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class World;

namespace UiLayout {
// Root canvases on active objects, in hierarchy order (shown or not).
std::vector<Canvas*> RootCanvases(World& world);
// Shown root canvases in draw order (first drawn first): world-space ones (in hierarchy
// order; the renderer sorts them by depth), then overlay ones by sortingOrder, ties in
// hierarchy order.
std::vector<Canvas*> CanvasesInDrawOrder(World& world);
// The drawn graphics of a root canvas's tree in draw order (pre-order of the hierarchy).
std::vector<Graphic*> GraphicsInDrawOrder(Canvas* root);
// Lays out every root canvas's tree (see RectTransform.h).
void LayoutAll(World& world);
}  // namespace UiLayout

}  // namespace engine
