/*
 * Draws one frame of a world into the framebuffer bound at the call. Draw clears the target, fits
 * the game's screen into it, runs the passes for each camera in depth order, and then puts the
 * overlays on top in screen pixels. The passes, caches and counters live in Impl and persist
 * between frames; the statistics start again with each Draw. Init needs a current GL context, and
 * Draw calls it if nobody has.
 */
#include "engine/app/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Letterbox.h"
#include "engine/app/ServiceOverlays.h"
#include "engine/app/gl/CanvasPass.h"
#include "engine/app/gl/FontLibrary.h"
#include "engine/app/gl/Gl.h"
#include "engine/app/gl/MeshCache.h"
#include "engine/app/gl/MeshPass.h"
#include "engine/app/gl/OutlinePass.h"
#include "engine/app/gl/ParticlePass.h"
#include "engine/app/gl/RenderView.h"
#include "engine/app/gl/ShadowPass.h"
#include "engine/app/gl/SkyPass.h"
#include "engine/app/gl/TextureCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine::app {

// The canvas pass is built from a reference to the font library, so fonts must be declared before
// canvases: members are constructed in this order and destroyed in reverse.
struct Renderer::Impl {
  std::unique_ptr<gl::FontLibrary> fonts = std::make_unique<gl::FontLibrary>();
  std::unique_ptr<gl::CanvasPass> canvases = std::make_unique<gl::CanvasPass>(*fonts);
  gl::MeshCache meshes;
  gl::TextureCache textures;
  gl::SkyPass sky;
  gl::MeshPass meshPass;
  gl::ShadowPass shadows;
  gl::OutlinePass outline;
  gl::ParticlePass particles;
  RenderStats stats;
  bool initialised = false;
  bool noCameraLogged = false;
  int framesSinceSweep = 0;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Renderer::~Renderer() = default;

bool Renderer::Init() {
  bool ok = impl_->sky.Init();
  // Init stands left of && so that each pass is still initialised after an earlier one has failed.
  ok = impl_->meshPass.Init() && ok;
  ok = impl_->shadows.Init() && ok;
  ok = impl_->outline.Init() && ok;
  ok = impl_->particles.Init() && ok;
  ok = impl_->canvases->Init() && ok;
  gl::CheckError("renderer init");
  // Set even when a pass failed, so Draw does not repeat the setup every frame.
  impl_->initialised = true;
  if (!ok) Log::Error("[Render] some shaders failed to build: what needs them is not drawn");
  return ok;
}

bool Renderer::initialised() const { return impl_->initialised; }

void Renderer::SetFontDir(const std::string& dir) {
  // The canvas pass holds the atlas texture of the old fonts: both are made afresh.
  impl_->canvases.reset();
  impl_->fonts = std::make_unique<gl::FontLibrary>(dir);
  impl_->canvases = std::make_unique<gl::CanvasPass>(*impl_->fonts);
  // Before the first Init there is nothing to do here, since Init will set up the new canvas pass
  // itself.
  if (impl_->initialised) impl_->canvases->Init();
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

namespace {

// Enabled cameras on active objects, lowest depth first, equal depths in scene order.
std::vector<Camera*> CamerasInDrawOrder(World& world) {
  std::vector<Camera*> cams;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    // A depth that is not finite counts as 0, because comparing NaN would break the ordering that
    // the sort relies on.
    float da = std::isfinite(a->depth) ? a->depth : 0.0f, db = std::isfinite(b->depth) ? b->depth : 0.0f;
    return da < db;
  });
  return cams;
}

// Rounds the edges, not the size, so neighbouring rectangles still meet. With x 10.4 and width
// 10.2 the edges are 10 and 21, giving width 11, and a neighbour starting at 20.6 also starts at
// 21. The result is at least one pixel each way.
Rect Rounded(const Rect& r) {
  float x0 = std::round(r.x), y0 = std::round(r.y);
  float x1 = std::round(r.x + r.width), y1 = std::round(r.y + r.height);
  return Rect(x0, y0, std::max(1.0f, x1 - x0), std::max(1.0f, y1 - y0));
}

void SetViewport(const Rect& r) {
  glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
             static_cast<GLsizei>(r.height));
}

}  // namespace

void Renderer::Draw(World& world, int width, int height) {
  Impl& m = *impl_;
  if (!m.initialised) Init();
  m.stats = RenderStats{};
  width = std::max(1, width);
  height = std::max(1, height);
  // Remembered because the shadow and outline passes are given the framebuffer to draw the frame
  // into.
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

  // The whole target black (the bars), then the game's screen fitted inside.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // glClear obeys the write masks and the scissor test, so state left by earlier drawing could
  // keep parts of the target uncleared.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Letterbox box = Letterbox::Fit(Screen::width(), Screen::height(), width, height);

  std::vector<Camera*> cameras = CamerasInDrawOrder(world);
  if (cameras.empty()) {
    if (!m.noCameraLogged) {
      // Warns once per stretch without a camera; the flag is reset as soon as one is enabled
      // again.
      m.noCameraLogged = true;
      Log::Warning("[Render] the world has no enabled camera: the 3D view is black");
    }
  } else {
    m.noCameraLogged = false;
  }
  gl::Environment env = gl::Environment::Of(world);
  m.canvases->BeginFrame(world);
  for (Camera* cam : cameras) {
    // The camera's rectangle is in screen pixels, so it goes through the letterbox to reach target
    // pixels.
    Rect viewport = Rounded(box.ScreenToTarget(cam->pixelRect()));
    SetViewport(viewport);
    gl::RenderView view = gl::RenderView::Of(*cam, viewport);
    m.sky.Draw(world, view);
    // Collect must come first: the shadow pass takes its opaque list, and both mesh draws and the
    // counts below use what it gathered for this camera. The shadows are drawn before the meshes
    // that receive them.
    m.meshPass.Collect(world, view, m.meshes);
    m.shadows.Draw(m.meshPass.opaque(), view, env, static_cast<GLuint>(target));
    m.meshPass.DrawOpaque(view, env, m.textures, m.shadows);
    m.sky.DrawBehind(world, view);
    m.meshPass.DrawTransparent(view, env, m.textures, m.shadows);
    m.particles.Draw(world, view);
    m.outline.Draw(world, view, m.meshes, static_cast<GLuint>(target));
    // Set again so the world canvases land in this camera's rectangle, whatever viewport the
    // passes before them left.
    SetViewport(viewport);
    m.canvases->DrawWorld(view, m.textures);
    ++m.stats.cameras;
    // Summed over the cameras, so a mesh collected for two cameras counts twice.
    m.stats.opaqueMeshes += m.meshPass.opaqueCount();
    m.stats.transparentMeshes += m.meshPass.transparentCount();
    m.stats.meshBatches += m.meshPass.opaqueBatches() + m.meshPass.transparentBatches();
    m.stats.particles += m.particles.lastParticleCount();
    m.stats.outlined += m.outline.lastOutlinedCount();
    m.stats.shadowCasters += m.shadows.active() ? m.shadows.lastCasterCount() : 0;
    m.stats.shadowMapsDrawn += m.shadows.lastRedrawn() ? 1 : 0;
    m.stats.shadowCastersDrawn += m.shadows.lastDrawnCasters();
  }

  // The screen: overlay canvases, then the device-service overlays, in screen pixels.
  SetViewport(box.view);
  // Maps the screen's pixel range onto the letterbox view, so overlays are laid out in screen
  // pixels whatever the size of the target.
  Matrix4x4 screen = Matrix4x4::Ortho(0, static_cast<float>(Screen::width()), 0, static_cast<float>(Screen::height()),
                                      -100000.0f, 100000.0f);
  m.canvases->DrawOverlay(screen, m.textures);
  m.stats.canvases = m.canvases->canvasesDrawn();
  m.stats.uiQuads = m.canvases->quadsDrawn();
  m.stats.uiQuads += DrawServiceOverlays(world, *m.canvases, m.textures, screen);
  glViewport(0, 0, width, height);

  // The caches are swept on every 60th Draw, after all passes of the frame have finished with
  // them.
  if (++m.framesSinceSweep >= 60) {
    m.framesSinceSweep = 0;
    m.meshes.Sweep();
    m.textures.Sweep();
  }
  gl::CheckError("frame");
}

}  // namespace engine::app
