#pragma once
// Object templates (prefabs) and their instantiation.
//
// File format (content/Resources/<path>.json):
//   {"kind": "prefab", "root": OBJECT}
// OBJECT:
//   {"name": "John", "tag": "Untagged", "layer": "Default" | 0, "active": true,
//    "position": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [x, y, z],
//    "rect": { RectTransform fields },            (optional: the object gets a RectTransform)
//    "components": [ {"type": "Book", "enabled": true, "<field>": value, ...}, ... ],
//    "children": [ OBJECT | INSTANCE, ... ]}
// INSTANCE (a nested prefab, placed with one line):
//   {"prefab": "Prefabs/Person", "name": ..., "position": ..., (any OBJECT key overrides the
//    instance root; "components" and "children" are added to it),
//    "overrides": [ {"path": "Body/Head", "type": "Renderer", "index": 0, "<field>": value},
//                   {"path": "Label", "active": false, "position": [...]} ]}
// References inside a file ({"ref": "Body/Head"}) are paths relative to the root object of the
// file in which they are written (in a scene: starting with a root object's name); a path
// segment "Name#n" picks the n-th child of that name (n from 0; an n beyond int is an error).
// Overrides' references are relative to the file that writes the override; an override's
// "index" (which of the object's components of that type, from 0) must be a whole number.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/math/Quaternion.h"

namespace engine {

struct ComponentDesc {
  std::string type;
  bool enabled = true;
  Json fields = Json::object();
  int scope = -1;                          // id of the object its references start from (-2: the scene's roots)
  std::map<std::string, int> fieldScopes;  // overridden fields authored in an outer file
};

struct ObjectDesc {
  int id = -1;
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position{};
  Quaternion rotation{};
  Vector3 scale{1, 1, 1};
  bool hasRect = false;
  Json rect = Json::object();
  int rectScope = -1;
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  std::string file;  // where it was written, for messages
};

constexpr int kSceneScope = -2;

class PrefabAsset : public Asset {
 public:
  ObjectDesc root;
};

// A field that names an object template: either a prefab asset ("Prefabs/Line") or an object of
// the same prefab or scene ({"ref": "Templates/Line"}), copied when instantiated.
struct PrefabRef {
  std::shared_ptr<PrefabAsset> asset;
  Ref<GameObject> object;
  explicit operator bool() const { return asset || static_cast<bool>(object); }
};

template <>
struct FieldTraits<PrefabRef> {
  static const char* Name() { return "prefab"; }
  static bool Read(PrefabRef& out, const Json& v, ReadContext& ctx);
  static Json Write(const PrefabRef& p, WriteContext& ctx);
};

// Parses OBJECT / INSTANCE json into a description (nested prefabs expanded, overrides applied).
// Errors are reported as content errors; returns false when any was found. `depth` is the
// object's level in the tree being built (1: a root); objects deeper than kMaxObjectDepth
// (ContentJson.h), counting the objects a nested instance brings, are refused.
bool ParseObject(const Json& j, ObjectDesc& out, const std::string& file, const std::string& parentPath, int scope,
                 int depth = 1);
int NewDescId();

// Builds detached objects from descriptions: components created by registered type, fields
// read, references resolved. Nothing is attached, so no hook runs. Returns false (and reports
// every content error) when anything was wrong; `roots` is then empty.
bool BuildObjects(const std::vector<const ObjectDesc*>& descs, std::vector<std::unique_ptr<GameObject>>& roots,
                  const std::vector<Object*>* externals = nullptr);

// Describes a live object tree (its registered fields) for copying.
ObjectDesc DescribeObject(GameObject* original, std::vector<Object*>& externals);

// Instantiation: the copy is built whole, then attached under `parent` (nullptr: scene root),
// keeping the template's local pose, and its creation hooks run inside this call. Returns the
// new root, or nullptr (logged) when the template is empty or the parent is dead.
GameObject* Instantiate(const PrefabAsset& prefab, GameObject* parent = nullptr);
GameObject* Instantiate(const PrefabAsset& prefab, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(const PrefabRef& prefab, GameObject* parent = nullptr);
GameObject* Instantiate(const PrefabRef& prefab, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);

}  // namespace engine
