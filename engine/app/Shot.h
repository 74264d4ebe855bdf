#pragma once
// Pictures of a world, drawn offscreen and written as PNG files.
//
// The shape rule: a picture of width x height shows a game screen of that same shape at the
// reference height, round(2688 * width / height) x 2688 (Screen::SetShape), scaled down into
// the picture without bars: the default 621 x 1344 is the headless 1242 x 2688 at half size,
// 756 x 1344 a 9:16 screen of 1512 x 2688, 1008 x 1344 a 3:4 one of 2016 x 2688. The interface
// scale stays height / 2688 = 1 at every shape. A picture outside 9:21..3:4 shows the nearest
// allowed shape, centred, with black bars (the only case with bars).
//
// UseShotScreen(width, height) gives the game's screen the picture's shape. Call it before the
// world plays up to the wanted moment, so the level is laid out for that shape from its start;
// it returns false (and logs one line) when the shape was clamped.
//
// SaveShot(world, path, width, height): one picture of the world as it is now. The world is
// not stepped and the screen is not changed: callers bring it to the moment they want first
// (for example by letting the bots play up to a time). A screen of another shape than the
// picture is letterboxed into it. Returns false, with the reason logged and in *why, when there
// is no EGL device or the file cannot be written.
#include <string>

namespace engine {
class World;
}

namespace engine::app {

constexpr int kShotWidth = 621;
constexpr int kShotHeight = 1344;

bool UseShotScreen(int width, int height);

bool SaveShot(World& world, const std::string& path, int width = kShotWidth, int height = kShotHeight,
              std::string* why = nullptr);

}  // namespace engine::app
