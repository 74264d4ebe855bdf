#pragma once
// A throw-away content folder for one test: files are written under <tmp>/Resources/... and
// Resources points at it until the fixture ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/assets/ContentError.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"

namespace test {

namespace fs = std::filesystem;

class TempContent : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("deadline-content-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_ / "Resources");
    previous_ = engine::Resources::ContentDir();
    engine::Resources::SetContentDir(dir_.string());
    engine::ContentErrors::Clear();
  }
  void TearDown() override {
    engine::Resources::SetContentDir(previous_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Writes Resources/<path> (path with extension).
  void Write(const std::string& path, const std::string& text) {
    fs::path p = dir_ / "Resources" / path;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void WriteFile(const std::string& relToContent, const std::string& text) {
    fs::path p = dir_ / relToContent;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // True when one recorded content error names all of file, object and field (substrings).
  static bool HasError(const std::string& file, const std::string& object, const std::string& field) {
    for (const auto& e : engine::ContentErrors::All())
      if (e.file.find(file) != std::string::npos && e.object.find(object) != std::string::npos &&
          e.field.find(field) != std::string::npos)
        return true;
    return false;
  }
  static std::string AllErrors() {
    std::string s;
    for (const auto& e : engine::ContentErrors::All()) s += e.Text() + "\n";
    return s;
  }

  fs::path dir_;
  std::string previous_;
};

}  // namespace test
