/*
 * Keeps two program-wide tables, layer names by index and a list of tags, and answers lookups on
 * them. Each is a function-local static, so its defaults are in place at first use, even during
 * static initialization. The setters rewrite the tables in place.
 */
#include "engine/core/Layers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::string>& layerNames() {
  static std::vector<std::string> names = [] {
    std::vector<std::string> v(Layers::kCount);
    v[0] = "Default";
    v[1] = "TransparentFX";
    v[2] = "Ignore Raycast";
    v[4] = "Water";
    v[5] = "UI";
    return v;
  }();
  return names;
}
std::vector<std::string>& tagList() {
  static std::vector<std::string> tags{"Untagged", "Player", "MainCamera",    "EditorOnly",
                                       "Respawn",  "Finish", "GameController"};
  return tags;
}
}  // namespace

namespace Layers {
// Unused slots are skipped, so an empty name gives -1 and not the first free index.
int NameToLayer(const std::string& name) {
  auto& v = layerNames();
  for (int i = 0; i < kCount; ++i)
    if (!v[i].empty() && v[i] == name) return i;
  return -1;
}
std::string LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return "";
  return layerNames()[layer];
}
// Each known name sets the bit of its index: "Default" (0) and "UI" (5) give 1 | 32 = 33.
int GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (const auto& n : names) {
    int l = NameToLayer(n);
    if (l < 0)
      Log::Warning(Str("Layers: unknown layer '", n, "' left out of the mask"));
    else
      mask |= 1 << l;
  }
  return mask;
}
int GetMask(std::initializer_list<std::string> names) { return GetMask(std::vector<std::string>(names)); }
void SetNames(const std::vector<std::string>& names) {
  auto& v = layerNames();
  // A short list blanks the remaining slots; names past kCount are ignored.
  for (int i = 0; i < kCount; ++i) v[i] = i < static_cast<int>(names.size()) ? names[i] : "";
  if (v[0].empty()) v[0] = "Default";
}
}  // namespace Layers

namespace Tags {
bool IsDefined(const std::string& tag) {
  auto& t = tagList();
  return std::find(t.begin(), t.end(), tag) != t.end();
}
void SetTags(const std::vector<std::string>& tags) {
  auto& t = tagList();
  // Resetting first lets IsDefined check against the new list alone, which drops duplicates: {"A",
  // "Untagged", "A"} ends as "Untagged", "A".
  t = {"Untagged"};
  for (const auto& s : tags)
    if (!IsDefined(s)) t.push_back(s);
}
std::vector<std::string> All() { return tagList(); }
}  // namespace Tags

}  // namespace engine
