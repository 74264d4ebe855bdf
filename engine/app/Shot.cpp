/*
 * Renders a world once into an offscreen target and writes the result as a PNG, with a separate
 * call to shape the game's screen beforehand.
 */
#include "engine/app/Shot.h"

#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine::app {

bool UseShotScreen(int width, int height) {
  // The screen takes a shape even when this returns false, so the size logged below is the one in
  // force.
  bool inRange = Screen::SetShape(width, height);
  if (!inRange)
    Log::Info(Str("[Render] a ", width, " x ", height,
                  " picture is outside the portrait shapes 9:21 to 3:4: the screen is ", Screen::width(), " x ",
                  Screen::height(), ", centred with bars"));
  return inRange;
}

// Stops at the first step that fails. `why` may be null, and is left untouched on success.
bool SaveShot(World& world, const std::string& path, int width, int height, std::string* why) {
  std::string reason;
  auto target = OffscreenTarget::Create(width, height, &reason);
  if (!target) {
    if (why) *why = reason;
    return false;
  }
  if (!target->Render(world)) {
    reason = "drawing the frame failed (see the GL errors above)";
    Log::Error("[Render] shot not taken: " + reason);
    if (why) *why = reason;
    return false;
  }
  if (!target->SavePng(path)) {
    if (why) *why = "cannot write '" + path + "'";
    return false;
  }
  Log::Info(Str("[Render] shot ", path, " (", target->Describe(), ")"));
  return true;
}

}  // namespace engine::app
