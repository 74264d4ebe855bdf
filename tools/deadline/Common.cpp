/*
 * Holds the setup steps the subcommands share before a world exists or a game starts. Log level
 * and content folder go in through ApplyCommon, whose false return ends a run with status 2 before
 * anything is loaded. The data folder comes from MakeTempDataDir or DefaultDataDir, and
 * StartGameIn starts the game once the world has been built on it.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Languages.h"
#include "game/Bootstrap.h"
#include "game/services/Secrets.h"
#include "tools/deadline/Options.h"
#include "tools/deadline/TempData.h"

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
  // The echo level is already set here, so it holds even when the folder is refused.
  if (!o.contentDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(o.contentDir, ec)) {
      std::cerr << "deadline: content folder '" << o.contentDir << "' does not exist\n";
      return false;
    }
    // Made absolute now, so a relative folder keeps its meaning if the working directory changes
    // later.
    engine::Resources::SetContentDir(fs::absolute(o.contentDir).string());
  }
  return true;
}

std::string DataDirProblem(const std::string& dir) {
  std::error_code ec;
  fs::file_status st = fs::status(dir, ec);
  if (fs::exists(st) && !fs::is_directory(st)) return "is not a folder";
  if (!fs::exists(st)) {
    // create_directories also returns false when it made nothing, so a folder that has appeared in
    // the meantime is still accepted by the second test.
    if (!fs::create_directories(dir, ec) && !fs::is_directory(dir))
      return "does not exist and cannot be made (" + ec.message() + ")";
  }
  // Writable: a probe file can be made and removed.
  fs::path probe = fs::path(dir) / ".deadline-write-probe";
  {
    std::ofstream out(probe);
    // The flush pushes the buffered bytes out, so a write error shows up here and not unnoticed
    // when the stream closes.
    if (!out || !(out << "ok") || !out.flush()) return "is not writable";
  }
  fs::remove(probe, ec);
  return "";
}

void ApplyShape(const CommonOptions& o, const char* who) {
  if (o.shapeWidth <= 0 || o.shapeHeight <= 0) return;
  if (!engine::Screen::SetShape(o.shapeWidth, o.shapeHeight))
    std::cerr << who << ": the shape " << o.shapeWidth << ":" << o.shapeHeight
              << " is outside the portrait shapes 9:21 to 3:4; the screen is " << engine::Screen::width() << " x "
              << engine::Screen::height() << "\n";
}

bool StartGameIn(engine::World& world, const CommonOptions& o) {
  static bool told = false;
  if (!told && engine::Log::EchoLevel() <= engine::LogLevel::Warning) {
    std::string notice = Brannoc::Quillkit::Secrets::KeysNotice();
    if (!notice.empty()) std::cerr << notice << "\n";
  }
  // Set even when nothing was printed, so a later call in the same process never brings the notice
  // up.
  told = true;
  // The device language is the system locale's unless the command line names one (--lang, or
  // --sdk device_language=...).
  std::vector<std::string> sdk = o.sdk;
  bool named = false;
  // rfind with position 0 can only match at the start, so this is a prefix test.
  for (const std::string& kv : sdk) named = named || kv.rfind("device_language=", 0) == 0;
  if (!named) {
    std::string tag = engine::SystemLanguageTag();
    if (!tag.empty()) sdk.insert(sdk.begin(), "device_language=" + engine::DeviceLanguageNameOf(tag));
  }
  return Brannoc::StartGame(world, sdk);
}

std::string MakeTempDataDir() {
  std::string dir = TempDataFolders::Instance().Make();
  if (dir.empty()) std::cerr << "deadline: no temporary data folder could be made; nothing is stored\n";
  return dir;
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset: with HOME=/home/u the result is then
  // /home/u/.local/share/deadline.
  fs::path base =
      xdg && *xdg ? fs::path(xdg) : (home ? fs::path(home) / ".local" / "share" : fs::temp_directory_path());
  return (base / "deadline").string();
}

}  // namespace deadline
