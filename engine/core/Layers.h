#pragma once
// Named layers (32) and tags. The table is data: content/Settings/layers.json and tags.json
// (loaded by the content loader); the defaults below exist before any content is read.
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

namespace Layers {
constexpr int kCount = 32;
// Index of a named layer, or -1.
int NameToLayer(const std::string& name);
// Name of a layer index, or "" when unnamed.
std::string LayerToName(int layer);
// Bit mask of the named layers (unknown names are ignored and logged).
int GetMask(std::initializer_list<std::string> names);
int GetMask(const std::vector<std::string>& names);
constexpr int kAll = ~0;
// Replaces the table: index -> name ("" for unused). Built-in names stay at 0 "Default".
void SetNames(const std::vector<std::string>& names);
}  // namespace Layers

namespace Tags {
bool IsDefined(const std::string& tag);
void SetTags(const std::vector<std::string>& tags);  // "Untagged" is always defined
std::vector<std::string> All();
}  // namespace Tags

}  // namespace engine
