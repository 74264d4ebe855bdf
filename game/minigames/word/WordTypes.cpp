// Reflection registration of the word wheel.
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/word/ButtonLetter.h"
#include "game/minigames/word/LettersLine.h"
#include "game/minigames/word/LineParent.h"
#include "game/minigames/word/LineStroke.h"
#include "game/minigames/word/Person.h"
#include "game/minigames/word/PointerEnterSource.h"
#include "game/minigames/word/UITVKiller.h"

namespace Brannoc::TvKiller {

// Registers the wheel's components, with LineParent last, after the LettersLine, Person and
// UITVKiller types its fields refer to. Members are given as pointers, so a renamed or removed one
// fails to compile here, while the strings have to be kept in step by hand.
void RegisterWordTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  // Both ends are fields, though LineParent also assigns them during play as the path grows.
  reg.Component<LettersLine>("LettersLine").Field("pos1", &LettersLine::pos1).Field("pos2", &LettersLine::pos2);
  // Has nothing to list: the ends come from the LettersLine on the same object, and warned_ is
  // private.
  reg.Component<LineStroke>("LineStroke");
  // The onPointerEnter event is not registered; its handlers are added in code by
  // LineParent::OnStart.
  reg.Component<PointerEnterSource>("PointerEnterSource");
  // ButtonLetter.h only forward-declares Image and Text; the headers included above complete those
  // types for the Ref fields.
  reg.Component<ButtonLetter>("ButtonLetter")
      .Field("letter", &ButtonLetter::letter)
      .Field("ring", &ButtonLetter::ring)
      .Field("holderImg", &ButtonLetter::holderImg)
      .Field("text", &ButtonLetter::text)
      .Method("Testin", &ButtonLetter::Testin);
  // _personAnimator is listed as a field, but Person::OnStart overwrites it with the animator
  // found on its own object.
  reg.Component<Person>("Person")
      .Field("personName", &Person::personName)
      .Field("_personAnimator", &Person::_personAnimator)
      .Method("KillPerson", &Person::KillPerson)
      .Method("SetPerson", &Person::SetPerson);
  // The order of triggers matters, since LineParent gives the i-th letter of a stage to the i-th
  // entry.
  reg.Component<UITVKiller>("UITVKiller")
      .Field("lineParent", &UITVKiller::lineParent)
      .Field("handle", &UITVKiller::handle)
      .Field("triggers", &UITVKiller::triggers)
      .Field("bStartLine", &UITVKiller::bStartLine);
  // Play state is registered beside the settings, but OnStart resets nameIndex to 0 and replaces
  // `lr`. The private reportedStage_ is left out, as are the methods that take a gesture, node or
  // image, such as GesturePan, CheckLine and HighLightBt.
  reg.Component<LineParent>("LineParent")
      .Field("words", &LineParent::words)
      .Field("correctNames", &LineParent::correctNames)
      .Field("persons", &LineParent::persons)
      .Field("line", &LineParent::line)
      .Field("platform", &LineParent::platform)
      .Field("uiTvKiller", &LineParent::uiTvKiller)
      .Field("lettesParent", &LineParent::lettesParent)
      .Field("linesParent", &LineParent::linesParent)
      .Field("nameIndex", &LineParent::nameIndex)
      .Field("currentWord", &LineParent::currentWord)
      .Field("lr", &LineParent::lr)
      .Field("_isHoldingPan", &LineParent::_isHoldingPan)
      .Field("_gameStarted", &LineParent::_gameStarted)
      .Method("CheckWord", &LineParent::CheckWord)
      .Method("ClearPath", &LineParent::ClearPath)
      .Method("CreateLine", &LineParent::CreateLine)
      .Method("SetLettersInButtons", &LineParent::SetLettersInButtons)
      .Method("AnimateCenterButton", &LineParent::AnimateCenterButton)
      .Method("DesActivateCenterBtAnimation", &LineParent::DesActivateCenterBtAnimation)
      .Method("UnHighlightBts", &LineParent::UnHighlightBts)
      .Method("Testing", &LineParent::Testing);
}

}  // namespace Brannoc::TvKiller
