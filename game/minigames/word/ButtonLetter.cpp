/*
 * Refreshes the label by polling: code that changes `letter`, such as
 * LineParent::SetLettersInButtons, need not touch the text, which catches up at the next update.
 */
#include "game/minigames/word/ButtonLetter.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brannoc::TvKiller {

void ButtonLetter::Testin() { engine::Log::Info("testing"); }

void ButtonLetter::OnUpdate() {
  if (text) text->text = letter;
}

}  // namespace Brannoc::TvKiller
