// Writing pictures: rows come from GL bottom-up and must land upright in the file.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/app/PngWriter.h"
#include "engine/core/Log.h"

namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::path(DEADLINE_TEST_BINARY_DIR) / "png" / name).string();
}

TEST(PngWriter, BottomUpRowsAreWrittenUpright) {
  // 2 x 3 pixels: bottom row red, middle green, top row blue.
  const int w = 2, h = 3;
  std::vector<uint8_t> rgba;
  const uint8_t rows[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), rows[y], rows[y] + 4);
  std::string path = TempPath("sub/dir/upright.png");  // folders are made
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(engine::app::WritePngBottomUp(path, w, h, rgba));
  int rw = 0, rh = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &rw, &rh, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_EQ(data[2], 255) << "the file's first row is the top (blue)";
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(data[(2 * w) * 4 + 0], 255) << "the file's last row is the bottom (red)";
  stbi_image_free(data);
}

TEST(PngWriter, BadInputIsRefusedWithAMessage) {
  engine::Log::Clear();
  std::vector<uint8_t> tooShort(2 * 2 * 4 - 1);
  EXPECT_FALSE(engine::app::WritePngBottomUp(TempPath("short.png"), 2, 2, tooShort));
  EXPECT_FALSE(std::filesystem::exists(TempPath("short.png")));
  EXPECT_TRUE(engine::Log::Contains("cannot write"));

  engine::Log::Clear();
  std::vector<uint8_t> ok(4, 255);
  // A folder of that name is in the way.
  std::filesystem::create_directories(TempPath("taken.png"));
  EXPECT_FALSE(engine::app::WritePngBottomUp(TempPath("taken.png"), 1, 1, ok));
  EXPECT_TRUE(engine::Log::Contains("cannot write"));
}

}  // namespace
