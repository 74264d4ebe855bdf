// The people kit's look: PersonLook's colours, hair styles and expressions on the content's
// person, and name labels that read left to right from the camera.
#include "engine/assets/ContentError.h"
#include "engine/render/Highlighter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/checks/PeopleLooks.h"
#include "game/people/NameLabel.h"
#include "game/people/PeopleSupport.h"
#include "game/people/PersonLook.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;
using Expression = PersonLook::Expression;

namespace {

// A person of the content's prefab with a PersonLook override (JSON members) and turned by `yaw`.
std::string LookPerson(const std::string& name, const std::string& look, float yaw = 180, float x = 0) {
  // Both overrides have the empty path: the first gives CharacterInteraction its name, the second
  // carries the PersonLook members. The comma before `look` is written only when there is
  // something after it, so an empty `look` still gives valid JSON and leaves the prefab's own
  // look.
  return engine::Str("{\"prefab\": \"Notebook/People/Person\", \"name\": \"", name, "\", \"position\": [", x,
                     ", 0, 5], \"rotation\": [0, ", yaw, ", 0], \"overrides\": [{\"path\": \"\", ",
                     "\"type\": \"CharacterInteraction\", \"_name\": \"", name, "\"}, {\"path\": \"\", ",
                     "\"type\": \"PersonLook\"", look.empty() ? "" : ", ", look, "}]}");
}

// The color of the shared material on the piece at `path`. A missing object, renderer or material
// fails the test through EXPECT but does not stop it, so the function falls back to a clear color
// instead of following a null pointer.
engine::Color ColorOf(engine::GameObject* root, const std::string& path) {
  engine::GameObject* o = root->Find(path);
  EXPECT_TRUE(o) << path;
  auto* r = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
  EXPECT_TRUE(r && r->sharedMaterial()) << path;
  return r && r->sharedMaterial() ? r->sharedMaterial()->color : engine::Color::Clear();
}

// Compares red, green and blue and ignores alpha. The tolerance of 0.001 is below one step of an
// 8-bit channel (1/255 is about 0.0039), so two hex colors that differ by a single step count as
// different.
bool Same(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// The names of the active children of `holder`.
std::vector<std::string> ActiveChildren(engine::GameObject* holder) {
  std::vector<std::string> out;
  if (!holder) return out;
  for (engine::GameObject* c : holder->children())
    if (c->activeSelf()) out.push_back(c->name);
  return out;
}

class PersonLookTest : public test::NotebookScene {
 protected:
  // Null when the map has no such person or the person has no PersonLook, so callers assert on the
  // result before they use it.
  PersonLook* LookOf(const std::string& name) {
    CharacterInteraction* p = Person(name);
    return p ? p->GetComponent<PersonLook>() : nullptr;
  }
};

TEST_F(PersonLookTest, ColoursReachTheirPiecesAndEachStyleShowsAlone) {
  struct Case {
    const char* style;
    bool woman;
  };
  // The index of a case becomes one decimal digit of a six-digit hex color below, so the table can
  // hold ten cases at most; an eleventh would write a seven-digit color.
  const Case cases[] = {{"Short", false}, {"Bob", true},  {"Long", true},    {"Ponytail", true}, {"Bun", true},
                        {"Bald", false},  {"Cap", false}, {"TopHat", false}, {"Helmet", false},  {"HardHat", false}};
  std::vector<std::string> people;
  for (size_t i = 0; i < std::size(cases); ++i)
    people.push_back(LookPerson(
        engine::Str("P", char('a' + i)),
        engine::Str("\"hairStyle\": \"", cases[i].style, "\", \"isWoman\": ", cases[i].woman ? "true" : "false",
                    ", \"topColor\": \"#10", i, "0A0\", \"skinColor\": \"#8D5524\", \"bottomColor\": \"#203040\""),
        180, static_cast<float>(i)));
  BuildInline(LevelJson(people));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].style);
    CharacterInteraction* p = Person(engine::Str("P", char('a' + i)));
    ASSERT_TRUE(p);
    engine::GameObject* root = p->gameObject();
    // Comparing the whole list of active children catches a second style left on as well as a
    // missing one.
    EXPECT_EQ(ActiveChildren(root->Find("Head/Hair")), std::vector<std::string>{cases[i].style});
    // The digit i is the high half of the green byte: i = 3 gives "#1030A0", and 0x30 is 48 = 3 *
    // 16. Neighbors therefore differ by 16/255, about 0.063, far above the tolerance of Same,
    // which the comparison of Pa and Pb after the loop relies on.
    engine::Color top = engine::Color(0x10 / 255.0f, static_cast<float>(i * 16) / 255.0f, 0xA0 / 255.0f);
    EXPECT_TRUE(Same(ColorOf(root, "Torso/Body"), top));
    EXPECT_TRUE(Same(ColorOf(root, "ArmL/Sleeve"), top));
    EXPECT_TRUE(Same(ColorOf(root, "Head/Skull"), engine::Color(0x8D / 255.0f, 0x55 / 255.0f, 0x24 / 255.0f)));
    EXPECT_TRUE(Same(ColorOf(root, "LegR/Trouser"), engine::Color(0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f)));
    // The skirt is a woman's piece, the shirt buttons a man's.
    EXPECT_EQ(root->Find("Torso/Skirt")->activeSelf(), cases[i].woman);
    EXPECT_EQ(root->Find("Torso/ButtonA")->activeSelf(), !cases[i].woman);
    EXPECT_EQ(root->Find("Head/Face/Idle/LashL")->activeSelf(), cases[i].woman);
  }
  // Two people share the prefab's materials no more: each renderer was painted on its own copy.
  EXPECT_FALSE(
      Same(ColorOf(Person("Pa")->gameObject(), "Torso/Body"), ColorOf(Person("Pb")->gameObject(), "Torso/Body")));
}

// The level is instantiated directly, without Build, because the content error list is what is
// checked here and not a running scene.
TEST_F(PersonLookTest, AnUnknownStyleIsAContentErrorNamingTheField) {
  // The error list is shared by the whole process, so it is emptied before the test, to count
  // nothing from earlier ones, and again at the end, to leave nothing for later ones.
  engine::ContentErrors::Clear();
  auto level = InlineLevel(LevelJson({LookPerson("Kim", "\"hairStyle\": \"Mohawk\"")}));
  if (level) engine::Instantiate(*level);
  // One entry has to name both the field and the bad value; two entries with half of it each do
  // not count.
  bool named = false;
  for (const auto& e : engine::ContentErrors::All())
    named |= e.field.find("hairStyle") != std::string::npos && e.message.find("Mohawk") != std::string::npos;
  EXPECT_TRUE(named) << engine::ContentErrors::Count() << " content errors, none names hairStyle and \"Mohawk\"";
  engine::ContentErrors::Clear();
}

TEST_F(PersonLookTest, TheFaceFollowsThePersonsStateAndDyingStays) {
  BuildInline(LevelJson({LookPerson("Kim", "")}));
  PersonLook* look = LookOf("Kim");
  ASSERT_TRUE(look);
  engine::GameObject* face = look->gameObject()->Find("Head/Face");
  world.StepFrames(1);
  EXPECT_EQ(look->expression(), Expression::Idle);
  EXPECT_EQ(ActiveChildren(face), std::vector<std::string>{"Idle"});

  Person("Kim")->PlayAnim("scared");  // a frightened reaction
  world.StepFrames(3);
  EXPECT_EQ(look->expression(), Expression::Scared);
  EXPECT_EQ(ActiveChildren(face), std::vector<std::string>{"Scared"});
  // The hold is read from the component, so the wait follows a changed scaredHold; the last 0.2 s
  // are slack.
  world.StepSeconds(1.2 + look->scaredHold + 0.2);  // the reaction played out and the hold passed
  EXPECT_EQ(look->expression(), Expression::Idle);

  Person("Kim")->highlighter()->On();  // lit as a possible target
  world.StepFrames(1);
  EXPECT_EQ(look->expression(), Expression::Scared);
  // The highlight goes out before the dying step, so that it plays no part in the expression
  // checked next.
  Person("Kim")->highlighter()->Off();

  Person("Kim")->set_IsDying(true);
  world.StepFrames(1);
  EXPECT_EQ(look->expression(), Expression::Dying);
  EXPECT_EQ(ActiveChildren(face), std::vector<std::string>{"Dying"});
  // Dying is final for the face: neither clearing the flag nor a new frightened reaction may bring
  // another expression back.
  Person("Kim")->set_IsDying(false);
  Person("Kim")->PlayAnim("scared");
  world.StepSeconds(0.5);
  EXPECT_EQ(look->expression(), Expression::Dying);
}

// On screen, the label's +x must point right and its +y up, whatever way its person turns and
// whatever the sign of its scale.
TEST_F(PersonLookTest, LabelsReadLeftToRightForEveryTurnAndMirroredScale) {
  struct Case {
    float yaw;
    bool mirrored;
  };
  const Case cases[] = {{0, false}, {90, false}, {180, false}, {270, false},
                        {0, true},  {90, true},  {180, true},  {270, true}};
  std::vector<std::string> people;
  // With eight cases x runs from -3.5 to 3.5, one unit apart, so the row is centered on x = 0,
  // where the fixture puts the camera.
  for (size_t i = 0; i < std::size(cases); ++i)
    people.push_back(LookPerson(engine::Str("L", char('a' + i)), "", cases[i].yaw, static_cast<float>(i) - 3.5f));
  BuildInline(LevelJson(people));
  engine::Camera* cam = NotebookCamera();
  ASSERT_TRUE(cam);
  cam->transform()->set_eulerAngles({10, 15, 0});  // a camera that looks a little down and aside
  for (size_t i = 0; i < std::size(cases); ++i) {
    engine::GameObject* label = Person(engine::Str("L", char('a' + i)))->gameObject()->Find("Label");
    ASSERT_TRUE(label);
    // Mirrors the label itself by a negative x scale and keeps the size of 0.002. This comes after
    // Build and before the two frames below, in which the label has to make up for it.
    if (cases[i].mirrored) label->transform()->set_localScale({-0.002f, 0.002f, 0.002f});
  }
  world.StepFrames(2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(engine::Str("yaw ", cases[i].yaw, cases[i].mirrored ? ", mirrored" : ""));
    engine::Transform* t = Person(engine::Str("L", char('a' + i)))->gameObject()->Find("Label")->transform();
    // Three points of the label are projected: its origin and one 100 local units along each axis,
    // which at a scale of 0.002 is 0.2 world units. The differences between them show which way
    // the axes run on screen.
    engine::Vector3 o = cam->WorldToScreenPoint(t->TransformPoint({0, 0, 0}));
    engine::Vector3 r = cam->WorldToScreenPoint(t->TransformPoint({100, 0, 0}));
    engine::Vector3 u = cam->WorldToScreenPoint(t->TransformPoint({0, 100, 0}));
    EXPECT_GT(o.z, 0) << "the label is in front of the camera";
    EXPECT_GT(r.x - o.x, 10.0f) << "its right axis points right on screen";
    // Allows a slope of 0.2, about 11 degrees: an axis 50 pixels long may rise or fall by less
    // than 10.
    EXPECT_LT(std::abs(r.y - o.y), 0.2f * (r.x - o.x)) << "and stays level";
    EXPECT_GT(u.y - o.y, 10.0f) << "its up axis points up on screen";
  }
}

TEST_F(PersonLookTest, ThePlateFitsTheName) {
  BuildInline(LevelJson({LookPerson("Al", ""), LookPerson("Maximilian", "", 180, 2)}));
  // Gives 0 when the label's transform is no RectTransform, so the width checks below fail instead
  // of crashing.
  auto width = [&](const std::string& name) {
    auto* rect = dynamic_cast<engine::RectTransform*>(Person(name)->gameObject()->Find("Label")->transform());
    return rect ? rect->sizeDelta().x : 0.0f;
  };
  NameLabel* plate = Person("Al")->gameObject()->Find("Label")->GetComponent<NameLabel>();
  ASSERT_TRUE(plate);
  // The map writes the names into the texts after the prefab's default; the plates follow.
  Person("Al")->gameObject()->Find("Label/Name")->GetComponent<engine::Text>()->text = "Al";
  Person("Maximilian")->gameObject()->Find("Label/Name")->GetComponent<engine::Text>()->text = "Maximilian";
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(width("Al"), plate->WidthFor("Al", 80));
  EXPECT_FLOAT_EQ(width("Maximilian"), plate->WidthFor("Maximilian", 80));
  // "Maximilian" has eight letters more than "Al"; the check asks for a plate more than 5 * 80 *
  // 0.5 = 200 units wider, which leaves room for narrow letters.
  EXPECT_GT(width("Maximilian"), width("Al") + 5 * 80 * 0.5f);
  EXPECT_GE(width("Al"), plate->minWidth);
  // In UTF-8 "Zoë" is four bytes but three letters, so a width counted by bytes would come out
  // larger than that of "Zoe".
  EXPECT_FLOAT_EQ(plate->WidthFor("Zoë", 80), plate->WidthFor("Zoe", 80)) << "letters, not bytes";
}

}  // namespace

namespace {

// The validate check "no two people in a map alike", on levels written here.
TEST_F(PersonLookTest, TwoPeopleAlikeInAMapAreReportedNamingBoth) {
  struct Case {
    const char* second;  // the second person's look; the first is Short, #1E88E5, a man
    bool reported;
  };
  // The first case repeats Ann's look; each of the others changes one thing, the hair style, the
  // top color or isWoman, and that one difference is enough for no report.
  const Case cases[] = {{"\"hairStyle\": \"Short\", \"topColor\": \"#1E88E5\"", true},
                        {"\"hairStyle\": \"Bob\", \"topColor\": \"#1E88E5\"", false},
                        {"\"hairStyle\": \"Short\", \"topColor\": \"#E53935\"", false},
                        {"\"hairStyle\": \"Short\", \"topColor\": \"#1E88E5\", \"isWoman\": true", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    auto level = InlineLevel(LevelJson({LookPerson("Ann", "\"hairStyle\": \"Short\", \"topColor\": \"#1E88E5\""),
                                        LookPerson("Bea", c.second, 180, 1)}));
    ASSERT_TRUE(level);
    engine::GameObject* inst = engine::Instantiate(*level);
    ASSERT_TRUE(inst);
    // Cleared after the level is instantiated, so that the count below holds nothing but what
    // CheckPeopleLooks reports.
    engine::ContentErrors::Clear();
    checks::CheckPeopleLooks("Resources/Maps/Test/Map0.json", inst);
    auto errors = engine::ContentErrors::All();
    // An ASSERT, because the checks below index errors[0]. One pair alike must give one error, not
    // one for each of the two people.
    ASSERT_EQ(errors.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(errors[0].file, "Resources/Maps/Test/Map0.json");
      // The error is filed under the later person of the pair, and its message names the earlier
      // one.
      EXPECT_EQ(errors[0].object, "Level/People/Bea");
      EXPECT_NE(errors[0].message.find("Level/People/Ann"), std::string::npos) << errors[0].message;
    }
    world.Destroy(inst);
    engine::ContentErrors::Clear();
  }
}

}  // namespace
