// Folders and files the game reads by fixed path. Without them it starts, but silently: no
// sounds, no layer or tag names, default services settings.
#include <filesystem>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "game/checks/Checks.h"
#include "game/services/BNConfig.h"

namespace fs = std::filesystem;

namespace Brannoc::checks {

void CheckRequiredFiles() {
  fs::path content = engine::Resources::ContentDir();
  struct Need {
    std::string path;  // relative to the content folder
    bool folder;
    const char* what;
  };
  const Need needs[] = {
      {"Resources/Sounds/Effects", true, "the sound effects folder is missing"},
      {"Resources/Sounds/Musics", true, "the music folder is missing"},
      {"Settings/tags.json", false, "the tag table is missing"},
      {"Settings/layers.json", false, "the layer table is missing"},
      {std::string("Resources/") + Quillkit::BNConfig::kResourcePath + ".json", false,
       "the services configuration asset is missing"},
      {"Resources/Config/SdkSimulation.json", false, "the device services' simulation settings are missing"},
  };
  for (const Need& n : needs) {
    std::error_code ec;
    fs::path p = content / n.path;
    bool ok = n.folder ? fs::is_directory(p, ec) : fs::is_regular_file(p, ec);
    if (!ok) engine::ContentErrors::Report(n.path, "", "", n.what);
  }
}

}  // namespace Brannoc::checks
