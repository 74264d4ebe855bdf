/*
 * Runs the judge's choice as one timed sequence. Both button handlers pass their own side's
 * objects, plus the opposite criminal, to Kill, which latches `_end`, starts the writing at once
 * and queues the death, the laugh and the win as delayed callbacks. Apart from the chosen
 * criminal, each object may be absent, and its step is then skipped.
 */
#include "game/minigames/judge/JudgeCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/frame/Game.h"
#include "game/minigames/judge/Criminal.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc::JudgeGame {

using engine::Log;

void Character::OnStart() {
  if (auto* canvas = gameObject()->GetComponentInChildren<engine::Canvas>())
    canvas->worldCamera.Reset(engine::Camera::main());
}

void Character::KillLeft() {
  Kill(_leftCriminal.get(), _leftButton.get(), _leftWritePos.get(), _leftName.get(), _rightCriminal.get());
}

void Character::KillRight() {
  Kill(_rightCriminal.get(), _rightButton.get(), _rightWritePos.get(), _rightName.get(), _leftCriminal.get());
}

void Character::Kill(engine::GameObject* criminalObj, engine::GameObject* button, engine::GameObject* writePos,
                     engine::GameObject* nameLine, engine::GameObject* otherObj) {
  // Latched before any other work, so a second press on either side returns here and cannot queue
  // a second death or win.
  if (_end) return;
  _end = true;
  Criminal* c = criminalObj ? criminalObj->GetComponent<Criminal>() : nullptr;
  if (!c) {
    Log::Error("JudgeGame: the chosen criminal is not set");
    return;
  }
  if (button) button->SetActive(false);
  if (_hand && writePos) _hand->transform()->set_position(writePos->transform()->position());
  if (auto* root = Quillkit::BNManager::instance.get())
    if (root->soundManager)
      root->soundManager->PlayEffect("Writing" + std::to_string(engine::Random::RangeInt(1, 4)), 1.0f, "", 0.03f);
  if (_hand)
    if (auto* anim = _hand->GetComponentInChildren<engine::Animator>()) anim->SetTrigger("Write");
  if (nameLine) {
    if (auto* text = nameLine->GetComponentInChildren<engine::Text>()) text->text = c->Name();
    if (auto* mask = nameLine->GetComponent<engine::Image>()) {
      // The mask starts empty, waits 0.25 s and fills over 0.75 s, so the name is complete at 0.25
      // + 0.75 = 1.0 s, just when the death callback runs.
      mask->set_fillAmount(0);
      engine::Tweens::To<float>(
          mask, [mask] { return mask->fillAmount(); }, [mask](const float& v) { mask->set_fillAmount(v); }, 1.0f, 0.75f)
          .SetDelay(0.25f);
    }
  }
  engine::Ref<Criminal> chosen(c);
  engine::Ref<Criminal> other(otherObj ? otherObj->GetComponent<Criminal>() : nullptr);
  InvokeCallback(1.0f, [chosen, other] {
    if (chosen) chosen->Dead();
    if (other) other->Laugh();
  });
  // The win follows the death by 0.8 s: Dead runs at 1.0 s, its ragdoll is released at 1.3 s, and
  // the fall has 0.5 s to show.
  InvokeCallback(1.8f, [] {
    if (GAME) GAME->set_state(Game::States::Win);
  });
}

}  // namespace Brannoc::JudgeGame
