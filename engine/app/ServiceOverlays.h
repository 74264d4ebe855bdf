#pragma once
// ServiceOverlays: what the simulated device services put on the screen, drawn over the game
// and operated with the pointer in the window.
//
// - A full-screen ad (AdMediation::IsShowingFullscreenAd): a dark panel over the whole screen
//   with "Advertisement" at the top, a mock advert in the middle, the seconds left in a badge
//   at the top-right and, for the last 40% of the ad (or when 1 s or less is left), a close
//   button in the badge's place. A rewarded ad also says what watching it earns, in the
//   game's own words (RewardLine of AdMediation::ShowingAdRewardText).
//   Tapping the close button closes the ad early (AdMediation::CloseAd: no reward); tapping
//   the panel elsewhere taps the advert (AdMediation::ClickAd).
// - The rating popup (RatingPrompt::IsShown): the game dimmed, a white card asking for a
//   rating with five stars and "Not now"; tapping a star or "Not now" closes it
//   (RatingPrompt::Dismiss); taps elsewhere are swallowed.
// - The mediation debugger (AdMediation::IsDebuggerShowing), a developer screen: the game
//   dimmed, a white card titled "Mediation debugger (simulated)" with one line each for the SDK
//   initialised, the country, consent (has user consent), an interstitial ready, a rewarded ad
//   ready and a banner showing, and a "Close" button; tapping Close closes it
//   (AdMediation::CloseDebugger); taps elsewhere are swallowed.
// A full-screen ad covers the debugger and the rating popup (and takes the taps); the debugger
// covers the rating popup.
// The layouts are in screen pixels (origin bottom-left), scaled by height / 2688 from reference
// units: parts are centred on the screen's middle (at most 1040 wide, so they fit every
// portrait shape down to 9:21, 1152 units across) and the badge is anchored to the top-right
// corner. They are what both drawing and the pointer use. Nothing is drawn, and no tap is taken, for a
// world without device services (its Sdk is never created here).
#include <array>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {
class World;
}

namespace engine::app {

namespace gl {
class CanvasPass;
class TextureCache;
}  // namespace gl

struct AdOverlayLayout {
  Rect panel;  // the whole screen and a margin past every edge
  Rect title;
  Rect advert;
  Rect badge;          // countdown, then the close button
  Rect rewardCaption;  // "Watch to the end for", above the reward
  Rect rewardLine;     // a gold pill with the reward's words
  static AdOverlayLayout For(int screenWidth, int screenHeight);
};

struct RatingOverlayLayout {
  Rect card;
  Rect title;
  Rect subtitle;
  std::array<Rect, 5> stars;
  Rect notNow;
  static RatingOverlayLayout For(int screenWidth, int screenHeight);
};

struct DebuggerOverlayLayout {
  static constexpr const char* kTitle = "Mediation debugger (simulated)";
  // Type sizes in reference units: the title (bold) and the lines (left-aligned).
  static constexpr float kTitleSize = 48, kLineSize = 44;
  Rect card;
  Rect title;
  std::array<Rect, 6> lines;
  Rect close;
  static DebuggerOverlayLayout For(int screenWidth, int screenHeight);
};

// What the overlays would show now (no Sdk: nothing).
struct OverlayState {
  bool ad = false;
  bool rewarded = false;
  float secondsLeft = 0;
  bool closeVisible = false;
  std::string rewardText;  // RewardLine of the words the game gave the rewarded ad
  bool rating = false;
  bool debugger = false;
  // The debugger's lines, in order ("SDK initialised: yes", "Country: US", ...); empty while it
  // is closed.
  std::vector<std::string> debuggerLines;
  static OverlayState Of(World& world);
};

// The rewarded ad's reward line: the reward's own words (the game's text given to
// FullscreenAds::Show, e.g. "Skip this level"), or "Your reward" when it named none. It is
// drawn on a gold pill below the caption "Watch to the end for".
std::string RewardLine(const std::string& reward);

// Draws the overlays of `world` (screen pixels; the batch is flushed with `screenProjection`).
// Returns the number of quads drawn.
int DrawServiceOverlays(World& world, gl::CanvasPass& canvases, gl::TextureCache& textures,
                        const Matrix4x4& screenProjection);

// A press released at `screen` (pixels): acts on the overlay that covers the screen and
// returns true when one did (the game then must not get that tap).
bool TapServiceOverlays(World& world, Vector2 screen);
// Whether an overlay covers the screen now (the game's pointer input is held back meanwhile).
bool ServiceOverlayShown(World& world);

}  // namespace engine::app
