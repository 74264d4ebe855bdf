#pragma once
// Input: read-only view of the current world's pointer and keyboard state, and InputEvents:
// what front ends call to feed it. Both work on World::Current() (creating its InputSystem on
// first use); without a current world, reads give neutral values and pushes are logged and
// dropped. See InputSystem.h for how events become per-frame state.
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector.h"

namespace engine {

class InputSystem;

namespace Input {
// The current world's input system, or nullptr without a current world.
InputSystem* System();
bool pointerDown();         // went down this frame
bool pointerHeld();         // is down (from its down frame to the frame before its up)
bool pointerUp();           // was released this frame
Vector2 pointerPosition();  // the last position when no finger is down
Vector2 pointerDelta();
bool keyboardVisible();
}  // namespace Input

namespace InputEvents {
void PointerDown(Vector2 position);
void PointerMove(Vector2 position);
void PointerUp(Vector2 position);
void Text(const std::string& utf8);
void Backspace();
void Submit();
}  // namespace InputEvents

}  // namespace engine
