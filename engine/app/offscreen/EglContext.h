#pragma once
// EglContext: a GLES 3 context without any window, for offscreen drawing.
//
// The EGL display is chosen once per process, trying in order: the Mesa surfaceless platform
// (eglGetPlatformDisplayEXT with EGL_PLATFORM_SURFACELESS_MESA: no display server needed,
// works with llvmpipe), then the default display with 1 x 1 pbuffer surfaces. It stays
// initialised until the process ends: contexts come and go on it (several may live side by
// side), and terminating it would unload the driver only to load it again for the next
// picture. A failed choice is remembered too, so later Open() calls fail fast with the same
// reason.
//
// Open() creates a GLES 3.0 context (and its pbuffer on the fallback path) and makes it
// current on the calling thread. When no display works it returns nullptr and `*why` says
// what failed (no EGL device, no GLES 3 config...), so callers can explain instead of drawing
// a black frame. Destruction releases the context (and its surface).
#include <memory>
#include <string>

namespace engine::app {

class EglContext {
 public:
  static std::unique_ptr<EglContext> Open(std::string* why = nullptr);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // Makes the context current on this thread again (after another context was used).
  bool MakeCurrent();
  // "surfaceless" or "pbuffer", and the GL renderer string, for messages.
  const std::string& platform() const { return platform_; }
  const std::string& renderer() const { return renderer_; }

 private:
  EglContext() = default;
  void* display_ = nullptr;  // the process-wide display (not owned)
  void* context_ = nullptr;
  void* surface_ = nullptr;
  std::string platform_, renderer_;
};

}  // namespace engine::app
