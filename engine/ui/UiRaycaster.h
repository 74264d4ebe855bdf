#pragma once
// Hit-testing the pointer against the user interface.
//
// Overlay canvases are tested with a ray straight into the screen at the pointer; world-space
// canvases with the ray of their event camera through the pointer (Camera::ScreenPointToRay).
// A graphic is hit when it is raycastable (Graphic.h) and the ray meets the plane of its
// rectangle, in front of the ray's origin, inside the rectangle. Hits come topmost first:
// overlay canvases (higher sortingOrder first, then the later in hierarchy order), then
// world-space canvases (the canvas whose plane the ray meets nearer first; then higher
// sortingOrder); inside a canvas the graphic drawn last first.
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class World;
struct UiElement;

struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;  // the root canvas
  Vector3 worldPosition;
  float distance = 0;  // along the ray
};

namespace UiRaycaster {
// Every hit at a screen point, topmost first (layout is not run here: see UiLayout).
std::vector<UiHit> RaycastAll(World& world, Vector2 screenPoint);
// The same over `roots`, a UiLayout::RootCanvases answer that is still current.
std::vector<UiHit> RaycastAll(const std::vector<Canvas*>& roots, Vector2 screenPoint);
// Whether `ray` meets an element's rectangle; sets the point and the distance along the ray.
bool Intersect(const UiElement& e, const Ray& ray, Vector3& point, float& distance);
// The ray a root canvas tests the pointer with; false when a world-space canvas has no camera.
bool PointerRay(const Canvas& root, Vector2 screenPoint, Ray& ray);
}  // namespace UiRaycaster

}  // namespace engine
