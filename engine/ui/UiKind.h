#pragma once
// What a component is to the UI code (canvas, group, selectable, graphic, rect transform).
// Asking dynamic_cast for every component on every walk is costly, so the answer is kept per
// dynamic type. Main thread only, like the rest of the scene.
#include <cstdint>

namespace engine {

class Component;

namespace uikind {
enum : uint8_t { kCanvas = 1, kGroup = 2, kSelectable = 4, kGraphic = 8, kRect = 16 };
uint8_t Of(const Component* c);
}  // namespace uikind

}  // namespace engine
