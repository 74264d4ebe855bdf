#include "engine/ui/UiKind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::uikind {

namespace {

uint8_t Compute(const Component* c) {
  return (dynamic_cast<const Canvas*>(c) ? kCanvas : 0) | (dynamic_cast<const CanvasGroup*>(c) ? kGroup : 0) |
         (dynamic_cast<const Selectable*>(c) ? kSelectable : 0) | (dynamic_cast<const Graphic*>(c) ? kGraphic : 0) |
         (dynamic_cast<const RectTransform*>(c) ? kRect : 0);
}

// Looked up for every component of every canvas several times a frame, so the front of the cache
// is a small open-addressed table on the type's address (a few loads per lookup); types that do
// not fit in it fall back to a hash map.
struct Cache {
  static constexpr size_t kSlots = 256;  // far more than the game's component types
  std::array<const std::type_info*, kSlots> types{};
  std::array<uint8_t, kSlots> kinds{};
  std::unordered_map<const std::type_info*, uint8_t> overflow;
};

}  // namespace

uint8_t Of(const Component* c) {
  static Cache& cache = *new Cache;  // kept to the end of the process
  const std::type_info* t = &typeid(*c);
  size_t slot = (reinterpret_cast<uintptr_t>(t) >> 4) & (Cache::kSlots - 1);
  for (size_t probe = 0; probe < 8; ++probe, slot = (slot + 1) & (Cache::kSlots - 1)) {
    if (cache.types[slot] == t) return cache.kinds[slot];
    if (!cache.types[slot]) {
      cache.types[slot] = t;
      cache.kinds[slot] = Compute(c);
      return cache.kinds[slot];
    }
  }
  auto it = cache.overflow.find(t);
  if (it != cache.overflow.end()) return it->second;
  return cache.overflow.emplace(t, Compute(c)).first->second;
}

}  // namespace engine::uikind
