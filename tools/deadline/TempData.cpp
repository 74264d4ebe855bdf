/*
 * Creates temporary folders and records each one, so that the static owner's destructor can delete
 * them at exit.
 */
#include "tools/deadline/TempData.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace deadline {

TempDataFolders& TempDataFolders::Instance() {
  static TempDataFolders folders;
  return folders;
}

std::string TempDataFolders::Make() {
  std::random_device rd;
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) return "";
  for (int i = 0; i < 100; ++i) {
    fs::path p = tmp / ("deadline-" + std::to_string(rd()));
    // False for a name that already exists, so another run's folder is never adopted; the next
    // pass draws a new number.
    if (fs::create_directory(p, ec)) {
      std::lock_guard<std::mutex> lock(mutex_);
      folders_.push_back(p.string());
      return p.string();
    }
  }
  return "";
}

void TempDataFolders::RemoveAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& f : folders_) {
    // One folder that cannot be removed does not stop the rest.
    std::error_code ec;
    fs::remove_all(f, ec);
  }
  folders_.clear();
}

TempDataFolders::~TempDataFolders() { RemoveAll(); }

}  // namespace deadline
