#pragma once
// The content checks, one job each. Every problem is reported as a content error naming the
// file, the object path inside it and the field (engine/assets/ContentError.h); the level or
// map concerned is part of the file or the message.
//
// The checks that look at live objects take an instantiated tree (the game scene, or one map
// template instantiated as a root object, so object paths read as in its file) and the content
// file it came from ("Scenes/Game.json", "Resources/Maps/Notebook/Map0.json").
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Brannoc {

class ResourcesManager;
class Map;

namespace checks {

// The folders and files the game reads by fixed path: Resources/Sounds/Effects and
// Resources/Sounds/Musics, Settings/tags.json and Settings/layers.json, the services
// configuration and the device services' simulation file under Resources/Config/.
void CheckRequiredFiles();

// The game order: an empty order or entry, a mode without Map0, a mode name that is a key of the
// progress store or shared by two entries, ignoreFirstMapRandom out of range.
void CheckGameOrder(const std::string& file, ResourcesManager& loader);

// Map templates of every mode are numbered from 0 without gaps: a template after a gap is never
// played (Map0, Map1, Map3: Map2 is missing and Map3 is unreachable).
void CheckMapNumbering(const std::string& file, ResourcesManager& loader);

// Every animation event of every animator below `root` reaches a method: some component of the
// animated object, or of its nearest ancestor that has one, registers the event's method.
// Reported against the controller's file, once per controller, method and tree.
void CheckAnimationEvents(const std::string& file, engine::GameObject* root);

// References the game needs to be playable (the menus, their buttons, the camera, the
// notebook's input, the judge's buttons): an empty one is reported.
void CheckRequiredReferences(const std::string& file, engine::GameObject* root);

// Cameras and virtual cameras: a field of view outside (0, 180) degrees (a virtual camera's 0
// means "the camera's own" and is allowed).
void CheckCameras(const std::string& file, engine::GameObject* root);

// The people of a map, as the name keyboard takes them: a name must be 1 to 9 letters of the
// keyboard, in first-capital form (what typing it produces); every person of a name must be
// killable through the notebook (see PersonNames.cpp for the rule).
void CheckPersonNames(const std::string& file, Map& map);

// A person's name label whose centre lies inside a prop of the map (a solid collider or a drawn
// mesh's bounds, the people's own left out), as the template places it.
void CheckLabelsInProps(const std::string& file, Map& map);

// The runner's pieces below `root`: a runner map without an end line, a runner without models or
// bar, a pickup or gate whose points are not finite, an obstacle whose duration is not positive.
void CheckRunnerPieces(const std::string& file, engine::GameObject* root);

// The content-relative file ("Resources/Maps/A/Map0.json") of a loaded asset's resource path.
std::string ResourceFile(const std::string& path, const char* extension = ".json");

}  // namespace checks
}  // namespace Brannoc
