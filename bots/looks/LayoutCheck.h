#pragma once
// LayoutCheck: the interface as it is drawn now, and what is wrong with it.
//
// Look() gathers, in draw order (world-space canvases far to near as the renderer sorts them,
// then the overlay canvases), every drawn text with its laid-out bounds on screen (measured
// with the renderer's own layout, engine/app/TextMetrics) and how far they pass its rectangle,
// every opaque image, and every interactive element (buttons, toggles, input fields that are
// shown and interactable, and a drawn graphic when they name one).
//
// CheckPicture() then reports, for texts and interactive elements not hidden under an opaque
// image drawn after them:
// - two texts whose laid-out bounds overlap (by more than kOverlapMargin pixels both ways);
// - a text whose lines pass its rectangle (by more than kOverflowShare of its font size);
// - a text or interactive element inside the banner band (by more than kOverlapMargin).
// A full-screen ad hides the game's interface; its own parts (title, advert, reward line, the
// countdown badge that becomes the close button) are checked in its place.
#include <string>
#include <vector>

#include "bots/looks/Finding.h"
#include "engine/core/World.h"
#include "engine/math/Rect.h"

namespace engine::app {
class TextMetrics;
}

namespace bots::looks {

constexpr float kOverlapMargin = 2.0f;   // pixels
constexpr float kOverflowShare = 0.25f;  // of the font size

struct ShownText {
  std::string path, text;
  engine::Rect bounds;  // of its laid-out lines, screen pixels
  float overflow = 0;   // how far the lines pass the rectangle, in font sizes (0: they fit)
  int order = 0;        // draw order
};

struct ShownBox {
  std::string path;
  engine::Rect rect;  // screen pixels
  int order = 0;
};

struct UiPicture {
  std::vector<ShownText> texts;
  std::vector<ShownBox> opaque;       // images that hide what is drawn before them
  std::vector<ShownBox> interactive;  // their order is that of their own graphic, else last
};

UiPicture Look(engine::World& world, engine::app::TextMetrics& metrics);

// `where` fills the findings' check, shape, map and state fields.
Findings CheckPicture(const UiPicture& picture, const engine::Rect& band, const Finding& where);

}  // namespace bots::looks
