/*
 * Takes one snapshot of the simulated services' state, OverlayState, and bases both drawing and
 * tap handling on it. The layout functions depend on nothing but the screen size, so as long as
 * Screen keeps its size, a button is hit exactly where it was drawn. Drawing adds its shapes and
 * texts to the canvas pass's batch and flushes them once; a tap goes to the topmost overlay alone
 * and is turned into a call on the Sdk's ads or rating prompt.
 */
#include "engine/app/ServiceOverlays.h"

#include <algorithm>
#include <cmath>

#include "engine/app/gl/CanvasPass.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Text.h"

namespace engine::app {
namespace {

// Reference units (the screen is 2688 tall) scaled to the screen; x centred on its middle.
struct Scaler {
  // k is pixels per reference unit and comes from the height alone: a 1344 tall screen gives 0.5.
  // Clamping the sizes to 1 keeps both values positive for a zero or negative size.
  float k, cx;
  Scaler(int w, int h) : k(static_cast<float>(std::max(1, h)) / 2688.0f), cx(std::max(1, w) * 0.5f) {}
  // A rect given by its centre x offset from the middle, its bottom y, and size (reference).
  Rect Centred(float dx, float y, float w, float hgt) const {
    // Only x is shifted by half the width, because dx names a centre but y a bottom edge. On a
    // 1242 x 2688 screen (k 1, cx 621), Centred(0, 2180, 1040, 160) starts at x 101, y 2180.
    return Rect(cx + (dx - w * 0.5f) * k, y * k, w * k, hgt * k);
  }
};

bool Inside(const Rect& r, Vector2 p) { return r.Contains(p); }

// Dark text colour for the light surfaces: the white cards, grey buttons, gold pill and badge.
const Color kInk{0.08f, 0.09f, 0.16f, 1.0f};

}  // namespace

std::string RewardLine(const std::string& reward) { return reward.empty() ? "Your reward" : reward; }

namespace {}  // namespace

AdOverlayLayout AdOverlayLayout::For(int w, int h) {
  Scaler s(w, h);
  AdOverlayLayout l;
  // The dark panel reaches past every edge, so nothing of the game drawn partly off the screen
  // shows at an edge either.
  const float sw = static_cast<float>(std::max(1, w)), sh = static_cast<float>(std::max(1, h));
  // A quarter of the longer side: on 1242 x 2688 that is 672, so the panel starts at (-672, -672)
  // and measures 2586 x 4032.
  const float m = 0.25f * std::max(sw, sh);
  l.panel = Rect(-m, -m, sw + 2 * m, sh + 2 * m);
  // The badge keeps to the top-right corner; the title sits below it, the advert and the
  // reward line in the middle, all clear of the banner band at the bottom.
  float badge = 150 * s.k;
  // Measured from the real right and top edges, not through Centred, so the gaps of 60 and 90
  // units hold at every aspect. On 1242 x 2688 the badge starts at (1032, 2448), above the title,
  // which ends at 2340.
  l.badge = Rect(sw - badge - 60 * s.k, sh - badge - 90 * s.k, badge, badge);
  l.title = s.Centred(0, 2180, 1040, 160);
  l.advert = s.Centred(0, 1000, 1000, 1040);
  l.rewardCaption = s.Centred(0, 830, 1040, 100);
  l.rewardLine = s.Centred(0, 610, 940, 170);
  return l;
}

RatingOverlayLayout RatingOverlayLayout::For(int w, int h) {
  Scaler s(w, h);
  RatingOverlayLayout l;
  l.card = s.Centred(0, 1000, 1000, 760);
  l.title = s.Centred(0, 1560, 900, 130);
  l.subtitle = s.Centred(0, 1440, 900, 90);
  // Centres at -340, -170, 0, 170 and 340 units from the middle; at 150 wide, neighbours leave
  // gaps of 20 where a tap hits no star.
  for (int i = 0; i < 5; ++i) l.stars[i] = s.Centred((i - 2) * 170.0f, 1240, 150, 150);
  l.notNow = s.Centred(0, 1060, 460, 140);
  return l;
}

DebuggerOverlayLayout DebuggerOverlayLayout::For(int w, int h) {
  Scaler s(w, h);
  DebuggerOverlayLayout l;
  l.card = s.Centred(0, 700, 1000, 1320);
  l.title = s.Centred(0, 1830, 900, 140);
  // Line bottoms step down from 1660 to 1035, which stays above the Close button's top edge at
  // 920.
  for (int i = 0; i < 6; ++i) l.lines[i] = s.Centred(0, 1660 - i * 125.0f, 900, 110);
  l.close = s.Centred(0, 780, 460, 140);
  return l;
}

namespace {

// Gives six entries to match the six line rects of DebuggerOverlayLayout. The drawing loop stops
// at the shorter of the two, so a seventh entry would not appear until that array grows as well.
std::vector<std::string> DebuggerLines(Sdk& sdk) {
  AdMediation& ads = sdk.ads;
  auto yes = [](bool b) { return std::string(b ? "yes" : "no"); };
  // The country is what initialisation reports; before it the SDK has none.
  const std::string country = ads.IsInitialized() ? sdk.config().countryCode : "-";
  return {"SDK initialised: " + yes(ads.IsInitialized()),
          "Country: " + country,
          "Consent (has user consent): " + yes(ads.hasUserConsent()),
          "Interstitial ready: " + yes(ads.AnyAdUnitReady(ads.interstitial)),
          "Rewarded ready: " + yes(ads.AnyAdUnitReady(ads.rewarded)),
          "Banner showing: " + yes(ads.AnyBannerShowing())};
}

}  // namespace

// The rating and debugger flags are filled in before the early return for "no ad", so they can be
// true together with `ad`. Callers have to apply the precedence themselves.
OverlayState OverlayState::Of(World& world) {
  OverlayState st;
  Sdk* sdk = world.FindSystem<Sdk>();
  if (!sdk) return st;
  st.rating = sdk->rating.IsShown();
  AdMediation& ads = sdk->ads;
  st.debugger = ads.IsDebuggerShowing();
  if (st.debugger) st.debuggerLines = DebuggerLines(*sdk);
  if (!ads.IsShowingFullscreenAd()) return st;
  st.ad = true;
  st.rewarded = ads.ShowingAdFormat() == ads.rewarded.formatText();
  st.secondsLeft = ads.FullscreenAdSecondsRemaining();
  float length = std::max(0.0f, sdk->config().adLength);
  // A 30 s ad can be closed from 12 s left. For a 2 s ad 40% would be 0.8 s, so the 1 s floor
  // applies instead.
  st.closeVisible = st.secondsLeft <= std::max(1.0f, 0.4f * length);
  if (st.rewarded) st.rewardText = RewardLine(ads.ShowingAdRewardText());
  return st;
}

// Tests the same three flags that make TapServiceOverlays take a tap, so both give the same answer
// for the same state.
bool ServiceOverlayShown(World& world) {
  OverlayState st = OverlayState::Of(world);
  return st.ad || st.rating || st.debugger;
}

// Every overlay branch returns true whether or not a button was hit, so a tap never falls through
// to an overlay underneath or to the game. The state is read afresh, so the tap is judged by what
// shows now, not by the last drawn frame.
bool TapServiceOverlays(World& world, Vector2 p) {
  Sdk* sdk = world.FindSystem<Sdk>();
  if (!sdk) return false;
  OverlayState st = OverlayState::Of(world);
  if (st.ad) {
    AdOverlayLayout l = AdOverlayLayout::For(Screen::width(), Screen::height());
    // While the countdown runs the badge is no button: a tap on it counts as a tap on the advert.
    if (st.closeVisible && Inside(l.badge, p)) {
      Log::Info("[App] ad closed by the player");
      sdk->ads.CloseAd();
    } else {
      sdk->ads.ClickAd();
    }
    return true;
  }
  if (st.debugger) {
    DebuggerOverlayLayout l = DebuggerOverlayLayout::For(Screen::width(), Screen::height());
    if (Inside(l.close, p)) sdk->ads.CloseDebugger();
    return true;
  }
  if (st.rating) {
    RatingOverlayLayout l = RatingOverlayLayout::For(Screen::width(), Screen::height());
    bool star = false;
    // The stars act alike; which one was hit is not passed on.
    for (const Rect& r : l.stars) star = star || Inside(r, p);
    if (star)
      sdk->rating.Rate();  // closes it; with a real device, opens the store page
    else if (Inside(l.notNow, p))
      sdk->rating.Dismiss();
    return true;
  }
  return false;
}

int DrawServiceOverlays(World& world, gl::CanvasPass& canvases, gl::TextureCache& textures,
                        const Matrix4x4& screenProjection) {
  OverlayState st = OverlayState::Of(world);
  if (!st.ad && !st.rating && !st.debugger) return 0;
  const int sw = Screen::width(), sh = Screen::height();
  // The same scale as in Scaler, needed again for font sizes and corner radii, which the layouts
  // do not carry.
  const float k = static_cast<float>(sh) / 2688.0f;
  const Matrix4x4 id = Matrix4x4::Identity();
  gl::UiBatch& b = canvases.batch();
  GLuint white = textures.White();
  // Expects `size` in reference units but `r` already in pixels, so only the size is multiplied by
  // k.
  auto text = [&](const std::string& s, const Rect& r, float size, bool bold, const Color& c,
                  TextAnchor alignment = TextAnchor::MiddleCenter) {
    gl::TextStyle style;
    style.fontSize = size * k;
    style.alignment = alignment;
    style.bold = bold;
    style.color = c;
    canvases.AddText(id, s, r, style);
  };
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  b.Begin();
  const Rect screen(0, 0, static_cast<float>(sw), static_cast<float>(sh));
  // These conditions repeat the order of the branches in TapServiceOverlays (ad, debugger,
  // rating). Change both together, or taps would go to an overlay that is not the one on view.
  if (st.rating && !st.ad && !st.debugger) {
    RatingOverlayLayout l = RatingOverlayLayout::For(sw, sh);
    b.AddQuad(white, id, screen, Rect(0, 0, 1, 1), Color(0, 0, 0, 0.55f));
    b.AddRoundedRect(white, id, l.card, 60 * k, Color::White());
    text("Enjoying Deadline?", l.title, 80, true, kInk);
    text("Tap a star to rate it", l.subtitle, 52, false, Color(0.3f, 0.32f, 0.4f, 1));
    for (const Rect& r : l.stars) text("\u2605", r, 130, false, Color(1.0f, 0.75f, 0.1f, 1));
    b.AddRoundedRect(white, id, l.notNow, 70 * k, Color(0.88f, 0.89f, 0.93f, 1));
    text("Not now", l.notNow, 56, true, kInk);
  }
  if (st.debugger && !st.ad) {
    DebuggerOverlayLayout l = DebuggerOverlayLayout::For(sw, sh);
    b.AddQuad(white, id, screen, Rect(0, 0, 1, 1), Color(0, 0, 0, 0.6f));
    b.AddRoundedRect(white, id, l.card, 40 * k, Color::White());
    text(l.kTitle, l.title, l.kTitleSize, true, kInk);
    for (size_t i = 0; i < st.debuggerLines.size() && i < l.lines.size(); ++i)
      text(st.debuggerLines[i], l.lines[i], l.kLineSize, false, kInk, TextAnchor::MiddleLeft);
    b.AddRoundedRect(white, id, l.close, 70 * k, Color(0.88f, 0.89f, 0.93f, 1));
    text("Close", l.close, 56, true, kInk);
  }
  if (st.ad) {
    AdOverlayLayout l = AdOverlayLayout::For(sw, sh);
    b.AddQuad(white, id, l.panel, Rect(0, 0, 1, 1), Color(0.06f, 0.06f, 0.09f, 1));
    text("Advertisement", l.title, 96, true, Color::White());
    b.AddRoundedRect(white, id, l.advert, 70 * k, Color(0.16f, 0.22f, 0.42f, 1));
    // Both texts are placed by fractions of the advert's height: the headline from 55% to 85%, the
    // smaller line from 20% to 50%, so their boxes do not overlap.
    Rect a = l.advert;
    text("Your ad here", Rect(a.x, a.y + a.height * 0.55f, a.width, a.height * 0.3f), 110, true, Color::White());
    text(st.rewarded ? "Rewarded video" : "Simulated advert",
         Rect(a.x, a.y + a.height * 0.2f, a.width, a.height * 0.3f), 60, false, Color(0.8f, 0.85f, 1.0f, 1));
    if (st.rewarded) {
      text("Watch to the end for", l.rewardCaption, 56, false, Color(0.85f, 0.87f, 0.95f, 1));
      b.AddRoundedRect(white, id, l.rewardLine, l.rewardLine.height * 0.5f, Color(1.0f, 0.78f, 0.18f, 1));
      text(st.rewardText, l.rewardLine, 68, true, kInk);
    }
    b.AddRoundedRect(white, id, l.badge, l.badge.width * 0.5f, Color::White());
    // Rounding up shows 3 while 2.1 s are left. The cross takes over at 1 s at the latest, so the
    // lowest number shown is 2.
    if (st.closeVisible)
      text("\u00D7", l.badge, 120, true, kInk);
    else
      text(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, st.secondsLeft)))), l.badge, 80, true, kInk);
  }
  int quads = canvases.Flush(screenProjection);
  // A depth clear also obeys this mask, so leaving it off would keep the next frame from clearing
  // depth. The depth test itself stays disabled for the caller.
  glDepthMask(GL_TRUE);
  return quads;
}

}  // namespace engine::app
