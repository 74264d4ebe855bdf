// References without which a level cannot be played to its end. The code tolerates each of them
// being empty (it logs and does nothing), which is exactly why an empty one goes unnoticed: the
// play button that is not there, the retry button that never appears.
#include <functional>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/checks/Checks.h"
#include "game/frame/Cam.h"
#include "game/frame/Game.h"
#include "game/frame/Menus.h"
#include "game/minigames/judge/JudgeCharacter.h"
#include "game/notebook/Book.h"
#include "game/notebook/BookKeyboard.h"

namespace Brannoc::checks {

namespace {

// One row of the table. The type and field names are joined into the reported field, such as
// "MenuHome.bPlay", and `type` also decides which components the row applies to. The test is a
// std::function so that members of different classes and types fit in one vector.
struct Required {
  std::string type;   // registered component type
  std::string field;  // its field
  std::function<bool(engine::Component*)> set;
  const char* why;
};

// Makes a row from a pointer to member. R is deduced, so a field of whatever type will do as long
// as it converts explicitly to bool, with true meaning that it is set.
template <class T, class R>
Required Need(const char* type, const char* field, R T::*member, const char* why) {
  // The downcast is unchecked. It holds only because Walk calls the test after the registered name
  // has matched, so the name given in a row must be the one T is registered under.
  return {type, field, [member](engine::Component* c) { return static_cast<bool>(static_cast<T*>(c)->*member); }, why};
}

const std::vector<Required>& Table() {
  // Built on the first call and kept, since Walk asks for the table again for every registered
  // component it visits.
  static const std::vector<Required> table = {
      Need("Game", "menuHome", &Game::menuHome, "no home menu: the level can never be started"),
      Need("Game", "menuGame", &Game::menuGame, "no in-level menu: no way back home or to skip"),
      Need("Game", "menuLose", &Game::menuLose, "no lose menu: a lost level cannot be retried"),
      Need("Game", "menuWin", &Game::menuWin, "no win menu: a won level cannot go on to the next"),
      Need("MenuHome", "bPlay", &MenuHome::bPlay, "no play button: the level can never be started"),
      Need("MenuLose", "bRetry", &MenuLose::bRetry, "no retry button: a lost level cannot be retried"),
      Need("MenuWin", "bNext", &MenuWin::bNext, "no next button: a won level cannot go on to the next"),
      Need("Cam", "bnCamera", &Cam::bnCamera, "no camera: nothing is seen and no tap reaches the scene"),
      Need("BookKeyboard", "_inputField", &BookKeyboard::_inputField, "no name field: no name can be typed"),
      Need("BookKeyboard", "_bookButton", &BookKeyboard::_bookButton, "no notebook button: typing never starts"),
      Need("BookKeyboard", "_editButton", &BookKeyboard::_editButton,
           "no edit button: a rejected name cannot be typed again"),
      Need("JudgeGame.Character", "_leftButton", &JudgeGame::Character::_leftButton,
           "no left button: the left criminal cannot be chosen"),
      Need("JudgeGame.Character", "_rightButton", &JudgeGame::Character::_rightButton,
           "no right button: the right criminal cannot be chosen"),
      Need("JudgeGame.Character", "_leftCriminal", &JudgeGame::Character::_leftCriminal, "no left criminal"),
      Need("JudgeGame.Character", "_rightCriminal", &JudgeGame::Character::_rightCriminal, "no right criminal"),
  };
  return table;
}

// Goes depth first: the object's own components, then each child with its whole subtree. `g` must
// not be null; CheckRequiredReferences sees to that for the root.
void Walk(const std::string& file, engine::GameObject* g) {
  const engine::TypeRegistry& reg = engine::TypeRegistry::Instance();
  for (int i = 0; i < g->componentCount(); ++i) {
    engine::Component* c = g->GetComponentAt(i);
    const engine::TypeInfo* info = reg.FindFor(c);
    // A component the registry does not know has no type name to compare with the rows.
    if (!info) continue;
    for (const Required& r : Table()) {
      // Names are compared exactly, and the loop goes on after a match because a type may have
      // several rows: a BookKeyboard with nothing set gives three errors.
      if (r.type != info->name) continue;
      if (r.set(c)) continue;
      engine::ContentErrors::Report(file, g->Path(), r.type + "." + r.field, r.why);
    }
  }
  for (engine::GameObject* child : g->children()) Walk(file, child);
}

}  // namespace

void CheckRequiredReferences(const std::string& file, engine::GameObject* root) {
  if (root) Walk(file, root);
}

}  // namespace Brannoc::checks
