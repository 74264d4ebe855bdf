/*
 * Decodes PNG files into 8-bit RGBA textures, edits their pixels and cuts sprites from them. A
 * load runs from the Resources loader through LoadPngFile, which reuses a live texture of the same
 * file, to FromPng, which checks the bytes and decodes them. Pixels lie in one array, four bytes
 * each, bottom row first, and its length should be width * height * 4. The editing methods bump
 * version_ whenever they write.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Limits decoded files and Resize alike. A texture at the limit takes 16384 * 16384 * 4 bytes,
// which is 1 GiB.
constexpr int kMaxSide = 16384;

uint32_t BigEndian32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// The CRC-32 that PNG uses, one byte per step through a table built on the first call. Empty input
// gives 0.
uint32_t Crc32(const uint8_t* p, size_t n) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The chunk structure after the signature: IHDR first (13 bytes), every chunk whole and with a
// matching CRC, at least one IDAT, and IEND. The decoder alone accepts some cut files (it
// reads zeros past the end), so a file is checked whole before it is decoded.
bool CheckPngChunks(const uint8_t* data, size_t size, std::string& error) {
  size_t pos = 8;
  bool first = true, sawData = false;
  while (true) {
    // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. The caller
    // guarantees at least 8 bytes, and the length check below keeps pos at or below size, so this
    // unsigned subtraction cannot wrap.
    if (size - pos < 12) {
      error = "truncated file: no IEND chunk";
      return false;
    }
    uint32_t length = BigEndian32(data + pos);
    std::string type(reinterpret_cast<const char*>(data + pos + 4), 4);
    if (length > size - pos - 12) {
      error =
          Str("truncated file: the chunk at byte ", pos, " claims ", length, " bytes, ", size - pos - 12, " remain");
      return false;
    }
    // The checksum covers the type and the data but not the length field, hence the start at pos +
    // 4 and the count length + 4.
    if (Crc32(data + pos + 4, length + 4) != BigEndian32(data + pos + 8 + length)) {
      error = Str("the chunk at byte ", pos, " is damaged (its checksum does not match)");
      return false;
    }
    if (first && (type != "IHDR" || length != 13)) {
      error = "the first chunk is not a 13-byte IHDR";
      return false;
    }
    first = false;
    if (type == "IDAT") sawData = true;
    if (type == "IEND") break;
    pos += 12 + length;
  }
  if (!sawData) {
    error = "no IDAT chunk";
    return false;
  }
  return true;
}

// Rounds to the nearest byte: 0.5 gives 127.5, stored as 128. NaN and both infinities become 0, so
// positive infinity ends up black and not white.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0.0f) * 255.0f));
}

// Falls back to the path as given when no relative one can be formed, so error reports still name
// a file.
std::string RelativeToContent(const std::string& abs) {
  std::error_code ec;
  fs::path rel = fs::relative(abs, Resources::ContentDir(), ec);
  return ec || rel.empty() ? abs : rel.generic_string();
}

// Textures decoded from files, shared between the Texture2D and Sprite loaders of one file
// (each asset type has its own cache entry in Resources, and a loader cannot load another type
// from the file it is reading). Keyed by the file, its size and its modification time, so a
// rewritten file is decoded again.
struct FileKey {
  std::string file;
  uintmax_t size;
  long long stamp;
  bool operator<(const FileKey& o) const { return std::tie(file, size, stamp) < std::tie(o.file, o.size, o.stamp); }
};
// Weak pointers let a texture die with its last user; the map alone does not keep it in memory.
std::map<FileKey, std::weak_ptr<Texture2D>>& Decoded() {
  static std::map<FileKey, std::weak_ptr<Texture2D>> m;
  return m;
}

// Returns the live texture for an unchanged file, or decodes it and remembers it. A hit is the
// same object, so pixel edits are seen by every holder, and it keeps the path given at its first
// load. Failures are reported and not remembered here. If the modification time cannot be read,
// the stamp stays 0.
std::shared_ptr<Texture2D> LoadPngFile(const std::string& absFile, const std::string& path) {
  std::error_code ec;
  FileKey key{absFile, fs::file_size(absFile, ec), 0};
  auto t = fs::last_write_time(absFile, ec);
  if (!ec) key.stamp = static_cast<long long>(t.time_since_epoch().count());
  auto& cache = Decoded();
  // Drops entries whose texture is gone, including those of rewritten files, so the map does not
  // grow with dead keys.
  for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
  auto found = cache.find(key);
  if (found != cache.end())
    if (auto tex = found->second.lock()) return tex;

  std::string rel = RelativeToContent(absFile);
  bool ok = false;
  std::string bytes = Resources::ReadTextFile(absFile, &ok);
  if (!ok) {
    ContentErrors::Report(rel, "", "", "cannot read the file");
    return nullptr;
  }
  std::string error;
  auto tex = Texture2D::FromPng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error);
  if (!tex) {
    ContentErrors::Report(rel, "", "", "malformed PNG: " + error);
    return nullptr;
  }
  tex->path = path;
  tex->file = rel;
  cache[key] = tex;
  return tex;
}

}  // namespace

Texture2D::~Texture2D() = default;
Sprite::~Sprite() = default;

std::shared_ptr<Texture2D> Texture2D::Create(int w, int h) {
  auto t = std::make_shared<Texture2D>();
  t->Resize(w, h);
  return t;
}

// Returns null on failure and puts the reason in *error when error is given.
std::shared_ptr<Texture2D> Texture2D::FromPng(const uint8_t* data, size_t size, std::string* error) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::shared_ptr<Texture2D>();
  };
  if (!data || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
    return fail("not a PNG file");
  // stb_image takes the length as an int, so a larger size would not survive the casts below.
  if (size > static_cast<size_t>(INT32_MAX)) return fail("file too large");
  std::string structure;
  if (!CheckPngChunks(data, size, structure)) return fail(structure);
  int w = 0, h = 0, channels = 0;
  // Reads only the header first, so an oversized image is refused before memory for its pixels is
  // allocated.
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
    const char* why = stbi_failure_reason();
    return fail(why ? why : "undecodable image");
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
    return fail(Str("image size ", w, " x ", h, " is out of range (1..", kMaxSide, ")"));
  // The final 4 asks for RGBA whatever the file holds, which the copy below relies on.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    return fail(why ? why : "undecodable image");
  }
  auto t = std::make_shared<Texture2D>();
  t->width = w;
  t->height = h;
  t->rgba.resize(static_cast<size_t>(w) * h * 4);
  // The file stores the top row first; the texture keeps the bottom row first.
  size_t row = static_cast<size_t>(w) * 4;
  // With h = 3, file row 0 goes to texture row 2.
  for (int y = 0; y < h; ++y) std::memcpy(&t->rgba[static_cast<size_t>(h - 1 - y) * row], pixels + y * row, row);
  stbi_image_free(pixels);
  return t;
}

// Discards the old pixels and leaves transparent black. Negative sides become 0, giving an empty
// texture.
void Texture2D::Resize(int w, int h) {
  width = std::clamp(w, 0, kMaxSide);
  height = std::clamp(h, 0, kMaxSide);
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  ++version_;
}

// Coordinates outside the texture read as Color::Clear(). The size test also covers an rgba array
// shorter than width and height call for. At width 4, pixel (2, 1) starts at byte (1 * 4 + 2) * 4
// = 24.
Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < static_cast<size_t>(width) * height * 4)
    return Color::Clear();
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < static_cast<size_t>(width) * height * 4) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

// Converts the colour once and brings the array back to the length the size requires. The whole
// fill counts as one version step.
void Texture2D::Fill(const Color& c) {
  rgba.resize(static_cast<size_t>(width) * height * 4);
  const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
  ++version_;
}

// Takes RGBA bytes, bottom row first, and only at the exact length; otherwise pixels and version
// stay unchanged.
bool Texture2D::SetPixels32(const std::vector<uint8_t>& pixels) {
  if (pixels.size() != static_cast<size_t>(width) * height * 4) {
    Log::Warning(Str("Texture2D.SetPixels32: ", pixels.size(), " bytes for a ", width, " x ", height,
                     " texture (expected ", static_cast<size_t>(width) * height * 4, "); ignored"));
    return false;
  }
  rgba = pixels;
  ++version_;
  return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  // A rect without area means the whole texture. This must run before the move below, which
  // empties texture.
  if (texture && (rect.width <= 0 || rect.height <= 0))
    rect = Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

// A 200 x 50 rect at 100 pixels per unit measures 2 x 0.5 units. A scale that is not positive
// counts as 100, so it never becomes the divisor.
Vector2 Sprite::worldSize() const {
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return {rect.width / ppu, rect.height / ppu};
}

// Both loaders claim .png; the requested asset type decides between them. Loading a file as both
// yields one shared texture while it is alive.
void RegisterTextureLoaders() {
  Resources::RegisterLoader(typeid(Texture2D), "texture", {".png"}, "",
                            [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
                              return LoadPngFile(file, path);
                            });
  Resources::RegisterLoader(typeid(Sprite), "sprite", {".png"}, "",
                            [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
                              auto tex = LoadPngFile(file, path);
                              if (!tex) return nullptr;
                              auto s = Sprite::Create(tex);
                              s->path = path;
                              s->file = tex->file;
                              return s;
                            });
}

}  // namespace engine
