#pragma once
// BookKeyboard: how the player names a target. A text field on the notebook's left page takes
// the letters of the platform keyboard while a drawn hand follows the text; on submit the text
// is normalised (NormalizeName: first letter upper case, the rest lower case, nothing trimmed)
// and compared with the names of the map's people.
//
// - Waiting: the book button shows (from the first Playing frame, and after every kill when
//   the notebook raises OnNewPage). Pressing it sets "ShowLeftKeyboard" and starts typing.
// - Typing (StartWriteName, also the edit button): the field is selected and focused, the book
//   and edit buttons hide, the hand goes to the start of the text over 0.5 s. From the second
//   entry on the placeholder hides when typing starts; on the very first it stays.
// The hand's moves are made in the notebook's own space (the notebook moves with the view):
// back to its start means back to where it was authored on the notebook, wherever the player
// has turned since.
// - Each change of the text moves the hand to the end of the text over 0.15 s (trigger
//   "write"); a text of more than 9 characters (code points) is rejected at once.
// - Submit: an empty text does nothing at all. Otherwise the first person of the map's list
//   whose name equals the normalised text, dead or alive, becomes the notebook's target and
//   its actions show; no match is rejected. Either way the field loses focus and the hand goes
//   back to its start over 0.5 s.
// - Rejection (ClearName): the text turns red at once, fades out from 1 s to 1.5 s, then the
//   field is emptied, its colour restored and the edit button and placeholder shown again.
//   Starting a new entry before that cancels the pending clean-up, so it never wipes the new
//   text.
// - Leaving the field without submitting, while no name is accepted, empties it and shows the
//   edit button.
// - Only while the game is Playing: the book and edit buttons start an entry and a submitted
//   name is matched. Outside play (the win or lose menu, home) they do nothing, so a name typed
//   at a menu never chooses a target.
// The hand is drawn only while the field has the keyboard focus (typing); at rest, and while it
// goes back after a submission or a rejection, it is hidden (its moves and triggers go on).
// With `_useKeyboard` false the component hides its canvases and switches itself off.
#include <string>

#include "engine/math/Color.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Animator;
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Brannoc {

class Book;

class BookKeyboard : public BNBehaviour {
 public:
  static constexpr int MAX_NAME_LENGTH = 9;

  bool _useKeyboard = true;
  engine::Ref<engine::InputField> _inputField;
  engine::Ref<engine::Button> _bookButton;
  engine::Ref<engine::Button> _editButton;
  engine::Ref<engine::GameObject> _canvas;
  engine::Ref<engine::GameObject> _canvasKeyboardLeft;
  engine::Ref<engine::GameObject> _canvasKeyboardRight;
  engine::Ref<engine::Button> _defaultButton;
  engine::Ref<engine::Button> _defaultWriteNameButton;
  engine::Ref<engine::GameObject> _handPivot;
  engine::Ref<engine::GameObject> _moveIcon;
  float _characterWidth = 1;

  bool started() const { return _start; }
  bool firstWrite() const { return _firstWrite; }
  bool onRightPage() const { return _onRightPage; }
  engine::Vector3 startHandPos() const { return _startHandPos; }
  engine::Vector3 startHandLocal() const { return _startHandLocal; }
  engine::Color startTextColor() const { return _startTextColor; }
  // Whether the hand is drawn (set in the late update from the field's focus).
  bool handShown() const { return _handShown == 1; }

  // The book button's press: "ShowLeftKeyboard", then StartWriteName.
  void ShowLeftPage();
  void StartWriteName();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  // The first Playing frame: the book button shows and the move icon hides.
  void OnStartPlaying();
  bool Playing() const;
  void OnValueChanged(const std::string& text);
  void OnSubmit(const std::string& result);
  void OnDeselect(const std::string& text);
  void OnNextPage();
  void StopWriteName();
  void ClearName();
  // Tweens the hand to a world point (or a point of the notebook's own space), taken in the
  // notebook's own space when the tween starts.
  void MoveHand(const engine::Vector3& to, float seconds);
  void MoveHandLocal(const engine::Vector3& to, float seconds);
  engine::Text* InputText() const;

  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::Animator> _handAnim;
  engine::Ref<Book> _book;
  engine::Color _startTextColor;
  engine::Vector3 _startHandPos;
  engine::Vector3 _startHandLocal;  // the same place in the notebook's own space
  bool _start = false;
  bool _firstWrite = false;
  bool _onRightPage = false;
  int _handShown = -1;       // -1 until the first late update
  int _clearGeneration = 0;  // bumped by every new entry: a pending clean-up of an older one is dropped
};

}  // namespace Brannoc
