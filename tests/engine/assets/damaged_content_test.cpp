// Damaged content: a small, valid content folder is damaged one way at a time and checked the
// way `deadline validate` checks a folder (settings, every resource file, every scene, the map
// series). Each damage must end in a content error naming the damaged file (and the field, when
// one is to blame), never in a crash or a clean report.
#include <stb_image_write.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "engine/anim/ControllerLoader.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/sdk/SdkConfig.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/engine/assets/TestTypes.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The defaults differ from the values in the good Tuning.json. Errors name these fields with the
// type in front, as in "Tuning.speed".
struct Tuning : DataAsset {
  float speed = 1;
  test::Mood mood = test::Mood::Calm;
};

struct Palette : DataAsset {
  Color main;
};

// Covers the kinds of file WriteGoodContent puts in the folder. Registration has to come before
// Validate, which loads all of them.
void RegisterLoaders() {
  test::RegisterTestTypes();
  // two data types: each file must be read by the loader of its own "type"
  TypeRegistry::Instance().Data<Tuning>("Tuning").Field("speed", &Tuning::speed).Field("mood", &Tuning::mood);
  TypeRegistry::Instance().Data<Palette>("Palette").Field("main", &Palette::main);
  RegisterControllerLoader();
  RegisterSdkConfigLoader();
  RegisterTextureLoaders();
  RegisterMaterialLoader();
  RegisterAudioClipLoader();
}

// The damages find their target by exact text, so spacing and number format here matter: rewriting
// 1.8 as 1.80 or dropping "layer": 0 breaks rows of the table. The two children named Body are
// deliberate, as they give Body#1 something to select.
const char* kPerson = R"({"kind": "prefab", "root": {"name": "Person", "layer": 0, "position": [0, 0, 0],
  "components": [{"type": "Person", "_name": "John", "mood": "Calm", "height": 1.8, "tally": {"a": 1}}],
  "children": [{"name": "Body", "children": [{"name": "Head"}]}, {"name": "Body"}]}})";

// Body#1 is the second Body of the person prefab, counting from zero. The second override picks a
// component by type and index instead of an object by path, so both forms have something to
// damage.
const char* kMap = R"({"kind": "prefab", "root": {"name": "Map", "children": [
  {"prefab": "Prefabs/Person", "name": "Anna", "position": [1, 0, 2],
   "overrides": [{"path": "Body#1", "active": false}, {"type": "Person", "index": 0, "mood": "Scared"}]}]}})";

// Only Walk has the length 0.5, so a replacement of that text can't hit Idle by mistake.
const char* kController = R"({"kind": "controller", "parameters": [{"name": "go", "type": "trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 0.5}],
    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"param": "go", "mode": "If"}]}]}]})";

// The reference starts at the root object's own name. Root has a single Body, so Body#0 selects
// the same child as plain Body would, while still giving the index damage a number to replace.
const char* kScene = R"({"kind": "scene", "objects": [
  {"name": "Root", "components": [{"type": "Person", "head": {"ref": "Root/Body#0/Head"}}],
   "children": [{"name": "Body", "children": [{"name": "Head"}]}]}]})";

// Builds a 16-bit mono PCM file at 8000 Hz, little-endian. The byte rate is 8000 * 2 = 16000 and
// the block size 2. The RIFF size leaves out its own 8-byte header: for 64 frames there are 128
// data bytes, the body is 36 + 128 = 164 and the whole file 172 bytes.
std::string Wav16Mono(int frames) {
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string data(static_cast<size_t>(frames) * 2, '\x10');
  std::string fmt = u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
  std::string body =
      "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

// Encodes four opaque pixels: red, green, blue and white. The PNG signature takes 8 bytes and the
// header chunk 25, so the row that keeps 30 bytes cuts 3 bytes before the end of that chunk,
// inside its checksum.
std::string Png2x2() {
  const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::string out;
  // The stride of 8 is 2 pixels of 4 bytes. The callback appends to out, so the result is right
  // however many pieces the encoder hands over.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
      },
      &out, 2, 2, 4, px, 8);
  return out;
}

// Nested JSON built in the test (the deep cases are far too big to keep as files).
std::string DeepObjectTree(int depth) {
  // The root counts as the first of depth objects, and the innermost has an empty child list. Each
  // object adds two JSON levels, its own brace and the array, on top of the outer brace: 200
  // objects nest 401 levels deep. That is how one row can stay under the JSON limit and still
  // break the object limit.
  std::string s = R"({"kind": "prefab", "root": )";
  for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s + "}";
}
std::string DeepArrayField(int depth) {
  // The brackets are balanced and the tail closes the component, the list, the root and the file,
  // so the text is well-formed and depth is its only fault.
  return R"({"kind": "prefab", "root": {"name": "P", "components": [{"type": "Person", "actions": )" +
         std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']') + "}]}}";
}

// Wraps the temporary folder with a known good content set, ways to damage it and a validation
// pass over the result. A test calls WriteGoodContent, applies a damage, then Validate, and reads
// the outcome from ContentErrors. Loading settings changes layer and tag names for the whole
// process, so SetUp saves them and TearDown puts them back.
class DamagedContent : public test::TempContent {
 protected:
  void SetUp() override {
    TempContent::SetUp();
    RegisterLoaders();
    echo_ = Log::EchoLevel();
    Log::SetEchoLevel(LogLevel::None);  // the cases below report thousands of lines
    // Saves a name for every layer slot, so that TearDown can restore the complete table.
    for (int i = 0; i < Layers::kCount; ++i) layers_.push_back(Layers::LayerToName(i));
    tags_ = Tags::All();
  }
  void TearDown() override {
    Layers::SetNames(layers_);
    Tags::SetTags(tags_);
    Log::SetEchoLevel(echo_);
    std::error_code ec;
    // A test may have removed all permissions from a folder, and such a folder can't be listed or
    // emptied. Rights are added to each entry before the iterator steps into it, so a locked
    // folder is open by the time it is entered. With nofollow, a link's target is not changed
    // through the link. This has to happen before the base TearDown deletes the tree.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    TempContent::TearDown();
  }

  // A folder that validates cleanly.
  void WriteGoodContent() {
    std::error_code ec;
    // Starts from nothing, so files added by an earlier damage, such as a deep prefab or a link,
    // do not carry over into the next row.
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_ / "Resources");
    WriteFile("Settings/layers.json", R"({"layers": ["Default", "TransparentFX", "UI"]})");
    WriteFile("Settings/tags.json", R"({"tags": ["Untagged", "Player"]})");
    WriteFile("Scenes/Game.json", kScene);
    Write("Prefabs/Person.json", kPerson);
    for (int i = 0; i < 3; ++i) Write("Maps/Map" + std::to_string(i) + ".json", kMap);
    Write("Anim/Walk.json", kController);
    Write("Data/Tuning.json", R"({"kind": "data", "type": "Tuning", "fields": {"speed": 2.5, "mood": "Worried"}})");
    Write("Materials/Skin.json", R"({"kind": "material", "shader": "Lit", "color": [1, 0.5, 0.5]})");
    Write("Data/Palette.json", R"({"kind": "data", "type": "Palette", "fields": {"main": "#FF8800"}})");
    Write("Config/SdkSimulation.json", R"({"kind": "sdk-simulation", "fill_rate": 0.5})");
    Write("Sprites/Icon.png", Png2x2());
    Write("Sounds/Beep.wav", Wav16Mono(64));
  }

  // What `deadline validate` does with a content folder (the engine's part), plus the map series
  // the game loads. Returns how many maps the series yielded.
  size_t Validate() {
    // The folder is the same as before, but files in it have been rewritten, and a cached asset
    // would hide the damage.
    Resources::SetContentDir(dir_.string());  // clears the cache
    ContentErrors::Clear();
    LoadSettings();
    Resources::LoadEverything();
    std::error_code ec;
    // Scenes lie beside Resources rather than inside it, so LoadEverything is followed by a
    // separate pass over them. The stem drops the extension, since scenes are named without it.
    for (const auto& e : fs::directory_iterator(dir_ / "Scenes", ec))
      if (e.path().extension() == ".json") ValidateScene("Scenes/" + e.path().stem().string());
    // Counts from Map0 upwards. In the good folder the absent Map3 ends the series without an
    // error and the result is 3; a broken map ends it early and adds an error of its own.
    return Resources::LoadIterator<PrefabAsset>("Maps/Map", 0).size();
  }

  std::string Read(const std::string& relToContent) {
    bool ok = false;
    std::string s = Resources::ReadTextFile((dir_ / relToContent).string(), &ok);
    EXPECT_TRUE(ok) << relToContent;
    return s;
  }
  // Replaces the first `from` in the file by `to`; the good file must contain `from`.
  bool Replace(const std::string& relToContent, const std::string& from, const std::string& to) {
    // A false return means the text was not found and the file is unchanged. Callers assert on it,
    // so a row that no longer matches the good content fails loudly instead of testing an
    // undamaged folder.
    std::string s = Read(relToContent);
    size_t at = s.find(from);
    if (at == std::string::npos) return false;
    WriteFile(relToContent, s.replace(at, from.size(), to));
    return true;
  }
  bool Truncate(const std::string& relToContent, size_t keep) {
    std::string s = Read(relToContent);
    // Keeping the full length or more would damage nothing, so it counts as failure. A keep of 0
    // is valid and leaves an empty file.
    if (keep >= s.size()) return false;
    WriteFile(relToContent, s.substr(0, keep));
    return true;
  }

  // One error has to match all three parts; matches spread over several errors do not count. An
  // empty string matches anything. Unlike HasError, this looks at the message and not at the
  // object path.
  static bool HasMessage(const std::string& file, const std::string& field, const std::string& message) {
    for (const auto& e : ContentErrors::All())
      if (e.file.find(file) != std::string::npos && e.field.find(field) != std::string::npos &&
          e.message.find(message) != std::string::npos)
        return true;
    return false;
  }

  LogLevel echo_ = LogLevel::Info;
  // Process-wide names as they were before the test, written back by TearDown.
  std::vector<std::string> layers_, tags_;

 public:
  // The damages of the table below.
  bool R(const std::string& f, const std::string& from, const std::string& to) { return Replace(f, from, to); }
  bool T(const std::string& f, size_t keep) { return Truncate(f, keep); }
  void W(const std::string& f, const std::string& text) { WriteFile(f, text); }
  // The table's functions are not members and can't reach the protected dir_, so those that create
  // links get the folder from here.
  fs::path Dir() const { return dir_; }
};
using D = DamagedContent;

struct Damage {
  const char* name;
  // Damages the good folder; false when the damage could not be applied (a broken case).
  std::function<bool(D&)> apply;
  const char* file;     // the error names this file (substring)
  const char* field;    // ... and this field (substring; "" for a file-level problem)
  const char* message;  // ... and its message contains this
};

// Each row is applied to a freshly written good folder, so its damage is the only one present. Map
// damages go to Map1, the middle of three, where the series has to stop early. Several rows use
// the same damage with a different expected message, because one broken map yields both its own
// error and the note that the series stops.
const Damage kDamages[] = {
    // values of the wrong JSON type
    {"scene kind is not a string", [](D& d) { return d.R("Scenes/Game.json", R"("scene")", "7"); }, "Scenes/Game.json",
     "kind", "kind"},
    {"data asset kind is not a string", [](D& d) { return d.R("Resources/Data/Tuning.json", R"("data")", "[1]"); },
     "Resources/Data/Tuning.json", "kind", "string"},
    {"override path is not a string", [](D& d) { return d.R("Resources/Maps/Map1.json", R"("Body#1")", "3"); },
     "Resources/Maps/Map1.json", "overrides.path", "path"},
    // indices beyond int
    {"reference index beyond int", [](D& d) { return d.R("Scenes/Game.json", "Body#0", "Body#99999999999"); },
     "Scenes/Game.json", "Person.head", "out of range"},
    {"override path index beyond int",
     [](D& d) { return d.R("Resources/Maps/Map1.json", "Body#1", "Body#99999999999"); }, "Resources/Maps/Map1.json",
     "overrides.path", "out of range"},
    {"override component index 2^40",
     [](D& d) { return d.R("Resources/Maps/Map1.json", R"("index": 0)", R"("index": 1099511627776)"); },
     "Resources/Maps/Map1.json", "overrides.index", "index"},
    {"negative override component index",
     [](D& d) { return d.R("Resources/Maps/Map1.json", R"("index": 0)", R"("index": -1)"); },
     "Resources/Maps/Map1.json", "overrides.index", "index"},
    // range after narrowing
    {"layer 2^32", [](D& d) { return d.R("Resources/Prefabs/Person.json", R"("layer": 0)", R"("layer": 4294967296)"); },
     "Resources/Prefabs/Person.json", "layer", "out of range"},
    {"enum given an integer it does not define",
     [](D& d) { return d.R("Resources/Prefabs/Person.json", R"("mood": "Calm")", R"("mood": 7)"); },
     "Resources/Prefabs/Person.json", "Person.mood", "not one of Mood"},
    {"enum of a data asset given a huge integer",
     [](D& d) { return d.R("Resources/Data/Tuning.json", R"("Worried")", "18446744073709551615"); },
     "Resources/Data/Tuning.json", "Tuning.mood", "not one of Mood"},
    {"position 1e39 (infinite as a float)",
     [](D& d) { return d.R("Resources/Prefabs/Person.json", "[0, 0, 0]", "[0, 1e39, 0]"); },
     "Resources/Prefabs/Person.json", "position", "range of a float"},
    {"float field 1e39", [](D& d) { return d.R("Resources/Prefabs/Person.json", "1.8", "-1e39"); },
     "Resources/Prefabs/Person.json", "Person.height", "range of a float"},
    {"data asset float 1e39", [](D& d) { return d.R("Resources/Data/Tuning.json", "2.5", "1e39"); },
     "Resources/Data/Tuning.json", "Tuning.speed", "range of a float"},
    {"controller state length 1e39",
     [](D& d) { return d.R("Resources/Anim/Walk.json", R"("length": 0.5)", R"("length": 1e39)"); },
     "Resources/Anim/Walk.json", "length", "range of a float"},
    // malformed JSON, reported against the broken file
    {"truncated map in the middle of the series", [](D& d) { return d.T("Resources/Maps/Map1.json", 60); },
     "Resources/Maps/Map1.json", "", "malformed JSON at byte "},
    {"the series stops at a broken map and says so", [](D& d) { return d.T("Resources/Maps/Map1.json", 60); },
     "Resources/Maps/Map1.json", "", "stops here"},
    {"the series stops at a map with errors and says so",
     [](D& d) { return d.R("Resources/Maps/Map1.json", R"("active": false)", R"("active": 0)"); },
     "Resources/Maps/Map1.json", "", "stops here"},
    {"truncated prefab", [](D& d) { return d.T("Resources/Prefabs/Person.json", 30); }, "Resources/Prefabs/Person.json",
     "", "malformed JSON at byte "},
    {"truncated scene", [](D& d) { return d.T("Scenes/Game.json", 25); }, "Scenes/Game.json", "",
     "malformed JSON at byte "},
    {"truncated controller", [](D& d) { return d.T("Resources/Anim/Walk.json", 40); }, "Resources/Anim/Walk.json", "",
     "malformed JSON at byte "},
    {"truncated data asset", [](D& d) { return d.T("Resources/Data/Tuning.json", 20); }, "Resources/Data/Tuning.json",
     "", "malformed JSON at byte "},
    {"truncated services simulation file", [](D& d) { return d.T("Resources/Config/SdkSimulation.json", 10); },
     "Resources/Config/SdkSimulation.json", "", "malformed JSON at byte "},
    {"material colour nested 200,000 arrays deep",
     [](D& d) {
       // The text is balanced, so it is the depth and not a syntax error that has to be reported.
       return d.R("Resources/Materials/Skin.json", "[1, 0.5, 0.5]",
                  std::string(200000, '[') + std::string(200000, ']'));
     },
     "Resources/Materials/Skin.json", "", "JSON nested deeper than"},
    {"truncated layer settings", [](D& d) { return d.T("Settings/layers.json", 12); }, "Settings/layers.json", "",
     "malformed JSON at byte "},
    {"empty map file", [](D& d) { return d.T("Resources/Maps/Map2.json", 0); }, "Resources/Maps/Map2.json", "",
     "malformed JSON at byte 1"},
    // depth
    {"object tree 10,000 deep",
     [](D& d) {
       d.W("Resources/Prefabs/Deep.json", DeepObjectTree(10000));
       return true;
     },
     "Resources/Prefabs/Deep.json", "", "nested deeper than"},
    {"object tree 200 deep (fits the JSON limit, not the object limit)",
     [](D& d) {
       d.W("Resources/Prefabs/Deep.json", DeepObjectTree(200));
       return true;
     },
     "Resources/Prefabs/Deep.json", "children", "objects nested deeper than"},
    {"field nested 200,000 arrays deep",
     [](D& d) {
       d.W("Resources/Prefabs/Deep.json", DeepArrayField(200000));
       return true;
     },
     "Resources/Prefabs/Deep.json", "", "JSON nested deeper than"},
    {"prefab chain longer than the nesting limit",
     [](D& d) {
       // P0 to P99 each include the next file and P100 ends the chain. Which file crosses the
       // limit depends on where loading starts, so the row expects just the common prefix
       // "Resources/Chain/P".
       for (int i = 0; i < 100; ++i)
         d.W("Resources/Chain/P" + std::to_string(i) + ".json",
             R"({"kind": "prefab", "root": {"name": "C", "children": [{"prefab": "Chain/P)" + std::to_string(i + 1) +
                 R"(", "name": "Next"}]}})");
       d.W("Resources/Chain/P100.json", R"({"kind": "prefab", "root": {"name": "End"}})");
       return true;
     },
     "Resources/Chain/P", "", "assets nested deeper than"},
    {"instances stacked deeper than the object limit",
     [](D& d) {
       // each file is only 70 objects deep; placing one at the bottom of the other makes 140
       d.W("Resources/Tall/A.json", DeepObjectTree(70));
       std::string b = DeepObjectTree(70);
       // The last "children": [ in the text belongs to the innermost object. Its 13 characters are
       // skipped and nothing is replaced, so the instance is inserted just inside that empty
       // array.
       b.replace(b.rfind(R"("children": [)") + 13, 0, R"({"prefab": "Tall/A", "name": "A"})");
       d.W("Resources/Tall/B.json", b);
       return true;
     },
     "Resources/Tall/B.json", "prefab", "nests objects deeper than"},
    // the file system
    {"symbolic link loop",
     [](D& d) {
       fs::create_directories(d.Dir() / "Resources/Loop");
       std::error_code ec;
       // The two links point at each other, so following either one does not reach a real file.
       fs::create_symlink("b.json", d.Dir() / "Resources/Loop/a.json", ec);
       fs::create_symlink("a.json", d.Dir() / "Resources/Loop/b.json", ec);
       return !ec;
     },
     "Resources/Loop/a.json", "", "symbolic link"},
    {"link to a folder above it",
     [](D& d) {
       fs::create_directories(d.Dir() / "Resources/Up");
       std::error_code ec;
       // The target is relative to the folder holding the link, so Up/again leads back to
       // Resources, which contains Up again. A walk that followed it without a check would not
       // end.
       fs::create_directory_symlink("..", d.Dir() / "Resources/Up/again", ec);
       return !ec;
     },
     "Resources/Up/again", "", "loop"},
    {"PNG cut inside its header (the decoder alone took it)",
     [](D& d) { return d.T("Resources/Sprites/Icon.png", 30); }, "Resources/Sprites/Icon.png", "", "malformed PNG"},
};

}  // namespace

TEST_F(DamagedContent, TheGoodFolderValidatesCleanly) {
  WriteGoodContent();
  EXPECT_EQ(Validate(), 3u);
  EXPECT_EQ(ContentErrors::Count(), 0) << AllErrors();
}

TEST_F(DamagedContent, EachDamageIsAContentErrorNamingTheFileAndField) {
  for (const auto& c : kDamages) {
    WriteGoodContent();
    // Stops the whole test at the first row that can't be applied, since validating an undamaged
    // folder would prove nothing.
    ASSERT_TRUE(c.apply(*this)) << c.name << ": the damage does not apply to the good folder";
    Validate();
    EXPECT_TRUE(HasMessage(c.file, c.field, c.message))
        << c.name << ": expected an error about " << c.file << " / " << c.field << " / \"" << c.message << "\"; got:\n"
        << AllErrors().substr(0, 4000);
  }
}

TEST_F(DamagedContent, ABrokenMapShortensTheSeriesThereAndLoadsNothingOfIt) {
  WriteGoodContent();
  ASSERT_TRUE(Truncate("Resources/Maps/Map1.json", 60));
  // Only Map0 counts. Map2 is intact, as the last check shows by loading it alone, but it comes
  // after the break.
  EXPECT_EQ(Validate(), 1u);
  EXPECT_FALSE(Resources::Load<PrefabAsset>("Maps/Map1"));
  // it still counts as a map, so the game reports it rather than a missing one
  EXPECT_TRUE(Resources::Exists<PrefabAsset>("Maps/Map1"));
  EXPECT_TRUE(Resources::Load<PrefabAsset>("Maps/Map2"));
}

TEST_F(DamagedContent, AnUnreadableFolderIsReportedAndTheRestStillLoads) {
  WriteGoodContent();
  Write("Locked/Thing.json", R"({"kind": "prefab", "root": {"name": "T"}})");
  fs::permissions(dir_ / "Resources/Locked", fs::perms::none);
  std::error_code ec;
  fs::directory_iterator probe(dir_ / "Resources/Locked", ec);
  // Removing permissions does not stop a privileged user, so the case can't be set up there.
  // TearDown still runs after a skip and restores the rights.
  if (!ec) GTEST_SKIP() << "this user reads any folder (running as root)";
  // The locked folder holds no map, so the series keeps its full length of 3.
  EXPECT_EQ(Validate(), 3u);
  EXPECT_TRUE(HasMessage("Resources/Locked", "", "cannot read the folder")) << AllErrors();
  EXPECT_TRUE(Resources::Load<PrefabAsset>("Prefabs/Person"));
}

TEST_F(DamagedContent, APrefabChainOf3000StopsAtTheNestingLimit) {
  WriteGoodContent();
  const int n = 3000;
  for (int i = 0; i < n; ++i)
    Write("Chain/P" + std::to_string(i) + ".json", R"({"kind": "prefab", "root": {"name": "C", "children": [)"
                                                   R"({"prefab": "Chain/P)" +
                                                       std::to_string(i + 1) + R"(", "name": "Next"}]}})");
  Write("Chain/P" + std::to_string(n) + ".json", R"({"kind": "prefab", "root": {"name": "End"}})");
  Resources::SetContentDir(dir_.string());
  EXPECT_FALSE(Resources::Load<PrefabAsset>("Chain/P0"));
  // Loading starts at P0, so with a limit of L the files P0 to P(L-1) fill it and P(L) is the
  // first one too deep. The load further down starts at P(n-L+1) and ends at P(n), which is
  // exactly L files.
  EXPECT_TRUE(HasMessage("Resources/Chain/P" + std::to_string(kMaxAssetNesting) + ".json", "", "nested deeper than"))
      << AllErrors().substr(0, 2000);
  // a chain within the limit loads
  EXPECT_TRUE(Resources::Load<PrefabAsset>("Chain/P" + std::to_string(n - kMaxAssetNesting + 1)))
      << AllErrors().substr(0, 2000);
}

TEST(ContentJson, MalformedTextIsReportedAtItsByte) {
  struct Case {
    const char* text;
    size_t byte;
  };
  // Bytes count from 1. In the second case the extra comma is the ninth character. The unclosed
  // array has five characters, so its error lies one past the end, at 6. In the last, byte 10 is
  // the brace found where the "e" of true was due.
  const Case cases[] = {{"", 1}, {R"({"a": 1,, "b": 2})", 9}, {R"([1, 2)", 6}, {R"({"a": tru})", 10}};
  for (const auto& c : cases) {
    Json j;
    std::string error;
    EXPECT_FALSE(ParseJsonText(c.text, j, error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the message free.
    EXPECT_EQ(error.rfind("malformed JSON at byte " + std::to_string(c.byte) + ":", 0), 0u)
        << c.text << " -> " << error;
    EXPECT_TRUE(j.is_null());
  }
}

TEST(ContentJson, NestingIsLimitedOutsideStringsOnly) {
  Json j;
  std::string error;
  std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(ParseJsonText(atLimit, j, error)) << error;
  std::string over = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
  EXPECT_FALSE(ParseJsonText(over, j, error));
  // The text is nothing but opening brackets up to the fault, so the byte number equals the depth:
  // the first bracket over the limit is at limit + 1.
  EXPECT_EQ(error, "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte " +
                       std::to_string(kMaxJsonDepth + 1));
  // brackets inside strings (with escaped quotes) are text
  std::string inString = "[\"\\\"" + std::string(2000, '[') + "\"]";
  // The real nesting is one array. A scanner that took the escaped quote for the end of the string
  // would count the 2000 brackets after it.
  EXPECT_TRUE(ParseJsonText(inString, j, error)) << error;
}

TEST(ContentJson, IndexedSegmentsFitAnInt) {
  struct Case {
    const char* segment;
    bool ok;
    const char* name;
    int index;
  };
  // 2147483647 is the largest 32-bit int, and one more has to be refused rather than wrapped.
  // Where "#" is not followed by a plain number, as in "Body#x1" or "Body#", the whole segment is
  // the name and the index is 0.
  const Case cases[] = {{"Body", true, "Body", 0},
                        {"Body#2", true, "Body", 2},
                        {"Body#2147483647", true, "Body", 2147483647},
                        {"Body#2147483648", false, "", 0},
                        {"Body#99999999999", false, "", 0},
                        {"Body#x1", true, "Body#x1", 0},
                        {"Body#", true, "Body#", 0}};
  for (const auto& c : cases) {
    std::string name;
    // Starts at a value no row expects, so a call that succeeds without setting the index is
    // caught.
    int index = -1;
    EXPECT_EQ(SplitIndexedSegment(c.segment, name, index), c.ok) << c.segment;
    // After a refusal the outputs are not checked; the empty name and 0 in those rows are fillers.
    if (c.ok) {
      EXPECT_EQ(name, c.name) << c.segment;
      EXPECT_EQ(index, c.index) << c.segment;
    }
  }
}
