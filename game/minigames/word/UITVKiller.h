#pragma once
// UITVKiller: the references of the word wheel's user interface; no behaviour of its own.
// - lineParent: where the path's segments are created;
// - handle: a node that follows the finger (the open segment's moving end);
// - triggers: the letter buttons' pointer-event sources, in button order (the i-th source's
//   button, on its object or above it, is the i-th button);
// - bStartLine: the centre start button, where every path begins.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/frame/BNBehaviour.h"
#include "game/minigames/word/PointerEnterSource.h"

namespace Brannoc::TvKiller {

class UITVKiller : public BNBehaviour {
 public:
  engine::Ref<engine::Transform> lineParent;
  engine::Ref<engine::Transform> handle;
  std::vector<engine::Ref<PointerEnterSource>> triggers;
  engine::Ref<engine::Transform> bStartLine;
};

}  // namespace Brannoc::TvKiller
