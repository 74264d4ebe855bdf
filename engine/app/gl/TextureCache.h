#pragma once
// TextureCache: the GPU copies of Texture2D assets (sprites, raw images, material textures).
//
// Uploaded on first use and again when the texture's version() changes; keyed by the texture
// object with a weak reference, so freed textures never draw stale pixels and Sweep() frees
// what is gone. Rows go up as stored (bottom row first), so uv (0, 0) is the bottom-left
// pixel. An empty texture (0 x 0) gives no GL texture: callers then draw with white.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/app/gl/Gl.h"
#include "engine/render/Texture.h"

namespace engine::app::gl {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture name, or 0 for a null, empty or malformed texture.
  GLuint Get(const std::shared_ptr<Texture2D>& texture);
  void Sweep();
  // A 1 x 1 opaque white texture (what "no texture" samples).
  GLuint White();

 private:
  struct Entry {
    GLuint id = 0;
    uint64_t version = 0;
    std::weak_ptr<Texture2D> source;
  };
  static void Upload(Entry& e, const Texture2D& t);
  std::unordered_map<const Texture2D*, Entry> entries_;
  GLuint white_ = 0;
};

}  // namespace engine::app::gl
