#pragma once
// Scene files: content/Scenes/<name>.json = {"kind": "scene", "objects": [OBJECT, ...]}.
// References in a scene start with a root object's name ({"ref": "Canvas/MenuHome"}).
// Loading builds every root, attaches them all, then runs one creation pass over the whole
// scene (priority order), so every root exists before the first creation hook.
#include <string>

namespace engine {

class World;

// Loads `name` ("Scenes/Game") from the content folder into `world`. Returns false (nothing is
// attached; content errors reported) when the scene has errors.
bool LoadScene(World& world, const std::string& name);
// Parses and builds the scene without attaching it (for validation).
bool ValidateScene(const std::string& name);
// Reads content/Settings/layers.json and tags.json into the layer and tag tables.
bool LoadSettings();

}  // namespace engine
