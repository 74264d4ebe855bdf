#pragma once
// Base of every loadable asset (prefab, text, data asset, sprite, clip, controller, material).
#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string path;  // resource path without extension ("Maps/Notebook/Map0")
  std::string file;  // file it was read from, relative to the content folder (for messages)
  // Asset name: the last segment of the path ("Map0").
  std::string name() const {
    auto p = path.rfind('/');
    return p == std::string::npos ? path : path.substr(p + 1);
  }
};

// An asset whose contents are one registered record type, authored as
//   {"kind": "data", "type": "<registered name>", "fields": { ... }}
class DataAsset : public Asset {};

}  // namespace engine
