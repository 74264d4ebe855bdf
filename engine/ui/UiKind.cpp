#include "engine/ui/UiKind.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::uikind {

uint8_t Of(const Component* c) {
  // A few dozen component types at most: a flat list scanned by address beats hashing.
  static std::vector<std::pair<const std::type_info*, uint8_t>> cache;
  const std::type_info* t = &typeid(*c);
  for (const auto& [type, kind] : cache)
    if (type == t) return kind;
  uint8_t k = (dynamic_cast<const Canvas*>(c) ? kCanvas : 0) | (dynamic_cast<const CanvasGroup*>(c) ? kGroup : 0) |
              (dynamic_cast<const Selectable*>(c) ? kSelectable : 0) | (dynamic_cast<const Graphic*>(c) ? kGraphic : 0) |
              (dynamic_cast<const RectTransform*>(c) ? kRect : 0);
  cache.emplace_back(t, k);
  return k;
}

}  // namespace engine::uikind
