#pragma once
// The window front end: plays a World in a desktop window (GLFW, OpenGL ES 3.0).
//
// RunWindow(world, options, perFrame):
// - Needs a display: with neither DISPLAY nor WAYLAND_DISPLAY set, or when GLFW cannot start
//   or make a window with a GLES 3 context (through EGL first, then the platform's own context
//   API), it logs why and returns false at once, leaving the world untouched, so callers can
//   fall back to headless play.
// - The window is portrait: by default 90% of the primary monitor's work-area height, with
//   the 1242 x 2688 aspect. Screen::SetSize follows the framebuffer, except that the game's
//   screen is never wider than options.maxAspect (width / height): a wider window (landscape)
//   keeps the full height, shows the game at that aspect in the middle and black bars beside
//   it.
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
  float maxAspect = 1242.0f / 2688.0f;
  double maxFrameDelta = 0.1;  // seconds
  int maxFrames = 0;           // 0: until closed
  bool vsync = true;
  bool sound = true;  // play the world's audio through the sound device
};

bool RunWindow(World& world, const WindowOptions& options, const std::function<void()>& perFrame = {});

// Whether a display server is named in the environment (DISPLAY or WAYLAND_DISPLAY).
bool HasDisplay();

}  // namespace engine::app
