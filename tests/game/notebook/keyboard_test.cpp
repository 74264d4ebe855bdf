// The name keyboard: normalisation and matching of typed names, rejection and its clean-up,
// the placeholder, the hand, and re-arming after a kill. Names are typed through the input
// script, one character a frame, as the platform keyboard delivers them.
#include "engine/ui/EventSystem.h"
#include "game/notebook/BookKeyboardText.h"
#include "tests/game/notebook/book_scene.h"

using booktest::NotebookScene;
using Brannoc::CharacterInteraction;

namespace {

// Each test runs on a played scene with four people, chosen for the matching rules: two share the
// name Anna, and one name starts with a non-ASCII letter. An entry goes through Begin, Type and
// Submit in that order, and each of these steps a frame at its end so that the result can be read
// at once. After an accepted name Rearm is needed before the next Begin, which insists on a
// visible book button.
class Keyboard : public NotebookScene {
 protected:
  void SetUp() override {
    NotebookScene::SetUp();
    Build({{"John", {0, 0, 2.5f}, {{"Poison", false}, {"Van", false}}},
           {"Anna", {1, 0, 3}, {{"Heart", false}}},
           {"Anna", {-1, 0, 3}, {{"Poison", false}}},
           {"Émile", {2, 0, 3}, {{"Piano", false}}}});
    Play();
    field = keyboard->_inputField.get();
    text = field->textComponent.get();
    placeholder = field->placeholder.get();
  }

  // The book button's press starts an entry.
  void Begin() {
    // A failed ASSERT in a helper leaves only the helper, so the test itself runs on after it.
    ASSERT_TRUE(Shown(keyboard->_bookButton));
    Press(keyboard->_bookButton.get());
    world.StepFrames(1);
    ASSERT_TRUE(field->isFocused());
  }
  void Type(const std::string& s) {
    Script().Type(s);
    // The script delivers one character a frame, so the wait grows with the text; 5 s is only the
    // upper limit.
    world.StepUntil([&] { return Script().IsIdle(); }, 5);
    world.StepFrames(1);
  }
  void Submit() {
    Script().Submit();
    world.StepUntil([&] { return Script().IsIdle(); }, 1);
    world.StepFrames(1);
  }
  // After an accepted name: back to waiting, as after a kill.
  void Rearm() {
    // The target is dropped before the page is renewed, so the keyboard finds nobody chosen on the
    // frame that follows.
    book->set_Interaction(nullptr);
    book->NewPage();
    world.StepFrames(1);
  }
  // The match is exact and ignores alpha; a colour still fading towards red would not count.
  bool Red() const { return text->color.r == 1 && text->color.g == 0 && text->color.b == 0; }

  engine::InputField* field = nullptr;
  engine::Text* text = nullptr;
  engine::GameObject* placeholder = nullptr;
};

TEST(KeyboardText, NormalisationUpperCasesTheFirstCharacterAndLowerCasesTheRest) {
  struct Case {
    const char* typed;
    const char* normalised;
  } cases[] = {
      {"jOHN", "John"},         {"john", "John"},     {"JOHN ", "John "},
      {" john", " john"},       {"x", "X"},           {"", ""},
      {"aNNA lEE", "Anna lee"}, {"éMILE", "Émile"},   {"zOË", "Zoë"},
      {"ÿves", "Ÿves"},         {"łUKASZ", "Łukasz"}, {"иВАН", "Иван"},
      {"σΟΦΙΑ", "Σοφια"},       {"ßtraße", "ßtraße"}, {"7eVEN", "7even"},
      {"o'BRIEN", "O'brien"},
  };
  // Case changes work on whole characters, not bytes: "éMILE" begins with a two-byte UTF-8
  // character and still becomes "Émile". A first character without a single upper-case form (a
  // space, a digit, ß) stays as it is, and the rest is lower-cased all the same, as in "7eVEN" to
  // "7even".
  for (const Case& c : cases) EXPECT_EQ(Brannoc::NormalizeName(c.typed), c.normalised) << c.typed;
  // Length counts characters: "Zoë" takes four bytes in UTF-8 but counts as 3, and "Иван" takes
  // eight but counts as 4.
  EXPECT_EQ(Brannoc::NameLength("Zoë"), 3u);
  EXPECT_EQ(Brannoc::NameLength("Иван"), 4u);
}

TEST_F(Keyboard, ASubmittedNameSelectsTheFirstPersonOfThatNormalisedNameOrIsRejected) {
  struct Case {
    const char* typed;
    int person;  // index in the map's list, -1: nobody
  } cases[] = {{"jOHN", 0}, {"john", 0},  {"John ", -1}, {" John", -1}, {"Jo", -1},
               {"aNNA", 1}, {"ÉMILE", 3}, {"émile", 3},  {"Emile", -1}};
  // The whole normalised name must match: "Jo" is no prefix match, the spaces in "John " and "
  // John" are not trimmed, and "Emile" lacks the accent. "aNNA" gives person 1, although person 2
  // has the same name.
  for (const Case& c : cases) {
    Begin();
    Type(c.typed);
    Submit();
    SCOPED_TRACE(c.typed);
    if (c.person < 0) {
      EXPECT_EQ(book->Interaction(), nullptr);
      EXPECT_TRUE(Red());
      EXPECT_FALSE(keyboard->onRightPage());
      world.StepSeconds(1.6);  // cleared
      EXPECT_EQ(field->text(), "");
      EXPECT_TRUE(Shown(keyboard->_editButton));
      Press(keyboard->_editButton.get());  // try again with the edit button
      world.StepFrames(1);
      // The edit button has opened the field again, so it is closed by hand; otherwise it would
      // still have the focus at the end of the row.
      field->DeactivateInputField();
      Rearm();
    } else {
      EXPECT_EQ(book->Interaction(), PersonAt(c.person));
      EXPECT_TRUE(keyboard->onRightPage());
      EXPECT_FALSE(Red());
      EXPECT_TRUE(Shown(book->_actionButtons[0].button));
      Rearm();
    }
    EXPECT_FALSE(field->isFocused());
  }
}

TEST_F(Keyboard, ATenthCharacterRejectsAtOnceAndTheFieldIsCleanOneAndAHalfSecondsLater) {
  Begin();
  Type("Abcdefghi");  // nine: still typing
  EXPECT_TRUE(field->isFocused());
  EXPECT_FALSE(Red());
  // The script is driven directly because Type() would step one more frame, and t0 should lie as
  // close to the rejection as possible.
  Script().Type("j");
  world.StepUntil([&] { return Script().IsIdle(); }, 1);
  double t0 = world.time();
  EXPECT_TRUE(Red());
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "Abcdefghij");
  EXPECT_FALSE(Shown(keyboard->_editButton));
  // A negative result means the field was never emptied within 3 s.
  ASSERT_GE(SecondsUntil([&] { return field->text().empty(); }, 3), 0);
  EXPECT_NEAR(world.time() - t0, 1.5, 3 * kFrame);
  EXPECT_EQ(text->color, keyboard->startTextColor());
  EXPECT_TRUE(Shown(keyboard->_editButton));
  EXPECT_TRUE(placeholder->activeSelf());
  EXPECT_EQ(book->Interaction(), nullptr);
}

TEST_F(Keyboard, FiftyTypedCharactersStopAtTheTenthAndAreClearedLikeAnyRejection) {
  Begin();
  // The tenth character rejects the entry and starts the 1.5 s wait while forty more are still
  // being delivered. The text can be checked below only because those frames end before the
  // clean-up.
  Type(std::string(50, 'a'));
  EXPECT_EQ(field->text(), std::string(10, 'a'));  // the field stopped taking characters
  world.StepSeconds(1.6);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(Shown(keyboard->_editButton));
}

TEST_F(Keyboard, AnEmptySubmissionChangesNothing) {
  Begin();
  engine::Color before = text->color;
  Submit();
  // Two seconds outlast the 1.5 s clean-up, so a rejection that was wrongly started would show by
  // now.
  world.StepSeconds(2);
  EXPECT_EQ(text->color, before);
  EXPECT_FALSE(Shown(keyboard->_editButton));
  EXPECT_EQ(book->Interaction(), nullptr);
  EXPECT_FALSE(keyboard->onRightPage());
}

TEST_F(Keyboard, ADeadPersonsNameIsAcceptedAndShowsItsActions) {
  PersonAt(0)->set_IsDead(true);
  Begin();
  Type("John");
  Submit();
  EXPECT_EQ(book->Interaction(), PersonAt(0));
  EXPECT_TRUE(Shown(book->_actionButtons[0].button));
  EXPECT_TRUE(Shown(book->_actionButtons[1].button));
  EXPECT_EQ(book->_actionButtons[1].text->text, "Van");
}

TEST_F(Keyboard, ThePlaceholderStaysOnTheFirstEntryAndHidesOnLaterOnes) {
  Begin();
  EXPECT_TRUE(placeholder->activeSelf());
  // The first entry is the exception: the placeholder stays although the field has the focus,
  // until a character is typed.
  EXPECT_TRUE(keyboard->firstWrite());
  Type("J");
  EXPECT_FALSE(placeholder->activeSelf());  // text in the field
  Submit();                                 // rejected: the clean-up shows it again
  world.StepSeconds(1.6);
  EXPECT_TRUE(placeholder->activeSelf());
  Press(keyboard->_editButton.get());
  world.StepFrames(1);
  // The field is empty again, but this is the second entry, so opening it is enough to hide the
  // placeholder.
  EXPECT_FALSE(placeholder->activeSelf());
}

TEST_F(Keyboard, TheHandFollowsTheTextAndGoesBackAfterTheSubmission) {
  engine::Transform* pivot = keyboard->_handPivot->transform();
  engine::Vector3 start = keyboard->startHandLocal();
  EXPECT_NEAR(engine::Vector3::Distance(pivot->localPosition(), start), 0, 1e-4);  // where it rests
  Begin();
  Type("Jo");
  world.StepSeconds(0.2);
  engine::Transform* tt = text->transform();
  // The hand belongs at the end of the text: the text's origin plus one character width for each
  // character along its right axis, here two for "Jo".
  engine::Vector3 end = tt->position() + tt->right() * (keyboard->_characterWidth * 2);
  EXPECT_NEAR(engine::Vector3::Distance(pivot->position(), end), 0, 1e-4);
  // The first pass adds "hn" to the "Jo" already typed, which makes "John"; the second types "xyz"
  // into an empty field.
  for (const char* typed : {"hn", "xyz"}) {  // matched, then (on a new entry) rejected
    if (std::string(typed) == "xyz") {
      Rearm();
      Begin();
    }
    Type(typed);
    Submit();
    // The way back takes about half a second: at 0.45 s the hand is not there yet, at 0.55 s it
    // is.
    world.StepSeconds(0.45);
    EXPECT_GT(engine::Vector3::Distance(pivot->localPosition(), start), 1e-4) << typed;  // on its way
    world.StepSeconds(0.1);
    EXPECT_NEAR(engine::Vector3::Distance(pivot->localPosition(), start), 0, 1e-4) << typed;
  }
}

TEST_F(Keyboard, TheHandReturnsOntoTheNotebookAfterTheViewHasTurned) {
  engine::Transform* pivot = keyboard->_handPivot->transform();
  Begin();
  Type("Xyz");
  // The turn comes between typing and submitting, so a return to a remembered world position would
  // miss the notebook. That is why the check compares local positions.
  body->transform()->set_localEulerAngles({0, 120, 0});  // the player turned while typing
  Submit();
  world.StepSeconds(0.6);
  EXPECT_NEAR(engine::Vector3::Distance(pivot->localPosition(), keyboard->startHandLocal()), 0, 1e-4);
}

TEST_F(Keyboard, LeavingTheFieldWithoutSubmittingEmptiesItAndOffersTheEditButton) {
  Begin();
  Type("Jo");
  engine::EventSystem* es = engine::EventSystem::Current();
  es->SetSelected(nullptr);  // a press elsewhere deselects the field
  world.StepFrames(1);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(Shown(keyboard->_editButton));
  // On the right page a deselection changes nothing.
  Press(keyboard->_editButton.get());
  world.StepFrames(1);
  Type("John");
  Submit();
  es->SetSelected(nullptr);
  world.StepFrames(1);
  EXPECT_FALSE(Shown(keyboard->_editButton));
  EXPECT_EQ(book->Interaction(), PersonAt(0));
}

TEST_F(Keyboard, ANewEntryBeforeTheCleanUpKeepsItsText) {
  Begin();
  Type("Xyz");
  Submit();  // rejected: red, to be cleared at 1.5 s
  world.StepSeconds(0.5);
  // The call is made directly because the edit button is not offered until the clean-up has run.
  keyboard->StartWriteName();
  world.StepFrames(1);
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(Red());
  Type("Jo");
  // The old clean-up was due 1.5 s after the rejection; by now about 2 s have passed, so it would
  // have wiped "Jo" if the new entry had not cancelled it.
  world.StepSeconds(1.5);
  EXPECT_EQ(field->text(), "Jo");
  EXPECT_FALSE(Shown(keyboard->_editButton));
}

TEST_F(Keyboard, AfterAKillTheKeyboardReArms) {
  Begin();
  Type("John");
  Submit();
  ASSERT_EQ(book->Interaction(), PersonAt(0));
  EXPECT_FALSE(Shown(keyboard->_bookButton));
  Press(book->_actionButtons[0].button.get());
  // The wait has to cover the whole written entry, since the book button comes back only when that
  // has ended.
  world.StepSeconds(2.6);  // the entry ends: a new one begins
  EXPECT_TRUE(Shown(keyboard->_bookButton));
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(keyboard->onRightPage());
  Begin();
  Type("aNNA");
  Submit();
  EXPECT_EQ(book->Interaction(), PersonAt(1));
}

}  // namespace
