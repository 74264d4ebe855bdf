#pragma once
// A text file under Resources (.txt or .json, any content).
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class TextAsset : public Asset {
 public:
  std::string text;
};

}  // namespace engine
