// The shipped notebook content: the notebook and player-body prefabs carry what the code needs,
// and the notebook's animator speaks the vocabulary the code sets (the close and page-turn
// states end with the events that finish them).
#include "engine/anim/AnimatorController.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "game/notebook/BookPageLayout.h"
#include "tests/game/notebook/book_scene.h"

using booktest::NotebookScene;

namespace {

// Checks shipped assets against the names, types and parts that the notebook code relies on, so
// that an edit to the content which breaks the code shows up here. The controller tests load an
// asset by its path and need no scene. The prefab tests call Build() first and only then read the
// notebook, body, player and keyboard it provides. Where a missing item would make the following
// checks meaningless or crash them, the test stops there.
class BookContent : public NotebookScene {};

// Searches the layers in order and returns the first state of that name, or null if no layer has
// one. The pointer leads into the controller, so the caller must keep the controller loaded while
// using it.
const engine::AnimatorState* StateOf(const engine::AnimatorController& c, const std::string& name) {
  for (const auto& layer : c.layers) {
    int i = layer.FindState(name);
    if (i >= 0) return &layer.states[static_cast<size_t>(i)];
  }
  return nullptr;
}

TEST_F(BookContent, TheNotebookControllerHasEveryParameterAndItsClosingEvents) {
  auto c = engine::Resources::Load<engine::AnimatorController>("Controllers/Notebook");
  ASSERT_NE(c, nullptr) << ContentErrorText();
  struct Param {
    const char* name;
    engine::AnimatorParameterType type;
  } params[] = {{"Show", engine::AnimatorParameterType::Bool},
                {"Open", engine::AnimatorParameterType::Trigger},
                {"Close", engine::AnimatorParameterType::Trigger},
                {"NextPage", engine::AnimatorParameterType::Trigger},
                {"ShowLeft", engine::AnimatorParameterType::Trigger},
                {"ShowRightKeyboard", engine::AnimatorParameterType::Trigger},
                {"ShowLeftKeyboard", engine::AnimatorParameterType::Trigger},
                {"Idle", engine::AnimatorParameterType::Trigger}};
  // The type matters as much as the name: Show is a Bool that holds its value, while the others
  // are triggers.
  for (const Param& p : params) {
    int i = c->FindParameter(p.name);
    // Stops the test on a missing parameter, because the index is used on the next line.
    ASSERT_GE(i, 0) << p.name;
    EXPECT_EQ(c->parameters[static_cast<size_t>(i)].type, p.type) << p.name;
  }
  struct Ending {
    const char* state;
    const char* method;
  } endings[] = {{"Close", "OnClose"}, {"NextPage", "OnEndNextPage"}};
  for (const Ending& e : endings) {
    const engine::AnimatorState* s = StateOf(*c, e.state);
    ASSERT_NE(s, nullptr) << e.state;
    ASSERT_FALSE(s->events.empty()) << e.state;
    // Only the last event is checked. It must sit exactly at the state's length, so that the
    // finishing method runs when the animation has played out and not before.
    EXPECT_EQ(s->events.back().method, e.method) << e.state;
    EXPECT_FLOAT_EQ(s->events.back().time, s->length) << e.state;
  }
}

TEST_F(BookContent, TheHandControllerKnowsBothWriteTriggers) {
  auto c = engine::Resources::Load<engine::AnimatorController>("Controllers/Hand");
  ASSERT_NE(c, nullptr) << ContentErrorText();
  // The two triggers differ only in case, and the controller must have both spellings.
  for (const char* t : {"Write", "write"}) EXPECT_GE(c->FindParameter(t), 0) << t;
}

TEST_F(BookContent, ThePlayerBodyCarriesTheNotebookBelowItsCamera) {
  Build({{"John", {0, 0, 2.5f}, {{"Poison", false}}}});
  engine::GameObject* bodyObj = body->gameObject();
  EXPECT_EQ(engine::Layers::LayerToName(bodyObj->layer), "Player");
  EXPECT_NE(bodyObj->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(bodyObj->GetComponent<engine::Collider>(), nullptr);
  // Needed before the comparison below, which would also hold if both sides were null.
  ASSERT_NE(body->VirtualCamera(), nullptr);
  EXPECT_EQ(book->GetComponentInParent<engine::VirtualCamera>(), body->VirtualCamera());
  EXPECT_TRUE(player->rightTargetIndicator);
  EXPECT_TRUE(player->leftTargetIndicator);
  // The finger test finds the notebook through a collider on one of the mask's layers, which
  // is a trigger with its own kinematic body (not part of the player's body).
  bool found = false;
  for (engine::Collider* col : book->gameObject()->GetComponentsInChildren<engine::Collider>()) {
    // The mask has one bit per layer: a collider on layer 3 counts only if the bit 1 << 3 = 8 is
    // set. Colliders on other layers are free to differ.
    if (!(body->playerMask & (1 << col->gameObject()->layer))) continue;
    found = true;
    EXPECT_TRUE(col->isTrigger());
    ASSERT_NE(col->attachedRigidbody(), nullptr);
    EXPECT_TRUE(col->attachedRigidbody()->isKinematic());
  }
  // Without this, a notebook with no collider on the mask's layers would pass, as the loop would
  // have checked nothing.
  EXPECT_TRUE(found);
}

TEST_F(BookContent, TheNotebookHasItsPagesButtonsAndKeyboard) {
  Build({{"John", {0, 0, 2.5f}, {{"Poison", false}}}});
  EXPECT_EQ(book->_bookCanvas->renderMode, engine::RenderMode::WorldSpace);
  ASSERT_GE(book->_actionButtons.size(), 4u);
  for (const auto& b : book->_actionButtons) {
    EXPECT_TRUE(b.button && b.text && b.rewardImage && b.icon);
    EXPECT_FALSE(b.button->gameObject()->activeSelf());  // hidden until a target is chosen
  }
  for (const Brannoc::Book::Page* p : {&book->_namePage, &book->_actionPage}) {
    ASSERT_TRUE(p->container && p->handPos);
    auto* layout = p->container->GetComponent<Brannoc::BookPageLayout>();
    ASSERT_NE(layout, nullptr);
    // The hand moves down by LINE_SPACING for each line while the layout places the text, so a
    // different spacing here would make the hand drift away from the line it writes.
    EXPECT_FLOAT_EQ(layout->spacing, Brannoc::Book::LINE_SPACING);
  }
  EXPECT_TRUE(book->_pfTxt);
  EXPECT_TRUE(book->_hand && book->_handAnim && book->_fxClose && book->_writeNameText);
  EXPECT_FALSE(book->_writeNameButton->gameObject()->activeSelf());
  EXPECT_TRUE(keyboard->_inputField && keyboard->_bookButton && keyboard->_editButton && keyboard->_handPivot);
  EXPECT_GT(keyboard->_characterWidth, 0);
  // Zero alpha makes the text field's own caret invisible.
  EXPECT_EQ(keyboard->_inputField->caretColor, engine::Color(0, 0, 0, 0));
  EXPECT_FALSE(Shown(keyboard->_bookButton));  // until play begins
  // The button is checked on both sides of this call, which shows that starting play is what
  // reveals it.
  Play();
  EXPECT_TRUE(Shown(keyboard->_bookButton));
  EXPECT_FALSE(keyboard->_moveIcon->activeSelf());
}

}  // namespace
