/*
 * Types into input fields through scripted touches and keys and compares the events they raise, in
 * order, with the expected list. MakeField builds a field with its text and placeholder and makes
 * all four of its events append a line such as "F change:Jo" to one list, so the order across
 * fields can be checked too. Script calls only queue input: a test has to call Run or Tap before
 * it reads the result. Taps on a field move selection and focus, and a tap at elsewhere takes them
 * away.
 */
#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class InputFieldTest : public uitest::UiTest {
 protected:
  InputField* MakeField(const std::string& name, Vector2 centre) {
    RectTransform* rt = uitest::Pinned(world, canvas->gameObject(), name, centre, {600, 120});
    rt->gameObject()->AddComponent<Image>();
    auto* f = rt->gameObject()->AddComponent<InputField>();
    RectTransform* text = RectTransform::CreateObject(world, "Text", rt->gameObject());
    f->textComponent = text->gameObject()->AddComponent<Text>();
    RectTransform* ph = RectTransform::CreateObject(world, "Placeholder", rt->gameObject());
    ph->gameObject()->AddComponent<Text>()->text = "Name...";
    f->placeholder = ph->gameObject();
    // One loop serves all four events, and the address of the event tells which word goes into its
    // line.
    for (auto* ev : {&f->onValueChanged, &f->onSubmit, &f->onDeselect, &f->onSelect}) {
      const char* kind = ev == &f->onValueChanged ? "change"
                         : ev == &f->onSubmit     ? "submit"
                         : ev == &f->onDeselect   ? "deselect"
                                                  : "select";
      // kind and name are captured by copy because both go out of use when MakeField returns.
      // Through this the listener writes into the fixture's list, which a test may clear midway.
      ev->Add([this, kind, name](const std::string& t) { events.push_back(name + " " + kind + ":" + t); });
    }
    return f;
  }
  bool KeyboardVisible() { return world.System<InputSystem>().keyboardVisible(); }

  // The base class is constructed first, so world already exists when this initialiser uses it.
  Canvas* canvas = uitest::OverlayCanvas(world, "Canvas");
  std::vector<std::string> events;
  // Outside all fields of these tests: the highest is centred at y 1400 and 120 tall, so it ends
  // at 1460.
  const Vector2 elsewhere{600, 2000};
};

TEST_F(InputFieldTest, TypingBackspaceSubmitAndDeselectInOrder) {
  InputField* f = MakeField("F", {600, 1000});
  Tap({600, 1000});  // a tap on the field selects and focuses it
  EXPECT_TRUE(f->isFocused());
  EXPECT_TRUE(KeyboardVisible());
  EXPECT_FALSE(f->placeholder->activeSelf());
  script.Type("Jo");
  script.Backspace();
  script.Backspace();
  script.Backspace();  // on an empty text: no event
  script.Type("Al");
  script.Submit();
  Run();
  EXPECT_FALSE(f->isFocused());
  EXPECT_FALSE(KeyboardVisible());
  EXPECT_TRUE(f->IsSelected());  // submitting keeps the selection
  script.Type("x");              // not focused: ignored
  Run();
  Tap(elsewhere);
  // Each typed character and each effective backspace gives its own change event carrying the text
  // after it. The third backspace and the late "x" are missing from the list, since neither
  // changes the text.
  const std::vector<std::string> want = {"F select:",  "F change:J",  "F change:Jo", "F change:J",   "F change:",
                                         "F change:A", "F change:Al", "F submit:Al", "F deselect:Al"};
  EXPECT_EQ(events, want);
  EXPECT_EQ(f->textComponent->text, "Al");
  EXPECT_FALSE(f->IsSelected());
}

TEST_F(InputFieldTest, DeactivatingWithoutClearingTheSelectionRaisesNoDeselect) {
  InputField* f = MakeField("F", {600, 1000});
  // Selection and focus are set separately here, so that the test can later drop the focus and
  // keep the selection.
  f->Select();
  f->ActivateInputField();
  EXPECT_TRUE(f->isFocused());
  script.Type("ab");
  Run();
  f->DeactivateInputField();
  EXPECT_FALSE(f->isFocused());
  EXPECT_FALSE(KeyboardVisible());
  EXPECT_TRUE(f->IsSelected());
  script.Type("c");  // the keyboard is closed: nothing reaches the field
  Run();
  // No deselect line, although the focus is gone, and no change for the "c" typed after the
  // keyboard closed.
  EXPECT_EQ(events, (std::vector<std::string>{"F select:", "F change:a", "F change:ab"}));
  // Selected still, so the next press elsewhere deselects it.
  Tap(elsewhere);
  EXPECT_EQ(events.back(), "F deselect:ab");
}

TEST_F(InputFieldTest, SelectingAnotherFieldMovesTheFocus) {
  InputField* a = MakeField("A", {600, 1000});
  InputField* b = MakeField("B", {600, 1400});
  Tap({600, 1000});
  script.Type("1");
  Run();
  // One press does both halves: A loses selection and focus before B gains them, which the order
  // of the events below confirms.
  Tap({600, 1400});
  script.Type("2");
  Run();
  EXPECT_EQ(a->text(), "1");
  EXPECT_EQ(b->text(), "2");
  EXPECT_TRUE(b->isFocused());
  EXPECT_FALSE(a->isFocused());
  EXPECT_EQ(events, (std::vector<std::string>{"A select:", "A change:1", "A deselect:1", "B select:", "B change:2"}));
}

TEST_F(InputFieldTest, CharacterLimitCutsTypedAndSetText) {
  struct Case {
    int limit;
    const char* typed;
    const char* set;
    const char* afterTyping;
    const char* afterSet;
    // Expected number of log lines about cutting. A refused key logs one line each, while a text
    // that is set too long logs one however much is cut: with limit 3, d, e and f give three and
    // the set text one more. A limit of 0 means no limit.
    int cuts;
  } cases[] = {
      {0, "abcdef", "0123456789", "abcdef", "0123456789", 0},
      {3, "abcdef", "0123456789", "abc", "012", 4},                                // three refused keys, one cut set
      {2, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t", "\xC3\xA9t", 2},  // code points, not bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    // Clears the cut messages of the previous case, as the count below must cover this one alone.
    Log::Clear();
    InputField* f = MakeField("F", {600, 1000});
    f->set_characterLimit(c.limit);
    f->ActivateInputField();
    script.Type(c.typed);
    Run();
    EXPECT_EQ(f->text(), c.afterTyping);
    f->SetText(c.set);
    EXPECT_EQ(f->text(), c.afterSet);
    EXPECT_EQ(Log::Count("cut to its limit"), c.cuts);
    // The next case puts its field in the same place, so this one has to go first.
    world.Destroy(f->gameObject());
  }
  // Lowering the limit cuts the current text and reports the change.
  InputField* f = MakeField("G", {600, 1000});
  f->SetText("abcdef");
  f->set_characterLimit(4);
  EXPECT_EQ(f->text(), "abcd");
  EXPECT_EQ(events.back(), "G change:abcd");
}

TEST_F(InputFieldTest, ProgrammaticTextAndPlaceholder) {
  InputField* f = MakeField("F", {600, 1000});
  f->SetText("Bob");
  EXPECT_FALSE(f->placeholder->activeSelf());
  // Setting the same text again must stay silent; otherwise a listener that writes the text back
  // would be called without end.
  f->SetText("Bob");  // unchanged: no event
  f->SetText("");
  EXPECT_TRUE(f->placeholder->activeSelf());
  // Updates the shown text but raises no event, which is why "Eve" is absent from the list below.
  f->SetTextWithoutNotify("Eve");
  EXPECT_EQ(f->textComponent->text, "Eve");
  EXPECT_EQ(events, (std::vector<std::string>{"F change:Bob", "F change:"}));
  // Code may hide the placeholder while typing starts; the field does not undo that until the
  // text or the focus changes.
  f->SetTextWithoutNotify("");
  // Normally focusing hides the placeholder even on an empty field; with this flag it stays until
  // there is text.
  f->keepPlaceholderWhileFocused = true;
  f->ActivateInputField();
  EXPECT_TRUE(f->placeholder->activeSelf());
  f->placeholder->SetActive(false);
  // A few idle frames, to show that the field does not set the placeholder's state anew each
  // frame.
  world.StepFrames(3);
  EXPECT_FALSE(f->placeholder->activeSelf());
}

TEST_F(InputFieldTest, ControlCharactersAreDroppedAndANonInteractableFieldTakesNothing) {
  InputField* f = MakeField("F", {600, 1000});
  f->ActivateInputField();
  // Sent directly as an input event and not through the script, so the tab and the line break
  // arrive in one piece with the letters. They are dropped, and the rest is kept.
  InputEvents::Text("a\tb\n");
  world.StepFrames(1);
  EXPECT_EQ(f->text(), "ab");
  f->set_interactable(false);
  InputEvents::Text("c");
  world.StepFrames(1);
  EXPECT_EQ(f->text(), "ab");
  // The field still has the focus from before it was made non-interactable, so it is given up
  // first. The new attempt then has to be refused and logged.
  f->DeactivateInputField();
  f->ActivateInputField();
  EXPECT_FALSE(f->isFocused());
  EXPECT_TRUE(Log::Contains("not interactable"));
}

TEST_F(InputFieldTest, DestroyingTheFocusedFieldClosesTheKeyboardQuietly) {
  InputField* f = MakeField("F", {600, 1000});
  f->ActivateInputField();
  ASSERT_TRUE(KeyboardVisible());
  // Forgets what focusing the field reported, so that the final check covers the destruction and
  // what follows.
  events.clear();
  world.Destroy(f->gameObject());
  EXPECT_FALSE(KeyboardVisible());
  EXPECT_EQ(world.System<EventSystem>().selected(), nullptr);
  // Both the key and the tap would raise an event if the destroyed field were still focused or
  // selected.
  script.Type("z");
  Tap(elsewhere);
  EXPECT_TRUE(events.empty());
}

}  // namespace
