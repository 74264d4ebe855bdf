#pragma once
// Renderer: draws one frame of a World with OpenGL ES 3.0 into the framebuffer that is bound
// when Draw is called (the window's, or the offscreen target's). Needs a current GLES 3
// context on the calling thread, for its whole life (its destructor frees GL objects).
//
// What a frame holds, in order:
//  1. The whole target is cleared black. The game's screen (Screen::width() x height()) is
//     fitted into the target keeping its aspect (see Letterbox); the rest stays black bars.
//  2. Every enabled camera on an active object, lowest `depth` first (equal depths in scene
//     order), in its viewport (Camera::rect of the screen): its clear (sky, colour, depth,
//     nothing; see SkyPass), the sun's shadow map when the sun casts shadows (see ShadowPass),
//     opaque meshes, transparent meshes (back to front), particles, outlines of shown
//     highlighters, then the world-space canvases it sees.
//  3. The screen-space canvases over the whole screen, in sort order.
//  4. The device-service overlays (a full-screen ad, the rating popup) on top.
// Without any camera the 3D view stays black and one line says so (logged again only after a
// camera has been seen). Caches of uploaded meshes and textures follow the game's objects:
// changed ones are re-uploaded, freed ones are dropped.
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace engine::app {

struct RenderStats {
  int cameras = 0;
  int opaqueMeshes = 0;
  int transparentMeshes = 0;
  int meshBatches = 0;  // instanced GL draws the opaque and transparent meshes took
  int particles = 0;
  int outlined = 0;            // renderers drawn into an outline mask
  int shadowCasters = 0;       // draws into the sun's shadow maps
  int shadowMapsDrawn = 0;     // shadow maps rendered (a kept map that is still exact is not)
  int shadowCastersDrawn = 0;  // casters drawn into them (over a kept still map: only those that changed)
  int canvases = 0;            // canvases drawn (world and screen)
  int uiQuads = 0;             // quads of images, text and overlays
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the programs; false when one fails (logged). Draw then still draws what it can.
  bool Init();
  bool initialised() const;
  // Reads the fonts from another folder (see gl/FontLibrary.h for the files and what a
  // missing one does).
  void SetFontDir(const std::string& dir);
  // Draws one frame of `world` into the bound framebuffer of width x height pixels.
  void Draw(World& world, int width, int height);
  // Counts of the last frame (for tests and the benchmark).
  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::app
