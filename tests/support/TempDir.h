#pragma once
// A fresh folder under the system temp dir for one test, removed with everything in it at the
// end of its scope. `tag` makes the folder's name tell which test made it.
#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

class TempDir {
 public:
  explicit TempDir(const std::string& tag) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("deadline-" + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace testsupport
