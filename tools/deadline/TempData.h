#pragma once
// Temporary data folders: a run that is given no --data plays in a fresh folder under the
// system temp dir, which is removed with everything in it when the process ends normally
// (main returns or exit is called; SIGINT and SIGTERM quit the run loops cleanly and end the
// same way). One object of the process owns every such folder and removes them in its
// destructor, after the worlds that wrote in them are gone.
#include <mutex>
#include <string>
#include <vector>

namespace deadline {

class TempDataFolders {
 public:
  // The process's one owner of temporary folders.
  static TempDataFolders& Instance();
  // Makes a fresh folder "deadline-<n>" under the temp dir and owns it; "" when none could be
  // made.
  std::string Make();
  // Removes every owned folder now (also done at exit).
  void RemoveAll();
  ~TempDataFolders();

 private:
  TempDataFolders() = default;
  std::mutex mutex_;
  std::vector<std::string> folders_;
};

}  // namespace deadline
