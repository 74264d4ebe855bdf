#pragma once
// What a player sees: screen positions of interface elements and of objects in the 3D view.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
}

namespace bots::View {

// The screen point to tap for a button that is shown and interactable, or nothing.
std::optional<engine::Vector2> TapPoint(engine::Button* button);
// Whether the object is active and its centre projects inside the screen in front of the main
// camera.
bool IsOnScreen(const engine::GameObject* object);
// The object's position projected through the main camera (pixels); nothing when behind it.
std::optional<engine::Vector2> ScreenPoint(const engine::Vector3& world);

}  // namespace bots::View
