/*
 * Runs the typing of a name as a chain of input field events. StartWriteName opens an entry,
 * OnValueChanged moves the hand or rejects an overlong text, and OnSubmit either hands the
 * matching person to the Book or calls ClearName. The Book's OnNewPage event then makes the book
 * button available for another round. Two pieces of state tie the steps together: _onRightPage
 * tells OnDeselect that a name was accepted, and _clearGeneration tells delayed clean-up whether
 * its entry is still the current one.
 */
#include "game/notebook/BookKeyboard.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/notebook/Book.h"
#include "game/notebook/BookKeyboardText.h"
#include "game/notebook/HandDisplay.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc {

using engine::Log;
using engine::Str;

namespace {

void SetShown(const engine::Ref<engine::Button>& b, bool shown) {
  if (b) b->gameObject()->SetActive(shown);
}

// World-space canvases need the notebook's camera to turn screen presses into canvas positions.
void PointAtCamera(engine::GameObject* g) {
  if (!g) return;
  if (auto* c = g->GetComponent<engine::Canvas>()) c->worldCamera.Reset(NotebookCamera());
}

}  // namespace

engine::Text* BookKeyboard::InputText() const { return _inputField ? _inputField->textComponent.get() : nullptr; }

void BookKeyboard::OnCreate() {
  BNBehaviour::OnCreate();
  // Returns before any listener is added, so a switched-off keyboard reacts to no field, button or
  // Book event.
  if (!_useKeyboard) {
    for (auto* g : {_canvas.get(), _canvasKeyboardLeft.get(), _canvasKeyboardRight.get()})
      if (g) g->SetActive(false);
    set_enabled(false);
    return;
  }
  _anim.Reset(GetComponent<engine::Animator>());
  if (_handPivot) _handAnim.Reset(_handPivot->GetComponentInChildren<engine::Animator>(true));
  _book.Reset(GetComponent<Book>());
  if (!_inputField)
    Log::Error(Str("BookKeyboard: '", gameObject()->name, "' has no input field; names cannot be typed"));
  if (!_book) Log::Error(Str("BookKeyboard: '", gameObject()->name, "' has no Book on its object"));

  // Read before anything can turn the text red: StartWriteName later compares against this colour
  // to notice an unfinished rejection.
  if (engine::Text* t = InputText()) _startTextColor = t->color;
  if (_handPivot) {
    // A laid-out element takes its authored place at its first layout: make sure it has.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(_handPivot->transform())) rt->EnsureLayout();
    _startHandPos = _handPivot->transform()->position();
    _startHandLocal = _handPivot->transform()->localPosition();
  }
  if (_inputField) {
    // A transparent caret leaves the drawn hand as the only mark of the writing position.
    _inputField->caretColor = engine::Color(0, 0, 0, 0);
    _inputField->onDeselect.Add([this](const std::string& s) { OnDeselect(s); }, this);
  }
  SetShown(_defaultWriteNameButton, false);
  SetShown(_defaultButton, false);
  SetShown(_bookButton, false);
  if (_bookButton) _bookButton->onClick.Add([this] { ShowLeftPage(); }, this);
  PointAtCamera(_canvas.get());
  if (_inputField) {
    _inputField->onSubmit.Add([this](const std::string& s) { OnSubmit(s); }, this);
    _inputField->onValueChanged.Add([this](const std::string& s) { OnValueChanged(s); }, this);
  }
  if (_editButton) _editButton->onClick.Add([this] { StartWriteName(); }, this);
  SetShown(_editButton, false);
  for (auto* g : {_canvasKeyboardLeft.get(), _canvasKeyboardRight.get()}) {
    if (!g) continue;
    g->SetActive(true);
    PointAtCamera(g);
  }
  if (_book) _book->OnNewPage.Add([this] { OnNextPage(); }, this);
}

void BookKeyboard::OnUpdate() {
  // _start latches, so OnStartPlaying runs once even if the game leaves the Playing state and
  // comes back.
  if (!_start && GAME && GAME->state() == Game::States::Playing) {
    _start = true;
    OnStartPlaying();
  }
}

void BookKeyboard::OnLateUpdate() {
  bool typing = _inputField && _inputField->isFocused();
  int shown = typing ? 1 : 0;
  // _handShown starts at -1, which equals neither 0 nor 1, so the first late update sets the
  // hand's drawing state whatever the focus is; later ones act only on a change.
  if (shown == _handShown) return;
  _handShown = shown;
  SetHandDrawn(_handPivot.get(), typing);
}

void BookKeyboard::OnStartPlaying() {
  SetShown(_bookButton, true);
  if (_moveIcon) _moveIcon->SetActive(false);
}

bool BookKeyboard::Playing() const { return GAME && GAME->state() == Game::States::Playing; }

void BookKeyboard::ShowLeftPage() {
  if (!Playing()) return;
  if (_anim) _anim->SetTrigger("ShowLeftKeyboard");
  StartWriteName();
}

void BookKeyboard::StartWriteName() {
  if (!Playing()) return;
  ++_clearGeneration;
  engine::Text* text = InputText();
  // The raised generation stops the delayed step and the completion handler, but a fade already
  // running would go on changing the colour. It is killed here, and the clean-up its completion
  // would have done to the colour and text is done at once.
  if (text && text->color != _startTextColor) {  // a rejection was still fading out
    engine::Tweens::Kill(text);
    text->color = _startTextColor;
    if (_inputField) _inputField->SetText("");
  }
  if (_inputField) {
    _inputField->Select();
    _inputField->ActivateInputField();
  }
  SetShown(_bookButton, false);
  SetShown(_editButton, false);
  // The hand goes to where the text starts.
  if (text) MoveHand(text->transform()->position(), 0.5f);
  if (_firstWrite) {
    if (_inputField && _inputField->placeholder) _inputField->placeholder->SetActive(false);
  } else {
    _firstWrite = true;
    if (_moveIcon) _moveIcon->SetActive(false);
  }
}

// Converts the world point into the parent's space at the moment of the call; without a parent,
// world and local space are the same.
void BookKeyboard::MoveHand(const engine::Vector3& to, float seconds) {
  if (!_handPivot) return;
  engine::Transform* t = _handPivot->transform();
  engine::Transform* parent = t->parent();
  MoveHandLocal(parent ? parent->InverseTransformPoint(to) : to, seconds);
}

void BookKeyboard::MoveHandLocal(const engine::Vector3& to, float seconds) {
  if (!_handPivot) return;
  // In the notebook's own space: the notebook moves with the view, the hand stays on it.
  engine::Transform* t = _handPivot->transform();
  // Moves can overlap, for example when letters come faster than 0.15 s apart. Ending the running
  // one leaves a single tween in charge of the position.
  engine::Tweens::Kill(t);
  engine::Tweens::LocalMove(t, to, seconds);
}

void BookKeyboard::OnValueChanged(const std::string& text) {
  size_t n = NameLength(text);
  // Counts code points, so accented letters weigh the same as plain ones: 9 pass and the tenth is
  // rejected, before the hand moves or writes.
  if (n > static_cast<size_t>(MAX_NAME_LENGTH)) {
    StopWriteName();
    return;
  }
  // Clearing the field also ends here, so emptying it does not pull the hand or trigger a stroke.
  if (n == 0) return;
  if (engine::Text* t = InputText()) {
    engine::Transform* tt = t->transform();
    // Measured from the text's own position along its right axis, not from the hand, so errors do
    // not add up: 3 characters of width 1 put the hand 3 units along.
    MoveHand(tt->position() + tt->right() * (_characterWidth * static_cast<float>(n)), 0.15f);
  }
  if (_handAnim) _handAnim->SetTrigger("write");
}

void BookKeyboard::StopWriteName() {
  if (_inputField) _inputField->DeactivateInputField();
  ClearName();
}

void BookKeyboard::ClearName() {
  engine::Text* text = InputText();
  if (!text) return;
  text->color = engine::Color::Red();
  // Captured by value: both later steps compare this copy with the member and give up if a new
  // entry has started in between.
  int generation = _clearGeneration;
  engine::Ref<engine::Text> textRef(text);
  InvokeCallback(1.0f, [this, generation, textRef] {
    engine::Text* t = textRef.get();
    if (!t || generation != _clearGeneration) return;
    engine::Color faded = t->color.WithAlpha(0);
    engine::Tweens::To<engine::Color>(
        t, [t] { return t->color; }, [t](const engine::Color& c) { t->color = c; }, faded, 0.5f)
        .OnComplete([this, generation, textRef] {
          engine::Text* t2 = textRef.get();
          // Up to a second and a half has passed since the rejection, so the text, the entry and
          // this component are all checked again before anything is touched.
          if (!t2 || generation != _clearGeneration || !IsAlive()) return;
          if (_inputField) _inputField->SetText("");
          t2->color = _startTextColor;
          SetShown(_editButton, true);
          if (_inputField && _inputField->placeholder) _inputField->placeholder->SetActive(true);
        });
  });
}

void BookKeyboard::OnSubmit(const std::string& result) {
  if (result.empty()) return;
  if (!Playing()) {
    Log::Info("BookKeyboard: a name submitted outside play; ignored");
    return;
  }
  // Only the typed side is normalised: "jOHN" becomes "John" and is then compared exactly, so a
  // person's stored name must already have that form to be found.
  std::string name = NormalizeName(result);
  CharacterInteraction* found = nullptr;
  // Without a game or a map, found stays null and the name is rejected like an unknown one.
  if (Map* map = GAME ? GAME->map.get() : nullptr)
    for (const auto& ref : map->Characters)
      if (CharacterInteraction* c = ref.get(); c && c->Name() == name) {
        found = c;
        break;
      }
  if (found && _book) {
    _book->set_Interaction(found);
    _book->ShowActions();
    // Set before the field is deactivated below, so that a deselect arriving from then on leaves
    // the accepted entry alone.
    _onRightPage = true;
  } else {
    ClearName();
  }
  if (_inputField) _inputField->DeactivateInputField();
  // Uses the local start, not _startHandPos, because that world point goes stale once the notebook
  // has moved with the view.
  MoveHandLocal(_startHandLocal, 0.5f);
}

void BookKeyboard::OnDeselect(const std::string&) {
  if (_onRightPage) return;
  SetShown(_editButton, true);
  if (_inputField) _inputField->SetText("");
}

// Lowering _onRightPage comes last, after the field is emptied; from here on, leaving the field
// counts as an abandoned entry again.
void BookKeyboard::OnNextPage() {
  SetShown(_bookButton, true);
  if (_inputField) _inputField->SetText("");
  _onRightPage = false;
}

}  // namespace Brannoc
