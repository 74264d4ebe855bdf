#pragma once
// The window front end: plays a World in a desktop window (GLFW, OpenGL ES 3.0).
//
// RunWindow(world, options, perFrame):
// - Needs a display: with neither DISPLAY nor WAYLAND_DISPLAY set, or when GLFW cannot start
//   or make a window with a GLES 3 context (through EGL first, then the platform's own context
//   API), it logs why and returns false at once, leaving the world untouched, so callers can
//   fall back to headless play.
// - The window is portrait: by default 90% of the primary monitor's work-area height, with
//   the shape options.shapeWidth : options.shapeHeight (1242 : 2688 unless set). Screen::SetSize
//   follows the framebuffer, pixel for pixel, whenever its aspect lies in 9:21..3:4 (Screen.h),
//   so the game fills the window at every portrait shape. Outside that range the screen takes
//   the nearest allowed aspect at the largest size that fits and is centred, with black bars
//   beside it (a landscape window) or above and below it (a very tall one); one log line tells
//   it each time the window enters that layout (WindowScreenSize in Letterbox.h).
// - The mouse is the finger: the left button is the press, the cursor its position, mapped
//   into the game's screen pixels (origin bottom-left, through the bars, clamped). Typed
//   characters, Backspace and Enter feed the focused text field (InputEvents). While a device
//   service overlay covers the screen (a full-screen ad, the rating popup), a click goes to it
//   instead of the game (see ServiceOverlays.h).
// - Each frame: events, then world.Step with the real time since the last frame (clamped to
//   options.maxFrameDelta, so a stall does not make the game jump), perFrame(), drawing, and
//   the buffer swap. Minimising the window pauses the application (OnApplicationPause).
// - Sound: with options.sound the world's audio plays through the sound device from the moment
//   the window is open (StartAudio in engine/audio/AudioStart.h: DEADLINE_AUDIO=null silences
//   it; without a device it stays silent and says so in one line). Without options.sound, or
//   when no window opens, the audio backend is left as it was.
// - It ends when the window is closed, when the world quits (World::Quit from the game or
//   perFrame), when a quit signal has arrived (SIGTERM or SIGINT, once InstallQuitSignals has
//   run: see QuitSignal.h), or after options.maxFrames frames (when > 0); a world still running
//   is then quit (World::Quit). Returns true after a clean close.
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace engine::app {

struct WindowOptions {
  std::string title = "Deadline";
  int width = 0;  // window size in screen units; 0 (either) fits the monitor as above
  int height = 0;
  int shapeWidth = 1242;  // the default window's shape, width : height
  int shapeHeight = 2688;
  double maxFrameDelta = 0.1;  // seconds
  int maxFrames = 0;           // 0: until closed
  bool vsync = true;
  bool sound = true;  // play the world's audio through the sound device
};

bool RunWindow(World& world, const WindowOptions& options, const std::function<void()>& perFrame = {});

// Whether a display server is named in the environment (DISPLAY or WAYLAND_DISPLAY).
bool HasDisplay();

}  // namespace engine::app
