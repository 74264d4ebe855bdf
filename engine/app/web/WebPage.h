#pragma once
// The web front end: plays a World in the page's canvas (WebGL2, the OpenGL ES 3.0 of the
// browser), on the browser's animation frame.
//
// RunWebPage(world, options, perFrame):
// - Makes a WebGL2 context on options.canvas. Without WebGL2 the page shows why (the player's
//   browser or its settings), the world is left untouched and it returns false.
// - Returns at once after the first frame is scheduled; the browser then calls the frame on
//   every animation frame until the world quits (World::Quit), when the loop stops, the page
//   says so, and options.onQuit runs. The world and perFrame must live as long as the page.
// - Each frame: the canvas takes its size on the page times the device pixel ratio (the ratio is
//   capped at options.maxPixelRatio and the pixels at options.maxPixels, for phones whose GPUs
//   cannot fill 3x screens), the game's screen follows it within 9:21..3:4 and takes the
//   nearest allowed shape with bars outside (WindowScreenSize, as the window does); then
//   world.Step with the real time since the last frame (clamped to options.maxFrameDelta, so a
//   backgrounded page does not jump), perFrame(), drawing.
// - One finger: the first touch that goes down is the pointer until it lifts; other fingers are
//   ignored. The mouse is the finger too (desktop browsers). The page never scrolls or zooms.
//   While a device-service overlay covers the screen (a full-screen ad, the rating popup) a tap
//   goes to it instead of the game (ServiceOverlays.h).
// - The keyboard: while the game shows its keyboard (Input::keyboardVisible) a hidden text field
//   of the page is focused (on the frame it opens, and again at each finger lift while it is
//   open, for phones that open their keyboard only for a focus given during a touch), so a
//   phone opens its own keyboard; characters, Backspace and Enter from it (or from a desktop
//   keyboard) feed the focused text field of the game.
// - Sound starts on the first touch or click (browsers allow audio only after one), through
//   OpenAL on the browser's Web Audio (StartAudio, with options.sound).
// - The page hidden (another tab, the phone locked) pauses the application
//   (OnApplicationPause(true)); shown again, it resumes.
// - relay (the browser test): events the input script queues go to the page's test hook
//   window.deadline.pilot, which performs them as real touches and keys (InputScript.h).
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace engine::app {

struct WebOptions {
  std::string canvas = "#canvas";  // the canvas element's CSS selector
  double maxFrameDelta = 0.1;      // seconds
  double maxPixelRatio = 2.0;
  int maxPixels = 1242 * 2688;  // the canvas's largest area in pixels
  bool sound = true;
  bool relay = false;
  std::function<void()> onQuit;
};

bool RunWebPage(World& world, const WebOptions& options, const std::function<void()>& perFrame = {});

// Shows a message over the page (an error the player must see: no WebGL2, a failed download).
void ShowPageMessage(const std::string& text);

}  // namespace engine::app
