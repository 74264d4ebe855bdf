#pragma once
// GLSL ES 3.00 sources of every program the renderer uses (the same sources serve WebGL2).
namespace engine::app::gl::shaders {

// Meshes: position/uv/colour/normal attributes, model and view-projection matrices.
extern const char* const kMeshVertex;
// Lit or unlit surface: colour x vertex colour x texture; lit adds the sun (soft cartoon
// diffuse, a small highlight, its shadow map), the ambient gradient by normal, up to eight
// point and spot lights, and fog. Normals are the mesh's (smooth shading) or, for meshes
// without normals, the face's (flat shading from screen-space derivatives). Built with
// LOCAL_LIGHTS defined it takes the point and spot lights, with SUN_SHADOWS the shadow map.
extern const char* const kSurfaceFragment;
// The sun's shadow map: depth only.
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

// User interface: pre-transformed vertices; modes: textured colour, signed-distance text,
// rounded rectangle.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::app::gl::shaders
