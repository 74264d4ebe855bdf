#pragma once
// SaveShot: one picture of a world as it is now, drawn offscreen and written as a PNG.
//
// The world is not stepped: callers bring it to the moment they want first (for example by
// letting the bots play up to a time). The game's screen keeps its size (headless: 1242 x
// 2688); the picture is that screen scaled to fit width x height, letterboxed when the aspects
// differ, so the default 621 x 1344 is the whole screen at half size. Returns false, with the
// reason logged and in *why, when there is no EGL device or the file cannot be written.
#include <string>

namespace engine {
class World;
}

namespace engine::app {

constexpr int kShotWidth = 621;
constexpr int kShotHeight = 1344;

bool SaveShot(World& world, const std::string& path, int width = kShotWidth, int height = kShotHeight,
              std::string* why = nullptr);

}  // namespace engine::app
