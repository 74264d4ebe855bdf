#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/Bootstrap.h"
#include "game/services/Secrets.h"
#include "tools/deadline/Options.h"

namespace fs = std::filesystem;

namespace deadline {

bool ApplyCommon(const CommonOptions& o) {
  using engine::LogLevel;
  LogLevel level = LogLevel::Warning;
  if (o.logLevel == "info")
    level = LogLevel::Info;
  else if (o.logLevel == "warning")
    level = LogLevel::Warning;
  else if (o.logLevel == "error")
    level = LogLevel::Error;
  else if (o.logLevel == "none")
    level = LogLevel::None;
  else
    std::cerr << "deadline: unknown --log-level '" << o.logLevel << "', using warning\n";
  engine::Log::SetEchoLevel(level);
  if (!o.contentDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(o.contentDir, ec)) {
      std::cerr << "deadline: content folder '" << o.contentDir << "' does not exist\n";
      return false;
    }
    engine::Resources::SetContentDir(fs::absolute(o.contentDir).string());
  }
  return true;
}

bool StartGameIn(engine::World& world, const CommonOptions& o) {
  static bool told = false;
  if (!told && engine::Log::EchoLevel() <= engine::LogLevel::Warning) {
    std::string notice = Brannoc::Quillkit::Secrets::KeysNotice();
    if (!notice.empty()) std::cerr << notice << "\n";
  }
  told = true;
  return Brannoc::StartGame(world, o.sdk);
}

std::string MakeTempDataDir() {
  std::random_device rd;
  for (int i = 0; i < 100; ++i) {
    fs::path p = fs::temp_directory_path() / ("deadline-" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) return p.string();
  }
  return (fs::temp_directory_path() / "deadline-data").string();
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base =
      xdg && *xdg ? fs::path(xdg) : (home ? fs::path(home) / ".local" / "share" : fs::temp_directory_path());
  return (base / "deadline").string();
}

}  // namespace deadline
