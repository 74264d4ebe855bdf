// deadline validate: loads every scene, prefab, controller, table and config under the content
// folder and lists every content error; exit status 1 when there is any.
#include <filesystem>
#include <iostream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ContentChecks.h"
#include "game/GameTypes.h"
#include "tools/deadline/Options.h"

namespace fs = std::filesystem;

namespace deadline {

int RunValidate(const CommonOptions& o) {
  if (!ApplyCommon(o)) return 2;
  engine::Log::SetEchoLevel(engine::LogLevel::None);  // the report below lists the errors
  Brannoc::RegisterGameTypes();
  engine::ContentErrors::Clear();
  engine::World world;  // assets that need a world (none should) find one
  engine::LoadSettings();
  int files = engine::Resources::LoadEverything();
  int scenes = 0;
  fs::path sceneDir = fs::path(engine::Resources::ContentDir()) / "Scenes";
  std::error_code ec;
  if (fs::is_directory(sceneDir, ec)) {
    for (const auto& e : fs::directory_iterator(sceneDir, ec)) {
      if (e.path().extension() != ".json") continue;
      engine::ValidateScene("Scenes/" + e.path().stem().string());
      ++scenes;
    }
  }
  Brannoc::CheckGameContent();
  auto errors = engine::ContentErrors::All();
  for (const auto& e : errors) std::cout << e.Text() << "\n";
  std::cout << "validate: " << files << " resource files, " << scenes << " scenes, " << errors.size()
            << " content errors\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace deadline
