// deadline validate's content checks against damaged copies of the shipped content: the copy as
// shipped has no error, and each damage of the table, alone, is reported against its file,
// object and field.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "game/ContentChecks.h"
#include "game/GameTypes.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Lies two levels above the fixtures folder. It is only copied from; damage is done to the copies.
const fs::path kShipped = fs::path(DEADLINE_TEST_FIXTURES) / ".." / ".." / "content";

// A missing or malformed file makes parse throw, so a mistyped path in the table fails its test.
Json Read(const fs::path& p) {
  std::ifstream in(p);
  return Json::parse(in);
}
void Write(const fs::path& p, const Json& j) { std::ofstream(p) << j.dump(1); }

// The object named `name` anywhere in an object tree (a prefab's root or a scene's objects).
Json* FindObject(Json& tree, const std::string& name) {
  // A scene passes its array of objects, a prefab its single root, and children are arrays again,
  // so both shapes recurse through here. The search is depth first and the first match wins.
  if (tree.is_array()) {
    for (Json& o : tree)
      if (Json* f = FindObject(o, name)) return f;
    return nullptr;
  }
  if (tree.value("name", "") == name) return &tree;
  // Asked first because operator[] on a mutable Json would insert an empty "children" into the
  // document.
  if (tree.contains("children"))
    if (Json* f = FindObject(tree["children"], name)) return f;
  return nullptr;
}

Json& Component(Json& object, const std::string& type) {
  for (Json& c : object["components"])
    if (c.value("type", "") == type) return c;
  ADD_FAILURE() << "no " << type << " on " << object.value("name", "?");
  // The caller still needs something to write to after the failure is recorded; this dummy belongs
  // to no document, so the edit changes no file.
  static Json none;
  return none;
}

// The CharacterInteraction override of the person instance `name` in a map template.
Json& Person(Json& map, const std::string& name) {
  Json* o = FindObject(map["root"], name);
  if (o)
    for (Json& ov : (*o)["overrides"])
      if (ov.value("type", "") == "CharacterInteraction") return ov;
  ADD_FAILURE() << "no person " << name;
  static Json none;
  return none;
}

// Edits the JSON file at `rel` under the content copy.
std::function<void(const fs::path&)> Edit(const std::string& rel, std::function<void(Json&)> change) {
  // Captures by value, because the returned function runs long after the arguments are gone. The
  // path is joined only then, as each test has its own root.
  return [rel, change](const fs::path& root) {
    Json j = Read(root / rel);
    change(j);
    Write(root / rel, j);
  };
}
// Takes a file or a whole folder. A path that does not exist is no error here, but then the
// expected report is absent and the test fails.
std::function<void(const fs::path&)> Remove(const std::string& rel) {
  return [rel](const fs::path& root) { fs::remove_all(root / rel); };
}
std::function<void(const fs::path&)> Rename(const std::string& map, const std::string& who, const std::string& to) {
  // The person is found by object name and only the _name field changes, so the error's object
  // path still contains the old name, such as "John".
  return Edit(map, [who, to](Json& j) { Person(j, who)["_name"] = to; });
}
// A null value erases the field and any other value replaces it, so passing nullptr in the table
// means "field missing".
std::function<void(const fs::path&)> SceneField(const std::string& object, const std::string& type,
                                                const std::string& field, const Json& value) {
  return Edit("Scenes/Game.json", [=](Json& j) {
    Json* o = FindObject(j["objects"], object);
    // Returns from this lambda alone; Edit then writes the file back unchanged, with the failure
    // already recorded.
    ASSERT_NE(o, nullptr) << object;
    Json& c = Component(*o, type);
    if (value.is_null())
      c.erase(field);
    else
      c[field] = value;
  });
}

// Checks a copy of the shipped content after `damage`; the errors found.
std::vector<engine::ContentErrorRecord> CheckCopy(const std::function<void(const fs::path&)>& damage) {
  testsupport::TempDir dir("damage");
  fs::path root = dir.path() / "content";
  fs::copy(kShipped, root, fs::copy_options::recursive);
  // An empty function means no damage, which is how the test of the shipped content calls this.
  if (damage) damage(root);
  Brannoc::RegisterGameTypes();
  engine::Resources::SetContentDir(root.string());
  // Cleared before the check so that only its own errors count; the list is copied out before it
  // is cleared again.
  engine::ContentErrors::Clear();
  Brannoc::CheckGameContent();
  auto errors = engine::ContentErrors::All();
  engine::ContentErrors::Clear();
  return errors;
}

std::string Listed(const std::vector<engine::ContentErrorRecord>& errors) {
  std::string s;
  for (const auto& e : errors) s += "  " + e.Text() + "\n";
  return s.empty() ? "  (none)\n" : s;
}

const char* kMap0 = "Resources/Maps/Notebook/Map0.json";
const char* kMap2 = "Resources/Maps/Notebook/Map2.json";

}  // namespace

// The baseline for the damage tests: an error reported there can be put down to the damage only
// while the undamaged copy has none.
TEST(ContentDamage, TheShippedContentHasNoError) {
  auto errors = CheckCopy(nullptr);
  EXPECT_TRUE(errors.empty()) << Listed(errors);
}

namespace {

// Each damage, alone, on its own copy: one test per damage, so they run side by side.
struct Damage {
  // Also becomes the test's name through DamageName, so it must differ from the others in its
  // letters and digits.
  const char* what;
  std::function<void(const fs::path&)> damage;
  const char* file;     // the error's file
  const char* object;   // a part of its object path ("" when it has none)
  const char* field;    // its field, exactly
  const char* message;  // a part of its message
};

const std::vector<Damage>& Damages() {
  // Built on first use, which is during test registration, where the number of entries is needed.
  // It stays alive to the end, so tests can hold references into it. Several entries probe a
  // limit: "Johnathans" has exactly 10 characters, and fields of view of 0 and 180 are the two
  // excluded ends of the range (0, 180).
  static const std::vector<Damage> all = {
      {"a gap in a mode's map numbering", Remove("Resources/Maps/Notebook/Map2.json"), "Scenes/Game.json",
       "ResourcesManager/Notebook", "SubgameConfig.loadPath", "Maps/Notebook/Map2\" is missing, so Map3, Map4"},
      {"the sounds folder deleted", Remove("Resources/Sounds"), "Resources/Sounds/Effects", "", "",
       "sound effects folder"},
      {"the music folder deleted", Remove("Resources/Sounds/Musics"), "Resources/Sounds/Musics", "", "", "music"},
      {"the tag table deleted", Remove("Settings/tags.json"), "Settings/tags.json", "", "", "tag table"},
      {"the layer table deleted", Remove("Settings/layers.json"), "Settings/layers.json", "", "", "layer table"},
      {"the services simulation file deleted", Remove("Resources/Config/SdkSimulation.json"),
       "Resources/Config/SdkSimulation.json", "", "", "simulation"},
      {"the services configuration deleted", Remove("Resources/Config/BNConfigData.json"),
       "Resources/Config/BNConfigData.json", "", "", "services configuration"},
      {"an animation event no component answers",
       Edit("Resources/Controllers/Notebook.json",
            [](Json& j) {
              for (Json& layer : j["layers"])
                for (Json& state : layer["states"]) {
                  // States without events are skipped, since indexing them would add an empty
                  // "events" to the file.
                  if (!state.contains("events")) continue;
                  for (Json& ev : state["events"])
                    if (ev["method"] == "OnClose") ev["method"] = "OnClosed";
                }
            }),
       "Resources/Controllers/Notebook.json", "/", "events[0].method", "\"OnClosed\""},
      {"an empty name", Rename(kMap0, "John", ""), kMap0, "John", "CharacterInteraction._name", "empty"},
      {"a name longer than the keyboard takes", Rename(kMap0, "John", "Johnathans"), kMap0, "John",
       "CharacterInteraction._name", "10 characters"},
      {"a name not in first-capital form", Rename(kMap0, "John", "JohN"), kMap0, "John", "CharacterInteraction._name",
       "typing it gives \"John\""},
      {"a name in lower case", Rename(kMap0, "Emma", "emma"), kMap0, "Emma", "CharacterInteraction._name",
       "first-capital"},
      {"a name with a digit", Rename(kMap0, "John", "J0hn"), kMap0, "John", "CharacterInteraction._name",
       "\"0\", which the keyboard has not"},
      {"a name with a space", Rename(kMap0, "John", "Jo hn"), kMap0, "John", "CharacterInteraction._name",
       "keyboard has not"},
      {"a namesake without an action named like the first one's", Rename(kMap2, "Tom", "Anna"), kMap2, "Tom",
       "CharacterInteraction._name", "can never be killed"},
      {"a person without actions", Edit(kMap0, [](Json& j) { Person(j, "Emma")["_actions"] = Json::array(); }), kMap0,
       "Emma", "CharacterInteraction._actions", "no kill action"},
      {"the home menu missing", SceneField("Game", "Game", "menuHome", nullptr), "Scenes/Game.json", "Game",
       "Game.menuHome", "home menu"},
      {"the win menu missing", SceneField("Game", "Game", "menuWin", nullptr), "Scenes/Game.json", "Game",
       "Game.menuWin", "win menu"},
      {"the play button missing", SceneField("MenuHome", "MenuHome", "bPlay", nullptr), "Scenes/Game.json", "MenuHome",
       "MenuHome.bPlay", "play button"},
      {"the camera rig without its camera", SceneField("Cam", "Cam", "bnCamera", nullptr), "Scenes/Game.json", "Cam",
       "Cam.bnCamera", "no camera"},
      {"a field of view of 0", SceneField("MainCamera", "Camera", "fieldOfView", 0), "Scenes/Game.json", "MainCamera",
       "Camera.fieldOfView", "outside (0, 180)"},
      {"a negative field of view", SceneField("MainCamera", "Camera", "fieldOfView", -30), "Scenes/Game.json",
       "MainCamera", "Camera.fieldOfView", "outside (0, 180)"},
      {"a field of view of 180", SceneField("MainCamera", "Camera", "fieldOfView", 180), "Scenes/Game.json",
       "MainCamera", "Camera.fieldOfView", "outside (0, 180)"},

  };
  return all;
}

// The parameter is an index into Damages(), not the entry itself.
class EachDamage : public ::testing::TestWithParam<size_t> {};

TEST_P(EachDamage, IsReportedAgainstItsFileObjectAndField) {
  const Damage& c = Damages()[GetParam()];
  auto errors = CheckCopy(c.damage);
  bool found = false;
  // One damage may cause several errors, so the others are ignored, but a single record has to
  // match in all four parts. An empty object in the table matches any object path, because
  // find("") succeeds at 0, while an empty field must really be empty.
  for (const auto& e : errors)
    found |= e.file == c.file && e.object.find(c.object) != std::string::npos && e.field == c.field &&
             e.message.find(c.message) != std::string::npos;
  EXPECT_TRUE(found) << c.what << ": expected " << c.file << ": *" << c.object << "*: " << c.field << ": *" << c.message
                     << "*, got\n"
                     << Listed(errors);
}

// The damage's description as the test's name: letters and digits, words joined by capitals.
std::string DamageName(const ::testing::TestParamInfo<size_t>& info) {
  // Each character that is not a letter or digit is dropped and raises the next one: "a gap in a
  // mode's map numbering" becomes "AGapInAModeSMapNumbering", the apostrophe counting as a word
  // break.
  std::string out;
  bool up = true;
  for (char ch : std::string(Damages()[info.param].what)) {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
      up = false;
    } else {
      up = true;
    }
  }
  return out;
}

// Range leaves out its end, so the indices run from 0 to size() - 1 and a new table entry gets its
// test without a change here.
INSTANTIATE_TEST_SUITE_P(Damages, EachDamage, ::testing::Range<size_t>(0, Damages().size()), DamageName);

}  // namespace
