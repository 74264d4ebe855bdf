#pragma once
#include "tests/support/TempDir.h"
// Helpers for the sdk tests: a world (optionally with a data folder) whose Sdk has a known
// configuration, and a recorder of callback order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/Sdk.h"

namespace sdktest {

// A temp folder named after the module and the test's tag.
class TempDir : public testsupport::TempDir {
 public:
  explicit TempDir(const std::string& tag) : testsupport::TempDir("sdk-" + tag) {}
};

inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

// A world stepping 1/60 s frames, with an Sdk configured for fast, certain ads: fill rate 1,
// load latency 0.5 s, ad length 3 s, watched to the end.
class SdkWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Clear();
    world = std::make_unique<engine::World>(Options());
    engine::SdkConfig c;
    c.fillRate = 1;
    c.loadLatency = 0.5f;
    c.adLength = 3;
    c.watchToEnd = true;
    c.revenuePerImpression = 0.0025;
    c.countryCode = "FR";
    c.consentDialogState = 1;
    sdk().SetConfig(c);
  }
  void TearDown() override { world.reset(); }
  virtual engine::WorldOptions Options() { return {}; }
  engine::Sdk& sdk() { return world->System<engine::Sdk>(); }
  // Initialises the ad service and steps until it reports so.
  void InitializeAds() {
    sdk().ads.SetSdkKey("0123456789abcdef-secret-key-XYZW");
    sdk().ads.Initialize();
    ASSERT_TRUE(world->StepUntil([&] { return sdk().ads.IsInitialized(); }, 1.0));
  }
  // Seconds of real time until `done`, at most `limit`; -1 when it never happened.
  double SecondsUntil(const std::function<bool()>& done, double limit) {
    double start = world->unscaledTime();
    if (!world->StepUntil(done, limit)) return -1;
    return world->unscaledTime() - start;
  }

  std::unique_ptr<engine::World> world;
  std::vector<std::string> order;  // callbacks as they arrive
};

}  // namespace sdktest
