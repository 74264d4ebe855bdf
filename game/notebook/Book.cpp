/*
 * Runs the notebook's entries: a name goes on the left page, a chosen action on the right one, and
 * writing that action commits the kill. Button presses lead to WriteName() or SelectAction(), both
 * of which end in Write(), which makes the line and starts the hand. Later steps are chained
 * through delayed calls, so objects that may vanish meanwhile are held as Ref and tested again.
 * `_hasName` and `_writting` together lock the target choice until EndEntry() clears them and
 * either starts a new entry or closes the book.
 */
#include "game/notebook/Book.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/Player.h"
#include "game/notebook/BookAction.h"
#include "game/notebook/BookPageLayout.h"
#include "game/notebook/BookRewards.h"
#include "game/notebook/HandDisplay.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc {

using engine::Log;
using engine::Str;

namespace {
// The player's presses on the notebook change the level: they act only while it is played.
bool PressesAct(const char* what) {
  // A missing GAME counts as not playing, so the press is ignored.
  if (BNBehaviour::GAME && BNBehaviour::GAME->state() == Game::States::Playing) return true;
  Log::Info(Str("Book: ", what, " pressed outside play; ignored"));
  return false;
}
}  // namespace

// ---- Line and Page ----

void Book::Line::End() {
  engine::Text* t = text.get();
  if (!t) return;
  engine::Tweens::To<float>(
      t, [t] { return t->alpha(); }, [t](const float& a) { t->set_alpha(a); }, 0.5f, 0.25f);
}

// Only forgets the lines; unlike Clear() it destroys no objects.
void Book::Page::Init() { lines.clear(); }

void Book::Page::Clear() {
  // The mask sits on the root of the line's object, so destroying its object takes the text below
  // it along.
  for (Line& l : lines)
    if (engine::Image* m = l.mask.get()) engine::Destroy(m->gameObject());
  lines.clear();
}

// ---- accessors ----

CharacterInteraction* Book::Interaction() const { return _interaction.get(); }
void Book::set_Interaction(CharacterInteraction* c) { _interaction.Reset(c); }
BookAction* Book::SelectedAction() const { return _selectedAction.get(); }
void Book::set_SelectedAction(BookAction* a) { _selectedAction.Reset(a); }
engine::Animator* Book::HandAnim() const { return _handAnim.get(); }
engine::Animator* Book::animator() const { return _anim.get(); }

// ---- life cycle ----

void Book::OnCreate() {
  BNBehaviour::OnCreate();
  showRight = "ShowRightKeyboard";
  _anim.Reset(GetComponent<engine::Animator>());

  if (engine::Button* b = _writeNameButton.get()) {
    b->gameObject()->SetActive(false);
    b->onClick.Add(
        [this] {
          if (!_interaction || !PressesAct("the write-name button")) return;
          if (_writeNameButton) _writeNameButton->gameObject()->SetActive(false);
          WriteName();
          // Same 1 s delay as the one after which WriteName() sets `_hasName`, so the actions come
          // up once the name is done.
          InvokeCallback(1.0f, [this] { ShowActions(); });
        },
        this);
  }
  for (size_t i = 0; i < _actionButtons.size(); ++i) {
    engine::Button* b = _actionButtons[i].button.get();
    if (!b) {
      Log::Warning(Str("Book: action button ", i, " of '", gameObject()->name, "' has no button"));
      continue;
    }
    // The button's index doubles as the index into the target's Actions(). Entries without a
    // button are skipped but keep their place, so the later buttons still match their actions.
    int id = static_cast<int>(i);
    b->onClick.Add(
        [this, id] {
          if (!PressesAct("an action button")) return;
          SelectAction(id);
          if (_anim) _anim->ResetTrigger(showRight);
        },
        this);
  }
  DisableActions();
}

void Book::OnStart() {
  Show(false);
  if (engine::Button* b = _writeButton.get())
    b->onClick.Add(
        [this] {
          if (!PressesAct("the write button")) return;
          // One button serves both steps: until a name is written it writes the name, afterwards
          // the selected action.
          if (_hasName)
            WriteAction(_selectedAction.get());
          else
            WriteName();
        },
        this);
  _namePage.Init();
  _actionPage.Init();
  if (GAME) GAME->onStateChange.Add([this](Game::States s) { OnStateChange(s); }, this);
  if (_bookCanvas) _bookCanvas->worldCamera.Reset(NotebookCamera());
}

void Book::OnLateUpdate() {
  // `_handShown` starts at -1, which equals neither 0 nor 1, so the first pass always applies the
  // state; later passes act only on a change.
  int shown = _writting ? 1 : 0;
  if (shown == _handShown) return;
  _handShown = shown;
  SetHandDrawn(_hand.get(), _writting);
}

void Book::OnStateChange(Game::States state) {
  switch (state) {
    case Game::States::Home:
      if (_anim) _anim->Rebind();
      break;
    case Game::States::Playing:
      PlayNotebookEffect("BookOpen", 1.0f, 0.03f);
      if (_anim) _anim->SetTrigger("Open");
      // ShowWriteName() refuses to act until this flag is set, so the name button cannot come up
      // during the first second of opening.
      InvokeCallback(1.0f, [this] { isOpen = true; });
      break;
    default:
      break;
  }
}

// ---- showing ----

void Book::Show(bool show) {
  if (_anim) _anim->SetBool("Show", show);
}

void Book::ShowWriteName() {
  CharacterInteraction* target = _interaction.get();
  if (_hasName || !target || target->IsDying() || !isOpen) return;
  if (_anim) _anim->SetTrigger("ShowLeft");
  if (_writeNameButton) _writeNameButton->gameObject()->SetActive(true);
  if (_writeNameText) _writeNameText->text = target->Name();
  if (_infiniteIcon) _infiniteIcon->set_enabled(false);
}

void Book::ShowActions() {
  CharacterInteraction* target = _interaction.get();
  if (!target) {
    Log::Warning("Book: ShowActions without a target; nothing shown");
    return;
  }
  if (_anim) {
    // The opposite trigger is cleared along with setting this one, so a "ShowLeft" still pending
    // cannot turn the book back.
    _anim->SetTrigger(showRight);
    _anim->ResetTrigger("ShowLeft");
  }
  const auto& actions = target->Actions();
  if (actions.size() > _actionButtons.size())
    Log::Warning(Str("Book: '", target->Name(), "' offers ", actions.size(), " actions but the notebook has ",
                     _actionButtons.size(), " buttons; the extra actions are not shown"));
  for (size_t i = 0; i < actions.size() && i < _actionButtons.size(); ++i) {
    auto* a = dynamic_cast<BookAction*>(actions[i].get());
    ActionButton& b = _actionButtons[i];
    if (!a) continue;  // a destroyed action offers nothing
    if (b.button) b.button->gameObject()->SetActive(true);
    if (b.text) {
      // The label is filled in but kept disabled; the button shows its icon and, for a reward
      // action, the reward image.
      b.text->text = a->ActionName();
      b.text->set_enabled(false);
    }
    if (b.rewardImage) b.rewardImage->set_enabled(a->IsReward());
    if (b.icon) {
      b.icon->set_enabled(true);
      b.icon->sprite = a->Icon();
    }
  }
}

void Book::DisableActions() {
  for (ActionButton& b : _actionButtons)
    if (b.button) b.button->gameObject()->SetActive(false);
}

// ---- choosing an action ----

void Book::SelectAction(int id) {
  CharacterInteraction* target = _interaction.get();
  // The range is tested before the entry is read; the last test rejects an action that has been
  // destroyed since the buttons were shown.
  if (!target || id < 0 || static_cast<size_t>(id) >= target->Actions().size() || !target->Actions()[id]) {
    Log::Warning(Str("Book: action button ", id, " pressed without a matching action of the target; ignored"));
    return;
  }
  auto* a = dynamic_cast<BookAction*>(target->Actions()[id].get());
  if (!a) return;  // an action of another kind offers nothing here
  if (a->IsReward()) {
    // The ad's callback is not a delayed call of this component and may arrive after the book is
    // gone, hence the Ref. It carries the index instead of the action pointer, so OnRewarded()
    // looks the action up afresh.
    engine::Ref<Book> self(this);
    ShowRewardedAd(
        [self, id](bool watched) {
          if (Book* b = self.get()) b->OnRewarded(id, watched);
        },
        "Unlock " + a->ActionName());
    return;
  }
  WriteAction(a);
  DisableActions();
  InvokeCallback(1.0f, [this] {
    if (_anim) _anim->SetTrigger("Idle");
  });
}

void Book::OnRewarded(int id, bool watched) {
  if (!watched) return;  // nothing written: the buttons stay and the player may choose again
  // The game may have left play while the ad was running, so the state is tested a second time
  // here.
  if (!PressesAct("an action button (its rewarded ad ended)")) return;
  CharacterInteraction* target = _interaction.get();
  // `id` needs no test for negative values: SelectAction() has already rejected them before asking
  // for the ad.
  if (!target || static_cast<size_t>(id) >= target->Actions().size() || !target->Actions()[id]) {
    Log::Warning("Book: the rewarded ad ended after its target was gone; nothing written");
    return;
  }
  WriteAction(dynamic_cast<BookAction*>(target->Actions()[id].get()));
  DisableActions();
  InvokeCallback(1.0f, [this] {
    if (_anim) _anim->SetTrigger("Idle");
  });
}

// ---- the kill commit ----

void Book::WriteAction(BookAction* action) {
  CharacterInteraction* target = _interaction.get();
  if (!action || !target) {
    Log::Warning(action ? "Book: WriteAction without a target; ignored"
                        : "Book: WriteAction without an action; ignored");
    return;
  }
  // Namesakes offering an action of the same name die with the target.
  std::vector<BookAction*> same;
  // The search covers the whole world and matches on the action's name only; the loop below then
  // keeps those whose person shares the target's name. With one such namesake the kill count rises
  // by 2: once in the namesake's callback and once in EndEntry().
  if (engine::World* w = world())
    for (BookAction* a : w->FindObjectsOfType<BookAction>())
      if (a != action && a->ActionName() == action->ActionName()) same.push_back(a);
  Log::Info(Str(same.size()));
  const std::string targetName = target->Name();
  for (BookAction* a : same) {
    engine::GameObject* t = a->Target();
    CharacterInteraction* c = t ? t->GetComponent<CharacterInteraction>() : nullptr;
    if (!c || c->Name() != targetName) continue;
    // Person and action can each be destroyed during the wait, so each is held and tested on its
    // own.
    engine::Ref<BookAction> actionRef(a);
    engine::Ref<CharacterInteraction> personRef(c);
    InvokeCallback(1.0f, [actionRef, personRef] {
      if (BookAction* act = actionRef.get()) act->Action();
      if (CharacterInteraction* p = personRef.get()) {
        p->EnableActions(false);
        p->set_IsDying(true);
      }
      Player::killCount += 1;
    });
  }
  target->EnableActions(false);
  target->set_IsDying(true);
  Write(_actionPage, action->ActionName());

  // If the action is destroyed within the second, only its own effect is lost: the book still
  // drops and the entry still ends. The inner delay starts when this callback runs, which puts
  // EndEntry() at 1 + 1.5 = 2.5 s after the write.
  engine::Ref<BookAction> chosen(action);
  InvokeCallback(1.0f, [this, chosen] {
    if (BookAction* a = chosen.get()) a->Action();
    Show(false);
    InvokeCallback(1.5f, [this] { EndEntry(); });
  });
}

void Book::EndEntry() {
  // The order matters: Clear() unlocks the target choice before NewPage() raises OnNewPage, so
  // listeners find CanSetNewInteraction() true. The count is raised before Close(), because
  // OnClose() displays it.
  Clear();
  CharacterKilled();
  Player::killCount += 1;
  if (AllCharactersDead()) {
    Close();
    InvokeCallback(3.0f, [] {
      if (GAME) GAME->set_state(Game::States::Win);
    });
  } else {
    NewPage();
  }
}

bool Book::AllCharactersDead() const {
  Map* map = GAME ? GAME->map.get() : nullptr;
  // Without a map there is nobody left to kill, so the entry ends in the close; a map with no
  // characters gives the same result.
  if (!map) return true;
  for (const auto& ref : map->Characters) {
    CharacterInteraction* c = ref.get();
    if (!c) continue;  // a destroyed person cannot be killed any more
    // Tests IsDying, not IsDead, so a person whose death is committed but still playing does not
    // hold up the close.
    if (!c->IsDying()) return false;
  }
  return true;
}

void Book::Clear() {
  _interaction.Reset();
  _hasName = false;
  _writting = false;
}

void Book::CharacterKilled() {
  // Fades the newest line of each page. The name line fades only when the action page has a line
  // too, so a name written while that page is empty keeps its full alpha.
  if (!_actionPage.lines.empty() && !_namePage.lines.empty()) _namePage.lines.back().End();
  if (!_actionPage.lines.empty()) _actionPage.lines.back().End();
}

// ---- pages ----

void Book::NewPage() {
  // Only name lines are counted: after one or two the page stays, after the third it turns. The
  // old lines are still there when OnNewPage is raised, since they go only when the animation
  // calls OnEndNextPage().
  if (static_cast<int>(_namePage.lines.size()) >= MAX_LINES) Next();
  OnNewPage.Raise();
}

void Book::Next() {
  if (_anim) _anim->SetTrigger("NextPage");
}

void Book::OnEndNextPage() {
  _namePage.Clear();
  _actionPage.Clear();
}

void Book::Close() {
  InvokeCallback(0.3f, [] { PlayNotebookEffect("BookClose", 1.0f, 0.03f); });
  if (_anim) _anim->SetTrigger("Close");
}

void Book::OnClose() {
  if (engine::ParticleSystem* fx = _fxClose.get()) {
    fx->gameObject()->SetActive(true);
    fx->Play();
  }
  MenuGame* menu = GAME ? GAME->menuGame.get() : nullptr;
  if (menu && menu->uiKillcount)
    menu->uiKillcount->Display(Player::killCount);
  else
    Log::Warning("Book: no kill counter on the in-level menu to show the level's kills");
}

void Book::Reset() {
  // State is cleared before NewPage(), which raises OnNewPage and may turn a full page. Lines
  // already written are not removed here, and the book counts as closed until play starts again.
  _hasName = false;
  _writting = false;
  _interaction.Reset();
  _selectedAction.Reset();
  isOpen = false;
  NewPage();
}

// ---- writing ----

void Book::WriteName() {
  CharacterInteraction* target = _interaction.get();
  if (!target) {
    Log::Warning("Book: WriteName without a target; ignored");
    return;
  }
  Write(_namePage, target->Name());
  target->ShowName(false);
  InvokeCallback(1.0f, [this] {
    // `_hasName` is set before `_writting` drops, so CanSetNewInteraction() stays false across the
    // handover from name to action.
    _hasName = true;
    _writting = false;
  });
}

void Book::WriteCustomName(const std::string& name, float duration) {
  if (!std::isfinite(duration) || duration < 0) {
    Log::Warning(Str("Book: WriteCustomName with duration ", duration, "; taken as 0"));
    duration = 0;
  }
  Write(_namePage, name);
  InvokeCallback(duration, [this] {
    CharacterKilled();
    NewPage();
    _writting = false;
  });
}

Book::Line* Book::Write(Page& page, const std::string& text) {
  // The book is raised and `_writting` set even when no line can be made, so a missing template
  // does not stall the callers' delayed steps.
  Show(true);
  Line* made = nullptr;
  engine::Transform* container = page.container.get();
  if (!_pfTxt || !container) {
    Log::Error(Str("Book: '", gameObject()->name, "' has no ", !_pfTxt ? "line template" : "page container", "; \"",
                   text, "\" is not written"));
  } else if (engine::GameObject* obj = engine::Instantiate(_pfTxt, container->gameObject())) {
    Line line;
    line.mask.Reset(obj->GetComponent<engine::Image>());
    line.text.Reset(obj->GetComponentInChildren<engine::Text>(true));
    if (!line.mask || !line.text)
      Log::Warning(Str("Book: the line template lacks its ", !line.mask ? "mask image" : "text", " on its root"));
    if (line.text) {
      line.text->text = text;
      line.text->set_alpha(1.0f);
    }
    // An empty mask hides the text, although its alpha is already 1, until PlayHandAnim() fills
    // it.
    if (line.mask) line.mask->set_fillAmount(0.0f);
    page.lines.push_back(line);
    // Points into the vector, so it holds only until the next line is added or the page is
    // cleared; don't keep it across a delayed call.
    made = &page.lines.back();
    if (auto* layout = container->GetComponent<BookPageLayout>()) layout->Arrange();
  }
  if (_infiniteIcon) _infiniteIcon->set_enabled(false);
  if (_writeButton) _writeButton->gameObject()->SetActive(false);
  if (made) PlayHandAnim(page, *made);
  _writting = true;
  return made;
}

void Book::PlayHandAnim(Page& page, Line& line) {
  if (engine::GameObject* hand = _hand.get()) {
    engine::Transform* anchor = page.handPos.get();
    engine::Transform* container = page.container.get();
    if (anchor && container) {
      // The new line is already in the list, so the size is at least 1 and the first line gets
      // offset 0; the third gets 0.085 * 2 = 0.17. The step follows the container's own up axis,
      // which keeps it right on a tilted book.
      float below = LINE_SPACING * static_cast<float>(page.lines.size() - 1);
      hand->transform()->set_position(anchor->position() - container->up() * below);
    }
  }
  float s = 1.0f;
  if (engine::Animator* a = _handAnim.get()) {
    a->SetTrigger("Write");
    s = a->speed;
  }
  // Written as a negation so that NaN fails too; zero would otherwise divide by zero below, and
  // infinity is caught by the second test.
  if (!(s > 0) || !std::isfinite(s)) {
    Log::Warning(Str("Book: hand animator speed ", s, " cannot pace the ink; using 1"));
    s = 1.0f;
  }
  InvokeCallback(0.2f, [] {
    // The upper bound is exclusive, giving 1 to 3.
    int n = engine::Random::RangeInt(1, 4);
    PlayNotebookEffect(Str("Writing", n), 1.0f, engine::Random::Range(0.8f, 1.2f), 0.03f);
  });
  engine::Image* mask = line.mask.get();
  if (!mask) return;
  mask->set_fillAmount(0.0f);
  // Captures the image, not `line`, because the line's place in the vector may be gone when the
  // callback runs.
  engine::Ref<engine::Image> maskRef(mask);
  // At speed 1 the ink starts at 0.25 s and is full at 1 s, just when the action runs; at speed 2
  // it starts at 0.125 s and is full at 0.5 s.
  float fill = 0.75f / s;
  InvokeCallback(0.25f / s, [maskRef, fill] {
    engine::Image* m = maskRef.get();
    if (!m) return;
    engine::Tweens::To<float>(
        m, [m] { return m->fillAmount(); }, [m](const float& v) { m->set_fillAmount(v); }, 1.0f, fill);
  });
}

}  // namespace Brannoc
