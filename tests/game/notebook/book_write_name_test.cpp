// The write-name button: offered for a chosen target once the notebook is open, it writes the
// target's name, then shows its actions.
#include "tests/game/notebook/book_scene.h"

using booktest::NotebookScene;

namespace {

// SetUp builds a scene with one living person but does not play it. The first test can therefore
// set the notebook's flags by hand, while the other two call Play() and go through the button or
// the notebook's own calls.
class BookWriteName : public NotebookScene {
 protected:
  void SetUp() override {
    NotebookScene::SetUp();
    Build({{"John", {0, 0, 2.5f}, {{"Poison", false}}}});
  }
};

TEST_F(BookWriteName, IsOfferedOnlyOnceOpenForATargetNotYetDoomedOrNamed) {
  struct Case {
    const char* what;
    bool open, dying, named, offered;
  } cases[] = {{"before the notebook has opened", false, false, false, false},
               {"target already dying", true, true, false, false},
               {"a name already written", true, false, true, false},
               {"open, living target", true, false, false, true}};
  for (const Case& c : cases) {
    // All rows share one notebook and one person, so each row sets all three flags again; a value
    // left by the row before would decide the result.
    book->isOpen = c.open;
    book->set_Interaction(PersonAt(0));
    PersonAt(0)->set_IsDying(c.dying);
    book->set_HasName(c.named);
    book->ShowWriteName();
    EXPECT_EQ(Shown(book->_writeNameButton), c.offered) << c.what;
    if (c.offered) {
      EXPECT_EQ(book->_writeNameText->text, "John");
    }
  }
}

TEST_F(BookWriteName, ItsPressWritesTheNameThenShowsTheActionsOneSecondLater) {
  Play();
  book->set_Interaction(PersonAt(0));
  book->ShowWriteName();
  ASSERT_TRUE(Shown(book->_writeNameButton));
  Press(book->_writeNameButton.get());
  EXPECT_FALSE(Shown(book->_writeNameButton));
  // This must be an ASSERT: the next line indexes lines[0], which an empty page does not have.
  ASSERT_EQ(book->_namePage.lines.size(), 1u);
  EXPECT_EQ(book->_namePage.lines[0].text->text, "John");
  EXPECT_FALSE(book->CanSetNewInteraction());
  EXPECT_FALSE(Shown(book->_actionButtons[0].button));
  // The 0.05 s on top of the one-second delay absorbs frame rounding.
  world.StepSeconds(1.05);
  EXPECT_TRUE(book->HasName());
  EXPECT_FALSE(book->Writting());
  EXPECT_TRUE(Shown(book->_actionButtons[0].button));
}

TEST_F(BookWriteName, WithoutATargetItsPressAndWriteCallsDoNothing) {
  Play();
  book->set_Interaction(nullptr);
  book->WriteName();
  book->WriteAction(nullptr);
  book->ShowActions();
  world.StepSeconds(1.1);
  EXPECT_TRUE(book->_namePage.lines.empty());
  EXPECT_TRUE(book->_actionPage.lines.empty());
  EXPECT_TRUE(book->CanSetNewInteraction());
  // Three calls without a target, so at least three warnings are expected.
  EXPECT_GE(engine::Log::Count(engine::LogLevel::Warning, "Book:"), 3);
}

}  // namespace
