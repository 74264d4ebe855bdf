#include "engine/ui/UiKind.h"

#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::uikind {

uint8_t Of(const Component* c) {
  // Looked up for every component of every canvas each frame: a hash on the type's address.
  static std::unordered_map<const std::type_info*, uint8_t> cache;
  const std::type_info* t = &typeid(*c);
  auto it = cache.find(t);
  if (it != cache.end()) return it->second;
  uint8_t k = (dynamic_cast<const Canvas*>(c) ? kCanvas : 0) | (dynamic_cast<const CanvasGroup*>(c) ? kGroup : 0) |
              (dynamic_cast<const Selectable*>(c) ? kSelectable : 0) |
              (dynamic_cast<const Graphic*>(c) ? kGraphic : 0) | (dynamic_cast<const RectTransform*>(c) ? kRect : 0);
  cache.emplace(t, k);
  return k;
}

}  // namespace engine::uikind
