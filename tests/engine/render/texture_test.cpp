/*
 * Covers textures and sprites from PNG files as well as those created at run time. WritePng puts a
 * small known image into a temporary content folder, and Resources then loads it as a Texture2D or
 * as a Sprite that refers to the same texture. Rows are stored bottom first, the reverse of the
 * file's order, so pixel checks use y = 0 for the bottom. The remaining tests deal with bad or
 * missing files and with the version counter that reports pixel changes.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"

using namespace engine;

namespace {

// A 3 x 2 image: the file's first (top) row is red, green, blue; its bottom row is white,
// black, half-transparent grey.
const uint8_t kPixelsTopFirst[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                   255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 64};

// The last argument is the row stride in bytes: 3 pixels of 4 channels give 12. stbi_write_png
// returns 0 on failure, which would otherwise surface later as a confusing load error.
void WritePng(const std::filesystem::path& file) {
  ASSERT_NE(stbi_write_png(file.string().c_str(), 3, 2, 4, kPixelsTopFirst, 3 * 4), 0);
}

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderTypes(); }
};

}  // namespace

TEST_F(TextureTest, PngLoadsWithTheBottomRowFirst) {
  rendertest::TempContent content("png_load");
  WritePng(content.Resource("Sprites/Icon.png"));
  auto tex = Resources::Load<Texture2D>("Sprites/Icon");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width, 3);
  EXPECT_EQ(tex->height, 2);
  ASSERT_EQ(tex->rgba.size(), 3u * 2u * 4u);
  EXPECT_EQ(tex->GetPixel(0, 1), Color::Red());    // top-left of the file
  EXPECT_EQ(tex->GetPixel(2, 1), Color::Blue());   // top-right
  EXPECT_EQ(tex->GetPixel(0, 0), Color::White());  // bottom-left
  // The bytes 128 and 64 become about 0.502 and 0.251. The colour is not multiplied by alpha, or
  // red would come out near 0.126.
  Color grey = tex->GetPixel(2, 0);
  EXPECT_NEAR(grey.r, 128 / 255.0f, 1e-6f);
  EXPECT_NEAR(grey.a, 64 / 255.0f, 1e-6f);
  EXPECT_EQ(tex->path, "Sprites/Icon");
  EXPECT_EQ(ContentErrors::Count(), 0);
}

TEST_F(TextureTest, SpriteCoversTheImageAndSharesItsTexture) {
  rendertest::TempContent content("png_sprite");
  WritePng(content.Resource("Sprites/Icon.png"));
  auto sprite = Resources::Load<Sprite>("Sprites/Icon");
  ASSERT_TRUE(sprite);
  ASSERT_TRUE(sprite->texture);
  EXPECT_EQ(sprite->rect, Rect(0, 0, 3, 2));
  EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);
  EXPECT_EQ(sprite->name(), "Icon");
  // Asking for the texture after the sprite returns the same object, so the image is not held
  // twice.
  EXPECT_EQ(Resources::Load<Texture2D>("Sprites/Icon"), sprite->texture);
  EXPECT_EQ(Resources::Load<Sprite>("Sprites/Icon"), sprite);  // cached
}

TEST_F(TextureTest, MalformedPngIsAContentErrorNamingTheFile) {
  rendertest::TempContent content("png_bad");
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The truncated case passes its length of 16 explicitly, because the literal contains zero bytes
  // that would otherwise end the string early. It holds the 8-byte PNG signature, a 4-byte chunk
  // length and the chunk name, but no header data.
  const Case cases[] = {
      {"Garbage", "this is not an image"},
      {"Truncated", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"Empty", ""},
  };
  for (const Case& c : cases) {
    // Errors accumulate across loads, so they are cleared for each case. Otherwise entry 0 would
    // still name the first bad file.
    ContentErrors::Clear();
    content.Write(std::string("Sprites/") + c.name + ".png", c.bytes);
    EXPECT_EQ(Resources::Load<Sprite>(std::string("Sprites/") + c.name), nullptr) << c.name;
    EXPECT_EQ(Resources::Load<Texture2D>(std::string("Sprites/") + c.name), nullptr) << c.name;
    // The file is requested twice, as a sprite and as a texture, so the test asks for at least one
    // error and not an exact number.
    ASSERT_GE(ContentErrors::Count(), 1) << c.name;
    EXPECT_EQ(ContentErrors::All()[0].file, std::string("Resources/Sprites/") + c.name + ".png");
    EXPECT_NE(ContentErrors::All()[0].message.find("malformed PNG"), std::string::npos);
  }
}

// A missing file is reported by the null result alone, unlike a malformed one, so callers can
// probe for optional images.
TEST_F(TextureTest, MissingPathIsNullWithoutAContentError) {
  rendertest::TempContent content("png_missing");
  EXPECT_EQ(Resources::Load<Sprite>("Sprites/Nothing"), nullptr);
  EXPECT_EQ(Resources::Load<Texture2D>("Sprites/Nothing"), nullptr);
  EXPECT_EQ(ContentErrors::Count(), 0);
}

TEST_F(TextureTest, RuntimeTexturesCountTheirChanges) {
  auto tex = Texture2D::Create(4, 2);
  EXPECT_EQ(tex->rgba.size(), 4u * 2u * 4u);
  EXPECT_EQ(tex->GetPixel(3, 1), Color::Clear());
  // The version is read again before each group of checks, so a change is always measured against
  // the latest state.
  uint64_t v = tex->version();
  tex->SetPixel(3, 1, Color::Green());
  EXPECT_EQ(tex->GetPixel(3, 1), Color::Green());
  EXPECT_GT(tex->version(), v);

  v = tex->version();
  tex->SetPixel(4, 0, Color::Red());  // outside: ignored
  tex->SetPixel(-1, 0, Color::Red());
  EXPECT_EQ(tex->version(), v);
  EXPECT_EQ(tex->GetPixel(4, 0), Color::Clear());

  // A 4 x 2 texture needs exactly 32 bytes. Five are refused, and the version stays put because no
  // pixel changed.
  EXPECT_FALSE(tex->SetPixels32(std::vector<uint8_t>(5)));
  EXPECT_EQ(tex->version(), v);
  EXPECT_TRUE(tex->SetPixels32(std::vector<uint8_t>(32, 255)));
  EXPECT_EQ(tex->GetPixel(0, 0), Color::White());
  EXPECT_GT(tex->version(), v);

  v = tex->version();
  tex->Apply();
  // Apply raises the version by exactly one even though no pixel was written since the last
  // reading.
  EXPECT_EQ(tex->version(), v + 1);

  // A negative width is clamped to 0, which leaves no pixel data whatever the height.
  auto empty = Texture2D::Create(-3, 5);
  EXPECT_EQ(empty->width, 0);
  EXPECT_TRUE(empty->rgba.empty());
}

TEST_F(TextureTest, RuntimeSpriteDefaultsToTheWholeTexture) {
  auto tex = Texture2D::Create(64, 32);
  auto s = Sprite::Create(tex);
  EXPECT_EQ(s->rect, Rect(0, 0, 64, 32));
  // 64 pixels at the default 100 pixels per unit give 0.64 units.
  EXPECT_FLOAT_EQ(s->worldSize().x, 0.64f);
  // Zero pixels per unit would mean a division by zero in the world size, so the default of 100
  // takes its place.
  auto part = Sprite::Create(tex, Rect(8, 8, 16, 16), {0, 0}, 0);  // bad pixels-per-unit
  EXPECT_EQ(part->rect, Rect(8, 8, 16, 16));
  EXPECT_FLOAT_EQ(part->pixelsPerUnit, 100.0f);
}
