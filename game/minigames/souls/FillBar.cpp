/*
 * Shows hunger as a fill that starts full and is tweened to the values passed in; images left
 * unset are skipped.
 */
#include "game/minigames/souls/FillBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace Brannoc {

void FillBar::OnStart() {
  if (iFill) iFill->set_fillAmount(1.0f);
}

void FillBar::Fill(float value) {
  if (!iFill) return;
  // Ends a fill still under way, or two tweens would write the same amount.
  engine::Tweens::Kill(iFill.get());
  engine::UiTweens::FillAmount(iFill.get(), value, FILL_DURATION);
}

void FillBar::Complete() {
  if (iFillBG) iFillBG->gameObject()->SetActive(false);
  if (iOverlay) iOverlay->gameObject()->SetActive(false);
  if (iComplete) iComplete->gameObject()->SetActive(true);
}

}  // namespace Brannoc
