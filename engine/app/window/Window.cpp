/*
 * Plays a World in a GLFW window by polling events, stepping the game and drawing, all on the
 * calling thread. Input, resize and minimise events arrive through callbacks, most of which run
 * inside glfwPollEvents before the step. The mouse, size and iconify callbacks share one
 * WindowState on RunWindow's stack, so the user pointer is set before they are installed and
 * cleared before that state dies. Clicks are mapped with the current Screen size, so the screen
 * must be fitted to the framebuffer first.
 */
#include "engine/app/window/Window.h"

#include "engine/app/gl/Gl.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/Letterbox.h"
#include "engine/app/QuitSignal.h"
#include "engine/app/Renderer.h"
#include "engine/app/ServiceOverlays.h"
#include "engine/audio/AudioStart.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine::app {
namespace {

// What the GLFW callbacks need; reached through the window's user pointer.
struct WindowState {
  World* world = nullptr;
  bool gamePress = false;     // the left button is down and the game got the press
  bool overlayPress = false;  // it is down and a service overlay took it
  // The last state passed to the world, so a repeated iconify event does not pause or resume it
  // twice.
  bool paused = false;
  bool letterboxed = false;  // the framebuffer's aspect lies outside 9:21..3:4
};

// The user pointer must already be set, because it is dereferenced unchecked.
WindowState& StateOf(GLFWwindow* w) { return *static_cast<WindowState*>(glfwGetWindowUserPointer(w)); }

// Runs before the first frame, on each size event and again every frame, so it touches Screen and
// the log only when something changed. A 1600 x 900 framebuffer gives a 675 x 900 screen, the
// widest allowed shape, 3:4.
void ApplyScreenSize(GLFWwindow* w) {
  int fw = 0, fh = 0;
  glfwGetFramebufferSize(w, &fw, &fh);
  if (fw < 1 || fh < 1) return;  // minimised: keep the last size
  WindowState& st = StateOf(w);
  int sw = 0, sh = 0;
  bool letterboxed = !WindowScreenSize(fw, fh, sw, sh);
  if (sw != Screen::width() || sh != Screen::height()) Screen::SetSize(sw, sh);
  if (letterboxed != st.letterboxed) {
    st.letterboxed = letterboxed;
    if (letterboxed)
      Log::Info(Str("[App] the window (", fw, " x ", fh, ") is outside the portrait shapes 9:21 to 3:4: shown at ", sw,
                    " x ", sh, " with bars"));
  }
}

// The cursor comes in window units, which can differ from framebuffer pixels on dense displays, so
// the mapping needs both sizes: in a 400-unit window over 800 pixels, x = 100 lies at pixel 200.
Vector2 CursorOnScreen(GLFWwindow* w) {
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  int ww = 0, wh = 0, fw = 0, fh = 0;
  glfwGetWindowSize(w, &ww, &wh);
  glfwGetFramebufferSize(w, &fw, &fh);
  return WindowToScreen(x, y, ww, wh, fw, fh, Screen::width(), Screen::height());
}

// Encodes one code point in one to four bytes: U+00E9 takes the second branch and gives C3 A9,
// U+20AC the third and gives E2 82 AC. Above 0x10FFFF the result is empty.
std::string Utf8(unsigned int cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Who gets a click is decided at the press and remembered in the two flags, so the release goes to
// the same receiver.
void OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  WindowState& st = StateOf(w);
  Vector2 p = CursorOnScreen(w);
  if (action == GLFW_PRESS) {
    if (ServiceOverlayShown(*st.world)) {
      st.overlayPress = true;
    } else {
      st.gamePress = true;
      InputEvents::PointerDown(p);
    }
  } else if (action == GLFW_RELEASE) {
    // A press the game took is released to the game, even if an overlay came up meanwhile.
    if (st.gamePress) InputEvents::PointerUp(p);
    // An overlay is tapped on release, at the place where the button came up.
    if (st.overlayPress) TapServiceOverlays(*st.world, p);
    st.gamePress = st.overlayPress = false;
  }
}

void OnCursor(GLFWwindow* w, double /*x*/, double /*y*/) {
  WindowState& st = StateOf(w);
  // The game never saw this press, so it must not see the drag either.
  if (st.overlayPress) return;
  InputEvents::PointerMove(CursorOnScreen(w));
}

void OnChar(GLFWwindow*, unsigned int codepoint) { InputEvents::Text(Utf8(codepoint)); }

void OnKey(GLFWwindow*, int key, int /*scancode*/, int action, int /*mods*/) {
  if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
  if (key == GLFW_KEY_BACKSPACE) InputEvents::Backspace();
  // Backspace repeats while held, but Enter counts only on the first press, so holding it submits
  // once.
  if ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && action == GLFW_PRESS) InputEvents::Submit();
}

void OnFramebufferSize(GLFWwindow* w, int, int) { ApplyScreenSize(w); }

void OnIconify(GLFWwindow* w, int iconified) {
  WindowState& st = StateOf(w);
  bool paused = iconified == GLFW_TRUE;
  if (paused != st.paused) {
    st.paused = paused;
    st.world->SetApplicationPaused(paused);
  }
}

void OnGlfwError(int code, const char* description) {
  Log::Warning(Str("[App] GLFW error ", code, ": ", description ? description : "(no description)"));
}

// The default window size: 90% of the work area's height at the portrait aspect.
void DefaultSize(const WindowOptions& o, int& width, int& height) {
  int wx = 0, wy = 0, ww = 0, wh = 0;
  if (GLFWmonitor* m = glfwGetPrimaryMonitor()) glfwGetMonitorWorkarea(m, &wx, &wy, &ww, &wh);
  if (ww <= 0 || wh <= 0) {
    ww = 1280;
    wh = 800;
  }
  float aspect = o.shapeWidth > 0 && o.shapeHeight > 0
                     ? static_cast<float>(o.shapeWidth) / o.shapeHeight
                     : static_cast<float>(Screen::kDefaultWidth) / Screen::kDefaultHeight;
  // A work area 1000 high gives 900, and at 1242 : 2688 a width of 415.8, rounded to 416.
  height = std::max(200, static_cast<int>(wh * 0.9f));
  width = std::max(100, static_cast<int>(std::lround(height * aspect)));
  // A wide shape can overrun the work area, so the width is capped and the height follows from it:
  // 2 : 1 in 1000 x 1000 goes from 1800 x 900 to 1000 x 500.
  if (width > ww) {
    width = ww;
    height = static_cast<int>(std::lround(width / aspect));
  }
}

GLFWwindow* MakeWindow(const WindowOptions& o, int width, int height) {
  for (int api : {GLFW_EGL_CONTEXT_API, GLFW_NATIVE_CONTEXT_API}) {
    // GLFW keeps hints between calls, so each attempt starts again from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    if (GLFWwindow* w = glfwCreateWindow(width, height, o.title.c_str(), nullptr, nullptr)) return w;
    Log::Warning(Str("[App] no OpenGL ES 3 window through ", api == GLFW_EGL_CONTEXT_API ? "EGL" : "the native API"));
  }
  return nullptr;
}

}  // namespace

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset.
  return (x && *x) || (wl && *wl);
}

bool RunWindow(World& world, const WindowOptions& options, const std::function<void()>& perFrame) {
  if (!HasDisplay()) {
    Log::Warning("[App] no display (DISPLAY and WAYLAND_DISPLAY are unset): no window");
    return false;
  }
  // Set before glfwInit so that its failures are logged too.
  glfwSetErrorCallback(OnGlfwError);
  if (!glfwInit()) {
    Log::Warning("[App] GLFW could not start on this display: no window");
    return false;
  }
  int width = options.width, height = options.height;
  if (width <= 0 || height <= 0) DefaultSize(options, width, height);
  GLFWwindow* window = MakeWindow(options, width, height);
  if (!window) {
    glfwTerminate();
    Log::Warning("[App] no window with an OpenGL ES 3 context could be made");
    return false;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(options.vsync ? 1 : 0);

  WindowState state;
  state.world = &world;
  glfwSetWindowUserPointer(window, &state);
  glfwSetMouseButtonCallback(window, OnMouseButton);
  glfwSetCursorPosCallback(window, OnCursor);
  glfwSetCharCallback(window, OnChar);
  glfwSetKeyCallback(window, OnKey);
  glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
  glfwSetWindowIconifyCallback(window, OnIconify);
  world.MakeCurrent();
  ApplyScreenSize(window);
  if (options.sound) StartAudio(world.System<AudioSystem>(), AudioOutput::Audible);
  Log::Info(Str("[App] window ", width, " x ", height, ", game screen ", Screen::width(), " x ", Screen::height(), " (",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ")"));

  {
    Renderer renderer;
    renderer.Init();
    // Read after Init, so the renderer's start-up time does not enter the first step.
    double last = glfwGetTime();
    // Also keeps the upper bound of the clamp below above zero, as std::clamp needs bounds in
    // order.
    const double maxDelta = options.maxFrameDelta > 0 ? options.maxFrameDelta : 0.1;
    for (int frame = 0; !glfwWindowShouldClose(window) && !world.IsQuitting(); ++frame) {
      if (options.maxFrames > 0 && frame >= options.maxFrames) break;
      if (QuitSignal() != 0) break;  // SIGTERM or SIGINT: quit below, which saves
      glfwPollEvents();
      ApplyScreenSize(window);
      double now = glfwGetTime();
      // After a 2.5 s stall with a limit of 0.1 the game moves 0.1 s. The rest is dropped, not
      // caught up, because last becomes now.
      double dt = std::clamp(now - last, 0.0, maxDelta);
      last = now;
      world.Step(dt);
      if (perFrame) perFrame();
      if (world.IsQuitting()) break;
      int fw = 0, fh = 0;
      glfwGetFramebufferSize(window, &fw, &fh);
      if (fw > 0 && fh > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.Draw(world, fw, fh);
        glfwSwapBuffers(window);
      }
    }
  }  // the renderer's GL objects go while the context is current
  // Closing, the frame limit or a signal can end the loop with the world still running. It quits
  // here while the window still exists.
  if (!world.IsQuitting()) world.Quit();
  glfwSetWindowUserPointer(window, nullptr);
  glfwDestroyWindow(window);
  glfwTerminate();
  Log::Info("[App] window closed");
  return true;
}

}  // namespace engine::app
