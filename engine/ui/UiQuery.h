#pragma once
// UiQuery: where things are on the screen, for bots and tests that tap by position. The
// answers come from the same layout and projection the event system hit-tests with, so
// tapping ScreenCenter(button) presses that button (when nothing covers it).
//
// - ScreenRect(rt): the screen-pixel rectangle (origin bottom-left) that bounds the element.
//   Overlay canvases: its world corners (world space is screen pixels there). World-space
//   canvases: its corners projected through the canvas's event camera (Canvas::eventCamera).
//   An element outside any canvas is projected through the main camera.
// - ScreenCenter(c): the screen point of the centre of the component's rectangle (projected
//   itself, not the centre of the bounding box), or for an object without a RectTransform its
//   position projected through the main camera.
// Null or dead input, no camera for a 3D element, or a point behind the camera: logged, and
// the result is an empty Rect / (0, 0); `ok` (optional) tells.
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Component;
class RectTransform;

namespace UiQuery {
Rect ScreenRect(RectTransform* rt, bool* ok = nullptr);
Vector2 ScreenCenter(Component* c, bool* ok = nullptr);
// Whether the pointer is over a raycast target (the current world's event system).
bool IsPointerOverUI();
}  // namespace UiQuery

}  // namespace engine
