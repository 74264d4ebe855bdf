/*
 * Opens OpenGL ES 3 contexts that need no window. TheDisplay() probes for a usable EGL display on
 * its first call and keeps the result, good or bad, for later ones. Open() creates a context on
 * that display, adds a tiny pbuffer if the display was chosen that way, and makes it current
 * before reading the renderer name. The returned object owns the context and surface but only
 * borrows the display.
 */
#include "engine/app/offscreen/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/app/gl/Gl.h"
#include "engine/core/Log.h"

namespace engine::app {
namespace {

// eglGetError() reports on the latest EGL call and resets the code, so this has to run before any
// cleanup call into EGL.
std::string EglError(const char* what) { return Str(what, " (EGL error 0x", std::hex, eglGetError(), ")"); }

// Matches whole words in a space-separated list: looking for EGL_KHR_image must not succeed on
// EGL_KHR_image_base. A null list counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// The process-wide display and the config contexts are made with.
struct Display {
  // Set before probing, so a failure is kept as well as a success.
  bool tried = false;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLConfig config = nullptr;
  bool pbuffer = false;
  std::string platform;
  std::string failure;
};

// Initialises `d` and finds a GLES 3 config on it (with pbuffer support when asked).
bool Setup(EGLDisplay d, bool pbuffer, EGLConfig& config, std::string& why) {
  EGLint major = 0, minor = 0;
  if (!eglInitialize(d, &major, &minor)) {
    why = EglError("eglInitialize failed");
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    why = EglError("the EGL device has no OpenGL ES");
    // The display was initialised above, so a failed setup shuts it down again. The message is
    // built first, while the error code is still that of the failed call.
    eglTerminate(d);
    return false;
  }
  // A surface type of 0 asks for no surface support at all. It has to be given explicitly, because
  // leaving the attribute out makes EGL look for configs that support windows.
  const EGLint attribs[] = {EGL_RENDERABLE_TYPE,
                            EGL_OPENGL_ES3_BIT,
                            EGL_SURFACE_TYPE,
                            pbuffer ? EGL_PBUFFER_BIT : 0,
                            EGL_RED_SIZE,
                            8,
                            EGL_GREEN_SIZE,
                            8,
                            EGL_BLUE_SIZE,
                            8,
                            EGL_NONE};
  EGLint count = 0;
  // eglChooseConfig() can succeed with zero matches, hence the check of the count as well.
  if (!eglChooseConfig(d, attribs, &config, 1, &count) || count < 1) {
    why = EglError("no EGL config for OpenGL ES 3");
    eglTerminate(d);
    return false;
  }
  return true;
}

Display& TheDisplay() {
  static Display disp;
  if (disp.tried) return disp;
  disp.tried = true;
  std::string reasons;
  // Asking with EGL_NO_DISPLAY lists the extensions of the library itself. Libraries without that
  // feature return null, which HasExtension() accepts.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // The extension string is checked too, since eglGetProcAddress() may return a pointer for a
  // function that is not supported.
  if (getPlatformDisplay && HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    std::string r;
    if (d != EGL_NO_DISPLAY && Setup(d, false, disp.config, r)) {
      disp.display = d;
      disp.platform = "surfaceless";
      return disp;
    }
    reasons += "surfaceless: " + (d == EGL_NO_DISPLAY ? EglError("no surfaceless display") : r) + "; ";
  } else {
    reasons += "surfaceless: the EGL library lacks EGL_MESA_platform_surfaceless; ";
  }
  EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  std::string r;
  if (d != EGL_NO_DISPLAY && Setup(d, true, disp.config, r)) {
    disp.display = d;
    disp.pbuffer = true;
    disp.platform = "pbuffer";
    return disp;
  }
  // Reached only when both attempts failed, so the final message carries the reason for each.
  reasons += "default display: " + (d == EGL_NO_DISPLAY ? EglError("no default display") : r);
  disp.failure = "no EGL device for offscreen OpenGL ES 3 drawing (" + reasons + ")";
  return disp;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::Open(std::string* why) {
  Display& disp = TheDisplay();
  auto fail = [&](const std::string& reason) -> std::unique_ptr<EglContext> {
    if (why) *why = reason;
    return nullptr;
  };
  if (disp.display == EGL_NO_DISPLAY) return fail(disp.failure);
  // The bound API is per-thread state, and the probe may have run on another thread than this
  // call.
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(disp.display, disp.config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) return fail(EglError("eglCreateContext for OpenGL ES 3.0 failed"));
  EGLSurface surface = EGL_NO_SURFACE;
  if (disp.pbuffer) {
    const EGLint surfaceAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(disp.display, disp.config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) {
      // Taken before the context is destroyed, as that call would overwrite the error code.
      std::string reason = EglError("eglCreatePbufferSurface failed");
      eglDestroyContext(disp.display, context);
      return fail(reason);
    }
  }
  std::unique_ptr<EglContext> out(new EglContext());
  out->display_ = disp.display;
  out->context_ = context;
  out->surface_ = surface;
  out->platform_ = disp.platform;
  // On failure the message is built first; then `out` goes out of scope and its destructor frees
  // the context and surface.
  if (!out->MakeCurrent()) return fail(EglError("eglMakeCurrent failed"));
  const GLubyte* r = glGetString(GL_RENDERER);
  out->renderer_ = r ? reinterpret_cast<const char*>(r) : "unknown";
  return out;
}

EglContext::~EglContext() {
  if (!display_) return;
  // EGL puts off destroying a context while it is current, so it is detached first. Another
  // context that is current stays untouched.
  if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_) eglDestroySurface(display_, surface_);
  if (context_) eglDestroyContext(display_, context_);
}

bool EglContext::MakeCurrent() {
  if (!display_) return false;
  if (eglGetCurrentContext() == context_) return true;
  return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

}  // namespace engine::app
