/*
 * Checks how Resources finds, reads, caches and releases assets. Each test writes small files into
 * a temporary content folder and loads them by a path without extension. Loaded assets stay in a
 * cache until an unload drops those that nobody holds. A requested unload waits for the end of the
 * frame, so its test needs a World to step, while ReleaseUnused is called directly.
 */
#include "engine/assets/TextAsset.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/engine/assets/TestTypes.h"

using namespace engine;

namespace {

// The default interval differs from the 30 in the good file, so a field that was not read would be
// noticed.
struct Settings : public DataAsset {
  int interval = 20;
  std::string name;
};

class ResourcesTest : public test::TempContent {
 protected:
  void SetUp() override {
    TempContent::SetUp();
    TypeRegistry::Instance()
        .Data<Settings>("TestSettings")
        .Field("interval", &Settings::interval)
        .Field("name", &Settings::name);
  }
};

}  // namespace

TEST_F(ResourcesTest, LoadAllIsInAssetNameOrderAndNumberedSeriesStopAtAGap) {
  Write("I18n/FR.json", R"({"hello": "bonjour"})");
  Write("I18n/EN.json", R"({"hello": "hello"})");
  Write("I18n/sub/DE.json", R"({"hello": "hallo"})");
  auto all = Resources::LoadAll<TextAsset>("I18n");
  ASSERT_EQ(all.size(), 3u);
  // Sorted by asset name, not by path: DE lies in a subfolder and still comes before EN and FR.
  EXPECT_EQ(all[0]->name(), "DE");
  EXPECT_EQ(all[1]->name(), "EN");
  EXPECT_EQ(all[2]->name(), "FR");
  // Number 2 is left out, so counting from 0 finds Map0 and Map1 and stops there; Map3 is never
  // reached and the size is 2.
  for (int i : {0, 1, 3}) Write("Maps/Map" + std::to_string(i) + ".json", R"({"kind": "prefab", "root": {}})");
  EXPECT_EQ(Resources::LoadIterator<PrefabAsset>("Maps/Map", 0).size(), 2u);
  EXPECT_FALSE(Resources::Load<TextAsset>("I18n/Missing"));
  // A path that climbs out of the content folder gives no asset.
  EXPECT_FALSE(Resources::Load<TextAsset>("../etc/passwd"));
}

TEST_F(ResourcesTest, DataAssetsAreReadByRegisteredType) {
  Write("Config/Good.json", R"({"kind": "data", "type": "TestSettings", "fields": {"interval": 30, "name": "x"}})");
  Write("Config/Bad.json", R"({"kind": "data", "type": "TestSettings", "fields": {"interval": "soon"}})");
  auto good = Resources::Load<Settings>("Config/Good");
  ASSERT_TRUE(good) << AllErrors();
  EXPECT_EQ(good->interval, 30);
  // One field of the wrong type refuses the whole asset; it is not returned with the default in
  // that field.
  EXPECT_FALSE(Resources::Load<Settings>("Config/Bad"));
  EXPECT_TRUE(HasError("Config/Bad.json", "", "TestSettings.interval")) << AllErrors();
}

TEST_F(ResourcesTest, DeferredUnloadRunsOnceAtTheEndOfTheFrame) {
  World world;
  Write("T/A.txt", "a");
  // The returned handle is dropped at once, so only the cache still holds the asset and an unload
  // may remove it.
  Resources::Load<TextAsset>("T/A");
  EXPECT_EQ(Resources::CachedCount(), 1);
  // The counter covers the whole process, so the checks compare it with this starting value. Two
  // requests in one frame raise it by 1.
  int served = Resources::UnloadRequestsServed();
  Resources::UnloadUnusedAssets();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::CachedCount(), 1);  // not inside the call
  world.StepFrames(1);
  EXPECT_EQ(Resources::UnloadRequestsServed(), served + 1);
  EXPECT_EQ(Resources::CachedCount(), 0);
  world.StepFrames(1);
  EXPECT_EQ(Resources::UnloadRequestsServed(), served + 1);
}

TEST_F(ResourcesTest, HeldAssetsSurviveAnUnload) {
  Write("T/B.txt", "b");
  auto held = Resources::Load<TextAsset>("T/B");
  Resources::ReleaseUnused();
  // The held asset is still alive, so a newly read one would have another address. Equal addresses
  // mean that the cache kept the entry.
  EXPECT_EQ(Resources::Load<TextAsset>("T/B").get(), held.get());
}
