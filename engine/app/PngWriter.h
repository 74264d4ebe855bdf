#pragma once
// Writing RGBA pixels as PNG files (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace engine::app {

// Writes `rgba` (width * height * 4 bytes, rows from the bottom row up, as GL reads them back)
// as an upright PNG (top row first in the file). Creates missing parent folders. False, with
// a logged reason, on a size mismatch or a write failure.
bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine::app
