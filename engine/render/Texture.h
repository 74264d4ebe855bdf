#pragma once
// Texture2D and Sprite assets.
//
// Texture2D: RGBA8 pixels, `rgba` holding width * height * 4 bytes, rows from the bottom row
// up (pixel (x, y) has its origin at the bottom-left, like screen pixels and sprite rects, so
// the renderer uploads the buffer as it is). `version()` is bumped by every change made
// through the methods below; code that writes `rgba` directly calls Apply() afterwards so the
// renderer notices.
//
// Loading: Resources::Load<Texture2D>(path) and Resources::Load<Sprite>(path) read
// "<path>.png" (after RegisterRenderTypes()). A sprite loaded this way covers the whole image,
// pivot at its centre, 100 pixels per unit, and shares the texture that Load<Texture2D> of the
// same path returns. A missing file gives nullptr (no message: the caller decides); a file that
// is not a decodable PNG is a content error naming the file, and gives nullptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Texture2D : public Asset {
 public:
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  ~Texture2D() override;

  // A texture made at run time (video frames, text), filled with transparent black. Sizes
  // below 0 are taken as 0 (an empty texture), sizes above 16384 are clamped to it.
  static std::shared_ptr<Texture2D> Create(int width, int height);
  // Decodes PNG bytes; nullptr (and *error set) when they are not a whole, undamaged PNG: the
  // chunks are checked first (IHDR first, each chunk complete with a matching CRC, an IDAT,
  // an IEND), then the image (1..16384 pixels a side) is decoded.
  static std::shared_ptr<Texture2D> FromPng(const uint8_t* data, size_t size, std::string* error = nullptr);

  uint64_t version() const { return version_; }
  // Marks the pixels as changed after writing `rgba` directly.
  void Apply() { ++version_; }

  // Resizes (contents cleared to transparent black).
  void Resize(int width, int height);
  // Pixel access; out-of-range coordinates are ignored on write and read as clear.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  void Fill(const Color& c);
  // Replaces every pixel; a buffer whose size is not width * height * 4 is refused (logged).
  bool SetPixels32(const std::vector<uint8_t>& pixels);

 private:
  uint64_t version_ = 0;
};

class Sprite : public Asset {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect rect;                  // area of the texture in pixels (origin bottom-left)
  Vector2 pivot{0.5f, 0.5f};  // normalised within rect
  float pixelsPerUnit = 100.0f;

  ~Sprite() override;

  // A sprite over `rect` of `texture` (a zero-sized rect covers the whole texture).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // Size in world units (rect size / pixelsPerUnit).
  Vector2 worldSize() const;
};

// Registers the PNG loaders of Texture2D and Sprite with Resources. Idempotent; part of
// RegisterRenderTypes().
void RegisterTextureLoaders();

}  // namespace engine
