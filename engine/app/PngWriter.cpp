/*
 * Checks the pixel buffer, creates the parent folder, flips the rows and hands the result to
 * stb_image_write, logging the reason when it gives up.
 */
#include "engine/app/PngWriter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::app {

bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The exact match keeps the row copies below inside the buffer; the cast makes the product
  // size_t instead of int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error(
        Str("[Render] cannot write '", path, "': ", rgba.size(), " bytes for ", width, " x ", height, " pixels"));
    return false;
  }
  // A folder failure does not stop the function: its message is only added to the log if the write
  // fails too.
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // PNG rows go from the top down: reverse the row order.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> upright(rgba.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.data() + static_cast<size_t>(height - 1 - y) * stride, stride, upright.data() + y * stride);
  if (!stbi_write_png(path.c_str(), width, height, 4, upright.data(), static_cast<int>(stride))) {
    Log::Error(Str("[Render] cannot write '", path, "'", ec ? ": " + ec.message() : std::string()));
    return false;
  }
  return true;
}

}  // namespace engine::app
