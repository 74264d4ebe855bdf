#pragma once
// Book: the notebook in front of the player's camera. Its left page (the name page) receives
// names, its right page (the action page) the way each person dies; a drawn hand writes every
// line while the line's mask fills from 0 to 1. The right page also carries the action buttons
// of the current target (`Interaction`).
//
// Entry cycle: idle (no target) -> target chosen (the keyboard sets `Interaction` and calls
// ShowActions) -> writing (the action line is written) -> action playing (notebook dropped)
// -> entry cleared -> a new entry (NewPage raises OnNewPage) or, when every person of the map
// is dying, the close (Close, then Win). CanSetNewInteraction is false from the write of a line
// until the entry is cleared.
//
// Timeline of one kill, from the press of an action button (t = 0), all in game time:
//   0     the action name is written (hand trigger "Write"; "Writing1..3" at 0.2 s; the mask
//         fills from 0.25 / s over 0.75 / s, s = the hand animator's speed); every namesake's
//         action of the same name, and the target's, is committed (IsDying at once);
//   1 s   the action and the namesakes' actions run, the notebook drops (bool "Show" false),
//         the trigger "Idle" is set;
//   2.5 s the entry is cleared, the kill counted, then NewPage or, for the last person, Close
//         ("BookClose" 0.3 s later, trigger "Close"); the close animation's event calls
//         OnClose, which shows the level's kill count;
//   5.5 s (3 s after the close) the game enters Win.
// Each step is a delayed call of this component (InvokeCallback): it is dropped when the
// notebook's object is destroyed or deactivated first, and the rest of that kill never happens.
//
// The player's presses (the action buttons, also when their rewarded ad ends, the write-name
// and write buttons) act only while the game is Playing: at the win or lose menu, or at home,
// they change nothing. Calls from code (the god game's WriteCustomName) are not held back.
//
// Bad input is logged and ignored: an action button without a target or past the target's
// actions, WriteAction without a target or action, a missing line template or page container
// (the entry goes on without a line), a hand animator speed that is not > 0 (taken as 1).
// People whose reference is dead (destroyed) do not hold up the close.
//
// The writing hand (`_hand`) is drawn only while the notebook writes (`Writting`): at rest it
// is hidden, its animator and moves untouched (HandShown tells what the late update set).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Event.h"
#include "game/frame/BNBehaviour.h"
#include "game/frame/Game.h"
#include "game/people/ITargetChooser.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

namespace Brannoc {

class BookAction;
class CharacterInteraction;

class Book : public BNBehaviour, public ITargetChooser {
 public:
  // Name-page lines after which a new entry turns the page.
  static constexpr int MAX_LINES = 3;
  // World distance between two written lines (the hand steps down by it).
  static constexpr float LINE_SPACING = 0.085f;

  // One written line: the mask image at the root of the instantiated template (its fill amount
  // reveals the ink) and the text below it.
  struct Line {
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Text> text;
    // Fades the text's alpha to 0.5 over 0.25 s (a line that is done).
    void End();
  };

  struct Page {
    engine::Ref<engine::Transform> container;  // layout parent of the written lines
    engine::Ref<engine::Transform> handPos;    // where the hand writes the first line
    std::vector<Line> lines;
    void Init();
    // Destroys every line's object, in order, then empties `lines`.
    void Clear();
  };

  struct ActionButton {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Image> icon;
  };

  engine::Ref<engine::Canvas> _bookCanvas;
  engine::Ref<engine::Button> _writeButton;
  engine::Ref<engine::Image> _infiniteIcon;
  engine::Ref<engine::Animator> _handAnim;
  engine::PrefabRef _pfTxt;
  Page _namePage;
  Page _actionPage;
  engine::Ref<engine::GameObject> _hand;
  engine::Ref<engine::ParticleSystem> _fxClose;
  engine::Ref<engine::Button> _writeNameButton;
  engine::Ref<engine::Text> _writeNameText;
  std::vector<ActionButton> _actionButtons;
  bool isOpen = false;
  std::string showRight;
  // Raised at the start of every new entry (add and remove are safe while it is raised).
  engine::Event<> OnNewPage;

  bool HasName() const { return _hasName; }
  void set_HasName(bool v) { _hasName = v; }
  bool Writting() const { return _writting; }
  void set_Writting(bool v) { _writting = v; }
  bool CanSetNewInteraction() const override { return !_hasName && !_writting; }
  CharacterInteraction* Interaction() const;
  void set_Interaction(CharacterInteraction* c);
  BookAction* SelectedAction() const;
  void set_SelectedAction(BookAction* a);
  engine::Animator* HandAnim() const;
  engine::Animator* animator() const;
  // Whether the writing hand is drawn (set in the late update from Writting).
  bool HandShown() const { return _handShown == 1; }

  // Sets the animator bool "Show" (the notebook raised in view).
  void Show(bool show);
  // Only before a name is written, for a target that is not dying, once the notebook is open:
  // "ShowLeft", and the write-name button labelled with the target's name.
  void ShowWriteName();
  // Turns to the right page and shows the target's actions on the buttons, in order.
  void ShowActions();
  void Next();
  void Close();
  void NewPage();
  void WriteName();
  // Commits the kill of `action` on the current target (see the timeline above).
  void WriteAction(BookAction* action);
  // Writes `name` on the name page; `duration` seconds later the entry ends and a new one
  // begins (a negative or non-finite duration counts as 0).
  void WriteCustomName(const std::string& name, float duration);
  void Reset();
  // Called by the page-turn animation when the page has turned: clears both pages.
  void OnEndNextPage();
  // Called by the close animation when the notebook has closed: plays the close effect and
  // shows the level's kill count on the in-level menu.
  void OnClose();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void SelectAction(int id);
  void OnRewarded(int id, bool watched);
  void DisableActions();
  bool AllCharactersDead() const;
  void Clear();
  void CharacterKilled();
  // Returns the new line, or nullptr when no line could be made.
  Line* Write(Page& page, const std::string& text);
  void PlayHandAnim(Page& page, Line& line);
  void OnStateChange(Game::States state);
  void EndEntry();

  engine::Ref<engine::Animator> _anim;
  engine::Ref<CharacterInteraction> _interaction;
  engine::Ref<BookAction> _selectedAction;
  bool _hasName = false;
  bool _writting = false;
  int _handShown = -1;  // -1 until the first late update
};

}  // namespace Brannoc
