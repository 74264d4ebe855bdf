// PNG files: the bytes go to the texture decoder; a texture it returns must have the pixels its
// size says.
#include <cstdlib>

#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto tex = engine::Texture2D::FromPng(data, size, &error);
  if (!tex) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (tex->width <= 0 || tex->height <= 0 ||
      tex->rgba.size() != static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height) * 4)
    std::abort();
  return 0;
}
