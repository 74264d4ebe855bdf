#pragma once
// GLSL ES 3.00 sources of every program the renderer uses (the same sources serve WebGL2).
namespace engine::app::gl::shaders {

// Meshes: position/uv/colour/normal attributes, model and view-projection matrices.
extern const char* const kMeshVertex;
// Instanced meshes: the mesh's attributes, and per instance (InstanceBuffer) the model matrix,
// the normals' scale and the material's colour (multiplied into the vertex colour).
extern const char* const kInstancedMeshVertex;
// Surface (after kInstancedMeshVertex): material colour x vertex colour (x texture with
// TEXTURED defined). With LIT it adds the sun (soft cartoon diffuse, a small highlight; its
// shadow map with SUN_SHADOWS), the ambient gradient by normal, LIGHT_COUNT (0..8) point lights
// (spot lights with SPOT_LIGHTS) and fog per FOG_MODE (0 off, 1 linear, 2 exponential, 3
// exponential squared). Normals are the mesh's (smooth shading), the face's with FLAT_NORMALS
// (flat shading from screen-space derivatives, for meshes without normals), or per pixel
// whichever there is with SOME_NORMALS. The defines go after the #version line.
extern const char* const kSurfaceFragment;
// The sun's shadow map: depth only, instanced (the model matrix per instance).
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// One flat colour (outline masks).
extern const char* const kSolidFragment;

// Full-screen triangle (no attributes; gl_VertexID), passing ndc and uv.
extern const char* const kFullScreenVertex;
// Sky gradient from the view direction: horizon, top and bottom colours.
extern const char* const kSkyFragment;
// One pass of the outline blur (four diagonal taps).
extern const char* const kBlurFragment;
// Outline composite: the blurred mask outside the sharp mask.
extern const char* const kOutlineFragment;

// Particles: camera-facing quads built in the vertex shader, soft round discs.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// User interface: pre-transformed vertices; modes (UI_MODE, defined after the #version line:
// one program each): 0 textured colour, 1 signed-distance text, 2 rounded rectangle.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::app::gl::shaders
