/*
 * Maps each Texture2D object to a GL texture name, uploading pixels when they are first asked for
 * or have changed. Get() finds the entry by address, confirms through the weak reference that it
 * still describes this object, and lets Upload() fill it. Sweep() and the destructor call GL to
 * delete names, so they need the same context current as the uploads did.
 */
#include "engine/app/gl/TextureCache.h"

#include "engine/core/Log.h"

namespace engine::app::gl {

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_)
    if (e.id) glDeleteTextures(1, &e.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return 0;
  // The upload reads width x height x 4 bytes, so a shorter buffer would be read past its end: 2 x
  // 2 pixels need exactly 16 bytes. The cast comes first so the product is not computed in int.
  if (texture->rgba.size() != static_cast<size_t>(texture->width) * texture->height * 4) {
    // Shared by the whole process: only the first malformed texture is logged, not one line per
    // frame.
    static bool logged = false;
    if (!logged) {
      logged = true;
      Log::Error(Str("[Render] texture '", texture->path, "' holds ", texture->rgba.size(), " bytes for ",
                     texture->width, " x ", texture->height, " pixels: drawn as white"));
    }
    return 0;
  }
  auto it = entries_.find(texture.get());
  // A new texture can be allocated at the address of a freed one. The weak reference then no
  // longer locks to this object, and the old entry must go before its version is compared.
  if (it != entries_.end() && it->second.source.lock() != texture) {
    if (it->second.id) glDeleteTextures(1, &it->second.id);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    Entry e;
    e.source = texture;
    Upload(e, *texture);
    it = entries_.emplace(texture.get(), e).first;
  } else if (it->second.version != texture->version()) {
    Upload(it->second, *texture);
  }
  return it->second.id;
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

GLuint TextureCache::White() {
  if (!white_) {
    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter wants mipmaps; with only level 0 present the texture would be
    // incomplete and sample black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

void TextureCache::Upload(Entry& e, const Texture2D& t) {
  // A changed texture keeps its GL name and gets new storage, so its size may change too.
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.version = t.version();
  CheckError("texture upload");
}

}  // namespace engine::app::gl
