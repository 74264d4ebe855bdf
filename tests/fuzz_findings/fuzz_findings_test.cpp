// Every input under tests/fixtures/fuzz/<loader>/ once made a content loader crash, hang or
// leak. Each is loaded the way the game loads that kind of file, from a copy of the real content
// (the inputs name real templates), and must end in an error naming the file, never in a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scene.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/GameTypes.h"
#include "game/services/BNConfig.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Defined ahead of Findings(), which reads it while the tests are being registered.
const fs::path kFixtures = DEADLINE_FUZZ_FIXTURES;
// These are folder names under kFixtures as well as the values EndsInAnError branches on; a new
// entry needs its own branch there, or it is parsed as a PNG.
const char* const kLoaders[] = {"prefab", "scene", "controller", "data", "wav", "png"};

struct Finding {
  std::string loader;  // the fixture's folder
  fs::path file;
};

std::vector<Finding> Findings() {
  std::vector<Finding> out;
  for (const char* loader : kLoaders) {
    // With an error code a missing folder gives an empty loop instead of an exception; the last
    // test in the file guards against losing findings that way.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kFixtures / loader, ec))
      if (e.is_regular_file()) out.push_back({loader, e.path()});
  }
  // Directory order is unspecified, so sorting keeps the order of the tests stable.
  std::sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) { return a.file < b.file; });
  return out;
}

// Returns an empty string when the file cannot be opened, which EndsInAnError rejects.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares the whole path, relative to the content folder and with its extension.
bool ErrorNames(const std::string& file) {
  for (const auto& e : engine::ContentErrors::All())
    if (e.file == file) return true;
  return false;
}

std::string AllErrors() {
  std::string s;
  for (const auto& e : engine::ContentErrors::All()) s += e.Text() + "\n";
  return s;
}

// A copy of the real content for the whole suite; each finding is written into it.
class FuzzFindings : public ::testing::TestWithParam<Finding> {
 protected:
  // Runs once for the suite, so the content is copied a single time and the findings share that
  // copy.
  static void SetUpTestSuite() {
    engine::Log::SetEchoLevel(engine::LogLevel::None);
    Brannoc::RegisterGameTypes();
    content_ = new testsupport::TempDir("fuzz-findings");
    fs::copy(DEADLINE_SOURCE_CONTENT_DIR, content_->path(), fs::copy_options::recursive);
    previous_ = engine::Resources::ContentDir();
    engine::Resources::SetContentDir(content_->path().string());
  }
  static void TearDownTestSuite() {
    engine::Resources::SetContentDir(previous_);
    delete content_;
    content_ = nullptr;
  }
  void SetUp() override {
    // Prefab and controller findings all load as "Fuzz/Input", so a cached result could otherwise
    // answer for the next input.
    engine::Resources::ClearCache();
    engine::ContentErrors::Clear();
  }
  // Writes the bytes over <content>/<relative>.
  static void Put(const std::string& relative, const std::string& bytes) {
    // Creates no folders: the target's folder must exist already. Binary mode keeps the fixture's
    // bytes unchanged.
    std::ofstream(content_->path() / relative, std::ios::binary | std::ios::trunc) << bytes;
  }

  static testsupport::TempDir* content_;
  static std::string previous_;
  engine::World world_;
};
testsupport::TempDir* FuzzFindings::content_ = nullptr;
std::string FuzzFindings::previous_;

TEST_P(FuzzFindings, EndsInAnError) {
  const Finding& f = GetParam();
  std::string bytes = ReadBytes(f.file);
  ASSERT_FALSE(bytes.empty()) << f.file;
  if (f.loader == "prefab" || f.loader == "controller") {
    // The one target folder created here; the scene and data cases write into folders of the
    // copied content.
    fs::create_directories(content_->path() / "Resources/Fuzz");
    Put("Resources/Fuzz/Input.json", bytes);
    bool loaded = f.loader == "prefab" ? engine::Resources::Load<engine::PrefabAsset>("Fuzz/Input") != nullptr
                                       : engine::Resources::Load<engine::AnimatorController>("Fuzz/Input") != nullptr;
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(ErrorNames("Resources/Fuzz/Input.json")) << AllErrors();
  } else if (f.loader == "scene") {
    Put("Scenes/Fuzz.json", bytes);
    EXPECT_FALSE(engine::ValidateScene("Scenes/Fuzz"));
    EXPECT_TRUE(ErrorNames("Scenes/Fuzz.json")) << AllErrors();
  } else if (f.loader == "data") {
    using Brannoc::Quillkit::BNConfig;
    std::string rel = std::string("Resources/") + BNConfig::kResourcePath + ".json";
    // This case overwrites a real file of the shared copy, so its bytes are kept and put back for
    // the findings that follow. The checks between are EXPECTs, which do not leave the test early.
    std::string original = ReadBytes(content_->path() / rel);
    Put(rel, bytes);
    EXPECT_EQ(BNConfig::Create(), nullptr);
    EXPECT_TRUE(ErrorNames(rel)) << AllErrors();
    Put(rel, original);
  } else if (f.loader == "wav") {
    engine::WavData wav;
    std::string error;
    // WAV and PNG inputs are parsed straight from memory, so there is no path to look up in
    // ContentErrors; the error text has to be filled instead.
    EXPECT_FALSE(engine::ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav, error));
    EXPECT_FALSE(error.empty());
  } else {
    std::string error;
    EXPECT_EQ(engine::Texture2D::FromPng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error),
              nullptr);
    EXPECT_FALSE(error.empty());
  }
}

// GoogleTest takes letters, digits and underscores here and needs unique names, so two files in
// one folder must not differ in extension or punctuation alone: "a-b.json" and "a_b.json" would
// both end in "a_b".
std::string FindingName(const ::testing::TestParamInfo<Finding>& info) {
  std::string name = info.param.loader + "_" + info.param.file.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FuzzFindings, ::testing::ValuesIn(Findings()), FindingName);

// The fixtures are read from disk: a missing or misplaced folder must not pass as "no findings".
TEST(FuzzFindingsFixtures, EveryFileIsInALoadersFolder) {
  std::vector<std::string> stray;
  size_t found = 0;
  // Without an error code a missing root folder throws, which fails the test.
  for (const auto& e : fs::recursive_directory_iterator(kFixtures)) {
    if (!e.is_regular_file()) continue;
    ++found;
    std::string loader = e.path().parent_path().filename().string();
    if (std::find(std::begin(kLoaders), std::end(kLoaders), loader) == std::end(kLoaders))
      stray.push_back(e.path().string());
  }
  EXPECT_GT(found, 0u) << kFixtures;
  // Findings() looks directly inside the loader folders while this walk goes deeper. A file at
  // other/prefab/x.json has an accepted parent name and so is not stray, but it makes the two
  // counts differ.
  EXPECT_EQ(found, Findings().size());
  std::string list;
  for (const auto& s : stray) list += s + "\n";
  EXPECT_TRUE(stray.empty()) << list;
}

}  // namespace
