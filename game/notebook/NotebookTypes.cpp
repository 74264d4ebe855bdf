// Reflection registration of the notebook and its keyboard.
#include "game/notebook/NotebookTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/notebook/Book.h"
#include "game/notebook/BookActionGrid.h"
#include "game/notebook/BookFit.h"
#include "game/notebook/BookKeyboard.h"
#include "game/notebook/BookPageFocus.h"
#include "game/notebook/BookPageLayout.h"
#include "game/notebook/BookWrite.h"

namespace Brannoc {

namespace {

// Describes the book and its page parts to the reflection system. The nested records come first,
// then the components. Records have fields only, while components also expose methods that can be
// called by name.
void RegisterBook(engine::TypeRegistry& reg) {
  reg.Record<Book::Page>("Book.Page").Field("container", &Book::Page::container).Field("handPos", &Book::Page::handPos);
  reg.Record<Book::Line>("Book.Line").Field("mask", &Book::Line::mask).Field("text", &Book::Line::text);
  reg.Record<Book::ActionButton>("Book.ActionButton")
      .Field("button", &Book::ActionButton::button)
      .Field("text", &Book::ActionButton::text)
      .Field("rewardImage", &Book::ActionButton::rewardImage)
      .Field("icon", &Book::ActionButton::icon);
  // The method names are part of the content format: SceneEvent::Raise passes an authored string
  // to CallMethod, and a name not registered for the target's type is logged and skipped. A new
  // Book method that scene events should reach must be added to this list.
  reg.Component<Book>("Book")
      .Field("_bookCanvas", &Book::_bookCanvas)
      .Field("_writeButton", &Book::_writeButton)
      .Field("_infiniteIcon", &Book::_infiniteIcon)
      .Field("_handAnim", &Book::_handAnim)
      .Field("_pfTxt", &Book::_pfTxt)
      .Field("_namePage", &Book::_namePage)
      .Field("_actionPage", &Book::_actionPage)
      .Field("_hand", &Book::_hand)
      .Field("_fxClose", &Book::_fxClose)
      .Field("_writeNameButton", &Book::_writeNameButton)
      .Field("_writeNameText", &Book::_writeNameText)
      .Field("_actionButtons", &Book::_actionButtons)
      .Method("OnEndNextPage", &Book::OnEndNextPage)
      .Method("OnClose", &Book::OnClose)
      .Method("ShowWriteName", &Book::ShowWriteName)
      .Method("ShowActions", &Book::ShowActions)
      .Method("Next", &Book::Next)
      .Method("Close", &Book::Close)
      .Method("NewPage", &Book::NewPage)
      .Method("WriteName", &Book::WriteName)
      .Method("Reset", &Book::Reset)
      .Method("Show", &Book::Show);
  // The two distances use different units. `spacing` is in world units and is divided by the
  // container's vertical scale, while `topPadding` is already local. At a scale of 0.5 the default
  // spacing of 0.085 becomes a local step of 0.17, but the padding is used as authored. The scroll
  // count is run-time state and is not registered.
  reg.Component<BookPageLayout>("BookPageLayout")
      .Field("spacing", &BookPageLayout::spacing)
      .Field("topPadding", &BookPageLayout::topPadding)
      .Field("handPos", &BookPageLayout::handPos)
      .Method("Arrange", &BookPageLayout::Arrange);
  // Arrange is exposed by the same name as on BookPageLayout. The target component of a scene call
  // decides which one runs, so the shared name does not clash.
  reg.Component<BookActionGrid>("BookActionGrid")
      .Field("columns", &BookActionGrid::columns)
      .Field("cellSize", &BookActionGrid::cellSize)
      .Field("gap", &BookActionGrid::gap)
      .Method("Arrange", &BookActionGrid::Arrange);
  reg.Component<BookFit>("BookFit").Field("_fitAspect", &BookFit::_fitAspect).Method("Fit", &BookFit::Fit);
  // The record's name carries its owner as a prefix, as with Book.Page, which keeps a short name
  // such as Side apart from records of other components.
  reg.Record<BookPageFocus::Side>("BookPageFocus.Side")
      .Field("page", &BookPageFocus::Side::page)
      .Field("content", &BookPageFocus::Side::content);
  reg.Component<BookPageFocus>("BookPageFocus")
      .Field("_left", &BookPageFocus::_left)
      .Field("_right", &BookPageFocus::_right)
      .Field("_hiddenBelow", &BookPageFocus::_hiddenBelow)
      .Field("_shownFrom", &BookPageFocus::_shownFrom)
      .Method("Apply", &BookPageFocus::Apply);
}

// Describes the keyboard input and the shape-drawing input together, since both are ways of
// writing in the notebook. Only ShowLeftPage and StartWriteName can be called by name here;
// BookWrite exposes no methods.
void RegisterKeyboard(engine::TypeRegistry& reg) {
  reg.Component<BookKeyboard>("BookKeyboard")
      .Field("_useKeyboard", &BookKeyboard::_useKeyboard)
      .Field("_inputField", &BookKeyboard::_inputField)
      .Field("_bookButton", &BookKeyboard::_bookButton)
      .Field("_editButton", &BookKeyboard::_editButton)
      .Field("_canvas", &BookKeyboard::_canvas)
      .Field("_canvasKeyboardLeft", &BookKeyboard::_canvasKeyboardLeft)
      .Field("_canvasKeyboardRight", &BookKeyboard::_canvasKeyboardRight)
      .Field("_defaultButton", &BookKeyboard::_defaultButton)
      .Field("_defaultWriteNameButton", &BookKeyboard::_defaultWriteNameButton)
      .Field("_handPivot", &BookKeyboard::_handPivot)
      .Field("_moveIcon", &BookKeyboard::_moveIcon)
      .Field("_characterWidth", &BookKeyboard::_characterWidth)
      .Method("ShowLeftPage", &BookKeyboard::ShowLeftPage)
      .Method("StartWriteName", &BookKeyboard::StartWriteName);
  // The camera can be authored, but BookWrite::OnCreate replaces it in every detector. What
  // content really settles is the number of detectors.
  reg.Record<BookWrite::DrawDetector>("BookWrite.DrawDetector").Field("camera", &BookWrite::DrawDetector::camera);
  // `_canvas` refers to the object and not to its Canvas component, because OnCreate both looks
  // the component up on it and deactivates the whole object.
  reg.Component<BookWrite>("BookWrite")
      .Field("_canvas", &BookWrite::_canvas)
      .Field("_defaultCanvas", &BookWrite::_defaultCanvas)
      .Field("_drawDetectors", &BookWrite::_drawDetectors);
}

}  // namespace

// Fetches the shared registry once and passes it to both helpers, so everything lands in the same
// place. RegisterNotebookMode calls this before it adds the actions.
void RegisterNotebookTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  RegisterBook(reg);
  RegisterKeyboard(reg);
}

}  // namespace Brannoc
