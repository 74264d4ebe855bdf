/*
 * Turns the engine's pointer-enter callback into an event, to which LineParent::OnStart subscribes
 * for each button.
 */
#include "game/minigames/word/PointerEnterSource.h"

namespace Brannoc::TvKiller {

void PointerEnterSource::OnPointerEnter(engine::PointerEventData& data) { onPointerEnter.Raise(data); }

}  // namespace Brannoc::TvKiller
