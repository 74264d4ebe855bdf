/*
 * Runs the game inside a browser page, on a canvas with a WebGL2 context. RunWebPage() sets up one
 * static Page, hands it to the browser callbacks and registers Frame(), which the browser then
 * calls for each picture. Touch and mouse handlers turn page positions into game screen pixels and
 * feed one shared pointer through Press(), Move() and Release(). Frame() fits the canvas, steps
 * the world, syncs the keyboard and draws. The exported functions at the end bring typed text back
 * from the page.
 */
#include "engine/app/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Letterbox.h"
#include "engine/app/Renderer.h"
#include "engine/app/ServiceOverlays.h"
#include "engine/app/gl/Gl.h"
#include "engine/audio/AudioStart.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"

// The page's half (web/page.js).
extern "C" {
void deadline_page_message(const char* text);
void deadline_page_keyboard(int show);
void deadline_pilot_send(int kind, double clientX, double clientY, const char* text);
int deadline_pilot_busy();
void deadline_page_canvas_origin(const char* selector, double* left, double* top);
}

namespace engine::app {
namespace {

// Sends the input script's events to the page's test hook (see WebPage.h, relay).
class PageRelay final : public InputRelay {
 public:
  explicit PageRelay(const std::string& canvas) : canvas_(canvas) {}
  void Send(const InputEvent& e) override {
    // Events other than pointer ones carry no position and are sent with 0, 0.
    double x = 0, y = 0;
    if (e.kind == InputEventKind::PointerDown || e.kind == InputEventKind::PointerMove ||
        e.kind == InputEventKind::PointerUp)
      ScreenToClient(e.position, x, y);
    deadline_pilot_send(static_cast<int>(e.kind), x, y, e.text.c_str());
  }
  bool Busy() const override { return deadline_pilot_busy() != 0; }

 private:
  // A screen pixel (origin bottom-left) as page coordinates of the canvas (CSS pixels, y down).
  void ScreenToClient(Vector2 screen, double& x, double& y) const {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssW, &cssH);
    int fw = 0, fh = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &fw, &fh);
    // The canvas size is held to at least 1 here and in the divisions below, so an unsized canvas
    // cannot cause a division by zero.
    Letterbox box = Letterbox::Fit(Screen::width(), Screen::height(), std::max(fw, 1), std::max(fh, 1));
    Vector2 t = box.ScreenToTarget(screen);
    double left = 0, top = 0;
    deadline_page_canvas_origin(canvas_.c_str(), &left, &top);
    // Canvas pixels are scaled to CSS pixels and y is flipped. With a canvas of 800 x 1600 shown
    // at 400 x 800 and its corner at (10, 20), target pixel (400, 1600) becomes x = 10 + 400 x 400
    // / 800 = 210 and y = 20 + 0 = 20.
    x = left + t.x * cssW / std::max(fw, 1);
    y = top + (fh - t.y) * cssH / std::max(fh, 1);
  }
  std::string canvas_;
};

struct Page {
  World* world = nullptr;
  WebOptions options;
  std::function<void()> perFrame;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<PageRelay> relay;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  // Time of the previous frame in milliseconds, from which Frame() derives its step.
  double lastMs = 0;
  bool audioStarted = false;
  bool paused = false;
  bool keyboardShown = false;
  bool letterboxed = false;
  long touchId = -1;       // the finger that is the pointer, -1: none
  bool mouseDown = false;  // the mouse button is the pointer
  bool gamePress = false;  // the game got the press
  // The press began while a service overlay was shown. Press() sets either this or gamePress, and
  // Release() clears both.
  bool overlayPress = false;
  int width = 0, height = 0;  // the canvas in pixels
};

// Null until RunWebPage() has a context; the exported keyboard functions do nothing before that.
Page* g_page = nullptr;

// Runs every frame and derives the canvas's pixel size from its CSS size, so layout changes and
// rotation are picked up without a resize handler.
void ApplyCanvasSize(Page& p) {
  const char* canvas = p.options.canvas.c_str();
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(canvas, &cssW, &cssH);
  // A canvas that is hidden or not laid out yet reports no size; the previous sizes then stay in
  // force.
  if (cssW < 1 || cssH < 1) return;
  // The inner max keeps the upper bound from falling below 1, as std::clamp needs ordered bounds.
  double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, std::max(1.0, p.options.maxPixelRatio));
  double area = cssW * cssH * ratio * ratio;
  // Area grows with the square of the ratio, hence the root. A 400 x 800 canvas at ratio 3 has
  // 2,880,000 pixels; with a limit of 1,280,000 the ratio is multiplied by 2/3 to 2, giving 800 x
  // 1600. A limit of 0 or less turns this off.
  if (p.options.maxPixels > 0 && area > p.options.maxPixels) ratio *= std::sqrt(p.options.maxPixels / area);
  int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  // Setting a canvas's size clears it and reallocates its buffers even if the numbers are the
  // same, so it is done only on a change.
  if (w != p.width || h != p.height) {
    emscripten_set_canvas_element_size(canvas, w, h);
    p.width = w;
    p.height = h;
  }
  int sw = 0, sh = 0;
  bool letterboxed = !WindowScreenSize(w, h, sw, sh);
  if (sw != Screen::width() || sh != Screen::height()) Screen::SetSize(sw, sh);
  // Tracked so that the message appears when the bars come up, not on every frame.
  if (letterboxed != p.letterboxed) {
    p.letterboxed = letterboxed;
    if (letterboxed)
      Log::Info(Str("[App] the page (", w, " x ", h, ") is outside the portrait shapes 9:21 to 3:4: shown at ", sw,
                    " x ", sh, " with bars"));
  }
}

// A position on the canvas (CSS pixels from its top-left) as a screen pixel of the game.
Vector2 CanvasToScreen(const Page& p, double x, double y) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(p.options.canvas.c_str(), &cssW, &cssH);
  // The CSS size and the pixel size are both passed, because x and y are in CSS pixels while the
  // canvas may hold several pixels for each.
  return WindowToScreen(x, y, std::max(1, static_cast<int>(std::lround(cssW))),
                        std::max(1, static_cast<int>(std::lround(cssH))), p.width, p.height, Screen::width(),
                        Screen::height());
}

void StartAudioOnce(Page& p) {
  // The flag is set before the start is attempted, so later presses do not try again whatever the
  // outcome.
  if (p.audioStarted || !p.options.sound) return;
  p.audioStarted = true;  // inside the touch's handler: the browser lets audio start now
  const std::string backend = StartAudio(p.world->System<AudioSystem>(), AudioOutput::Audible);
  Log::Info(Str("[App] sound through ", backend));
}

// Decides who owns the whole gesture. An overlay that is up takes the press, and the game then
// sees neither its moves nor its release.
void Press(Page& p, Vector2 at) {
  StartAudioOnce(p);
  if (ServiceOverlayShown(*p.world)) {
    p.overlayPress = true;
  } else {
    p.gamePress = true;
    InputEvents::PointerDown(at);
  }
}

void Move(Page& p, Vector2 at) {
  if (p.gamePress) InputEvents::PointerMove(at);
}

void Release(Page& p, Vector2 at) {
  // A press the game took is released to the game, even if an overlay came up meanwhile.
  if (p.gamePress) InputEvents::PointerUp(at);
  // Overlays react to the lift, at the place where the finger or button was released.
  if (p.overlayPress) TapServiceOverlays(*p.world, at);
  p.gamePress = p.overlayPress = false;
}

// Finds a finger by its identifier, since its index in the list can shift as others come and go.
// With changedOnly set, a finger that is merely resting during another one's event is not
// returned.
const EmscriptenTouchPoint* OurTouch(const EmscriptenTouchEvent* e, long id, bool changedOnly) {
  for (int i = 0; i < e->numTouches; ++i)
    if (e->touches[i].identifier == id && (!changedOnly || e->touches[i].isChanged)) return &e->touches[i];
  return nullptr;
}

// Follows one finger from touch to lift and ignores the others. Returning true also keeps browsers
// from sending imitation mouse events after a touch, which would otherwise press a second time
// through OnMouse().
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  Page& p = *static_cast<Page*>(user);
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
    // A new finger is taken only while no finger or mouse button is already the pointer. The list
    // also holds fingers that were down before, so the changed one is picked.
    if (p.touchId < 0 && !p.mouseDown) {
      for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged) {
          p.touchId = e->touches[i].identifier;
          Press(p, CanvasToScreen(p, e->touches[i].targetX, e->touches[i].targetY));
          break;
        }
    }
  } else if (p.touchId >= 0) {
    const EmscriptenTouchPoint* t = OurTouch(e, p.touchId, true);
    if (t) {
      Vector2 at = CanvasToScreen(p, t->targetX, t->targetY);
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Move(p, at);
      } else {  // end or cancel
        // A cancelled touch is released like a lifted one, so the game is not left with a pointer
        // held down.
        Release(p, at);
        p.touchId = -1;
        // Some phones (iOS) open their keyboard only for a focus given inside a touch's
        // handler: while the game shows its keyboard, each lift focuses the field again.
        if (p.keyboardShown) deadline_page_keyboard(1);
      }
    }
  }
  return EM_TRUE;  // the page itself never scrolls or zooms
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  Page& p = *static_cast<Page*>(user);
  // Only the main button counts. Moves are let through first, as their button field does not
  // describe a press.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  double left = 0, top = 0;
  // The move and release handlers sit on the document, so positions are taken relative to the
  // viewport and the canvas corner is subtracted: clientX 210 with the corner at 10 gives 200.
  deadline_page_canvas_origin(p.options.canvas.c_str(), &left, &top);
  Vector2 at = CanvasToScreen(p, e->clientX - left, e->clientY - top);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (p.touchId >= 0 || p.mouseDown) return EM_TRUE;
    p.mouseDown = true;
    Press(p, at);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    if (p.mouseDown) Move(p, at);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && p.mouseDown) {
    p.mouseDown = false;
    Release(p, at);
  }
  // Main button events and moves during a drag are consumed; plain hovering is left to the page.
  return p.mouseDown || type != EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  Page& p = *static_cast<Page*>(user);
  bool paused = e->hidden != 0;
  // Acts on real changes only, so the world is not told twice of the same state.
  if (paused != p.paused) {
    p.paused = paused;
    p.world->SetApplicationPaused(paused);
    if (!paused) p.lastMs = emscripten_get_now();  // no jump over the time away
  }
  return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
  // Nothing here rebuilds the GL objects, so the player is asked to reload.
  ShowPageMessage("The graphics were reset by the browser. Reload the page to go on; your progress is saved.");
  return EM_TRUE;
}

// One browser frame. The canvas is fitted before the step so that the game already works with the
// new screen size, and drawing comes last so that it shows the result of the step and of perFrame.
void Frame(void* user) {
  Page& p = *static_cast<Page*>(user);
  World& world = *p.world;
  if (world.IsQuitting()) {
    // Cancelling stops further calls, so onQuit runs once, a frame after the world began to quit.
    emscripten_cancel_main_loop();
    Log::Info("[App] the game quit");
    if (p.options.onQuit) p.options.onQuit();
    return;
  }
  ApplyCanvasSize(p);
  double now = emscripten_get_now();
  // Seconds since the last frame, held between 0 and the limit: with a limit of 0.1, a stall of
  // 250 ms steps the world by 0.1. A limit of 0 or less falls back to 0.1.
  double dt = std::clamp((now - p.lastMs) / 1000.0, 0.0, p.options.maxFrameDelta > 0 ? p.options.maxFrameDelta : 0.1);
  p.lastMs = now;
  world.Step(dt);
  if (p.perFrame) p.perFrame();
  if (world.IsQuitting()) return;  // stopped on the next frame
  bool keyboard = Input::keyboardVisible();
  // The page is told only when the state flips, not on every frame.
  if (keyboard != p.keyboardShown) {
    p.keyboardShown = keyboard;
    deadline_page_keyboard(keyboard ? 1 : 0);
  }
  emscripten_webgl_make_context_current(p.context);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  p.renderer->Draw(world, p.width, p.height);
}

}  // namespace

void ShowPageMessage(const std::string& text) {
  Log::Warning(Str("[App] ", text));
  deadline_page_message(text.c_str());
}

// Returns once the loop is registered, before the first frame has run. The options and perFrame
// are copied, but the world is kept by pointer and must outlive the loop.
bool RunWebPage(World& world, const WebOptions& options, const std::function<void()>& perFrame) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_TRUE;
  attrs.antialias = EM_TRUE;
  attrs.alpha = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(options.canvas.c_str(), &attrs);
  // Zero and negative handles are failures. Nothing has been registered yet, so the caller can
  // simply go on after false.
  if (context <= 0) {
    ShowPageMessage(
        "This browser cannot show the game: it has no WebGL2 (or it is turned off in its settings). Try an up-to-date "
        "Chrome, Firefox or Safari.");
    return false;
  }
  emscripten_webgl_make_context_current(context);

  static Page page;  // lives as long as the page
  g_page = &page;
  page.world = &world;
  page.options = options;
  page.perFrame = perFrame;
  page.context = context;
  page.renderer = std::make_unique<Renderer>();
  page.renderer->Init();
  const char* canvas = options.canvas.c_str();
  emscripten_set_touchstart_callback(canvas, &page, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, &page, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, &page, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, &page, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(canvas, &page, EM_TRUE, OnMouse);
  // moves and the release anywhere on the page, so a drag that leaves the canvas still ends
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &page, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &page, EM_TRUE, OnMouse);
  emscripten_set_visibilitychange_callback(&page, EM_TRUE, OnVisibility);
  emscripten_set_webglcontextlost_callback(canvas, &page, EM_TRUE, OnContextLost);
  if (options.relay) {
    page.relay = std::make_unique<PageRelay>(options.canvas);
    // The script gets a plain pointer; the static Page keeps the relay alive.
    world.System<InputScript>().SetRelay(page.relay.get());
  }
  world.MakeCurrent();
  // Sizes the canvas and the game screen before the loop starts, so the log line below shows real
  // values.
  ApplyCanvasSize(page);
  Log::Info(Str("[App] page canvas ", page.width, " x ", page.height, ", game screen ", Screen::width(), " x ",
                Screen::height(), " (", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ")"));
  // Starting the clock here keeps the setup time out of the first step.
  page.lastMs = emscripten_get_now();
  // A rate of 0 lets the browser pace the frames with requestAnimationFrame. EM_FALSE makes the
  // call return normally instead of unwinding the stack.
  emscripten_set_main_loop_arg(Frame, &page, 0, EM_FALSE);
  return true;
}

}  // namespace engine::app

// The page's keyboard (web/page.js) calls these.
extern "C" {
// Text and the two keys below go into the same input queue functions the game's other input uses,
// and are dropped while no page is running.
EMSCRIPTEN_KEEPALIVE void deadline_web_text(const char* utf8) {
  if (engine::app::g_page) engine::InputEvents::Text(utf8);
}
EMSCRIPTEN_KEEPALIVE void deadline_web_backspace() {
  if (engine::app::g_page) engine::InputEvents::Backspace();
}
EMSCRIPTEN_KEEPALIVE void deadline_web_submit() {
  if (engine::app::g_page) engine::InputEvents::Submit();
}
}
