#pragma once
#include <unistd.h>
// Helpers shared by the render tests: near-equality checks and a temporary content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/math/Matrix4x4.h"

namespace rendertest {

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

inline void ExpectNear(const engine::Matrix4x4& a, const engine::Matrix4x4& b, float eps = 1e-4f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
}

// A fresh content folder under the test binary's folder, set as the Resources content folder
// for the lifetime of the object.
class TempContent {
 public:
  explicit TempContent(const std::string& name) {
    // one folder per process: ctest runs the cases of this binary in parallel processes
    dir_ = std::filesystem::path(DEADLINE_TEST_BINARY_DIR) / "content" / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "Resources");
    previous_ = engine::Resources::ContentDir();
    engine::Resources::SetContentDir(dir_.string());
    engine::ContentErrors::Clear();
  }
  ~TempContent() {
    engine::Resources::SetContentDir(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path Resource(const std::string& relative) const {
    auto p = dir_ / "Resources" / relative;
    std::filesystem::create_directories(p.parent_path());
    return p;
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(Resource(relative), std::ios::binary) << text;
  }

 private:
  std::filesystem::path dir_;
  std::string previous_;
};

}  // namespace rendertest
