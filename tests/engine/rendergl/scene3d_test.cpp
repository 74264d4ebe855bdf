// The 3D scene: primitives and run-time meshes, lighting, fog, transparency, and what does not
// draw.
#include "GlTestSupport.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace {

using namespace gltest;

// Renders small 3D scenes off screen and compares single pixels, mostly the centre one, with the
// colour that the camera, light, fog and material settings predict. The simple tests share the
// fixture's world and draw it through Render(). The tests with a table of cases build a new World
// for each row, so that no object, light or setting carries over, and they step it one frame
// before handing it to target(). Each picture has to be rendered before a pixel is read, because
// Centre() and At() look at the last one.
class Scene3d : public GlTest {
 protected:
  // A flat-coloured backdrop so "nothing drawn here" is a known colour.
  Camera* MakeCameraOnGrey(Vector3 position = {0, 0, -10}, Vector3 lookAt = {0, 0, 0}) {
    Camera* c = MakeCamera(position, lookAt);
    // With SolidColor the grey shows whether or not the world has a sky; under Skybox a sky
    // material would replace it.
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = kGrey;
    return c;
  }
  // Lighting that leaves a lit surface its albedo times `ambient` (no sun).
  void AmbientOnly(Color ambient) {
    RenderSettings& rs = RenderSettings::Of(world);
    // Flat mode gives each face ambientSkyColor whatever its normal, so the pixel is albedo times
    // `ambient`. Nothing here switches a light off, so this holds only while the test adds none.
    rs.ambientMode = AmbientMode::Flat;
    rs.ambientSkyColor = ambient;
  }
  // Clearly different from the mesh colours drawn against it, so a match means that no surface
  // covered the pixel.
  static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
};

TEST_F(Scene3d, ACapsulePersonCoversTheCentreInItsColour) {
  // The eye and its target are both at height 1, where the capsule has its middle, so the centre
  // pixel looks straight at the body.
  MakeCameraOnGrey({0, 1, -5}, {0, 1, 0});
  MakePrimitive(PrimitiveType::Capsule, {0, 1, 0}, {1, 1, 1}, Unlit(Color(0.9f, 0.1f, 0.2f)));
  Render();
  EXPECT_TRUE(Near(Centre(), Color(0.9f, 0.1f, 0.2f)));
  EXPECT_TRUE(Near(At(2, 2), kGrey)) << "the corners stay background";
  EXPECT_TRUE(Near(At(kWidth - 3, kHeight - 3), kGrey));
}

TEST_F(Scene3d, ALitPersonKeepsItsHueUnderSunAndAmbient) {
  MakeCameraOnGrey({0, 1, -5}, {0, 1, 0});
  Light* sun = world.CreateGameObject("Sun")->AddComponent<Light>();
  // An unrotated light shines along +z, the way this camera looks. Turned by 40 and 20 degrees it
  // still does so mostly (cos 40 * cos 20 = 0.72), so the side the camera sees is lit.
  sun->transform()->set_eulerAngles({40, 20, 0});
  RenderSettings::Of(world).sun = Ref<Light>(sun);
  MakePrimitive(PrimitiveType::Capsule, {0, 1, 0}, {1, 1, 1}, Lit(Color(0.9f, 0.1f, 0.2f)));
  Render();
  Rgba c = Centre();
  // Only the hue is checked, since sun and ambient both change the brightness. The albedo puts red
  // 0.8 above green and 0.7 above blue, about 204 and 178 steps of 255; the margins of 80 and 60
  // leave room for shading.
  EXPECT_GT(c.r, c.g + 80);
  EXPECT_GT(c.r, c.b + 60);
}

TEST_F(Scene3d, TheAmbientGradientColoursLitFacesByTheirNormal) {
  // A white cube seen face on (its face normal is horizontal: the equator colour), and seen
  // from above (its top faces up: the sky colour).
  struct Case {
    const char* name;
    AmbientMode mode;
    float intensity;
    Vector3 camera;
    Color expected;
  };
  // Each colour has a different strongest channel (red, green, blue), so taking the wrong one
  // cannot pass as a near match.
  const Color sky(0.9f, 0.2f, 0.1f), equator(0.1f, 0.7f, 0.2f), ground(0.1f, 0.1f, 0.8f);
  // The camera position picks the face: z -10 sees a side, y 10 the top, y -10 the bottom. The
  // flat row looks at a side face, where trilight would give the equator colour instead of the
  // sky's. The last row expects (0.05, 0.35, 0.1).
  const Case cases[] = {
      {"trilight, a side face takes the equator", AmbientMode::Trilight, 1.0f, {0, 0, -10}, equator},
      {"trilight, the top face takes the sky", AmbientMode::Trilight, 1.0f, {0, 10, 0}, sky},
      {"trilight, the bottom face takes the ground", AmbientMode::Trilight, 1.0f, {0, -10, 0}, ground},
      {"flat, every face takes the one colour", AmbientMode::Flat, 1.0f, {0, 0, -10}, sky},
      {"the intensity scales it", AmbientMode::Trilight, 0.5f, {0, 0, -10}, equator * 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    RenderSettings& rs = RenderSettings::Of(w);
    rs.ambientMode = c.mode;
    rs.ambientSkyColor = sky;
    rs.ambientEquatorColor = equator;
    rs.ambientGroundColor = ground;
    rs.ambientIntensity = c.intensity;
    GameObject* cam = w.CreateGameObject("Cam");
    cam->AddComponent<Camera>();
    cam->transform()->set_position(c.camera);
    // A camera looking straight up or down is parallel to the usual up vector, which leaves its
    // roll undefined, so those rows use forward as their up.
    cam->transform()->LookAt({0, 0, 0}, c.camera.y != 0 ? Vector3::Forward() : Vector3::Up());
    GameObject* cube = w.CreateGameObject("Cube");
    cube->AddComponent<MeshFilter>()->set_primitive(PrimitiveType::Cube);
    // White albedo and no light in the world: the pixel is the ambient colour itself.
    cube->AddComponent<MeshRenderer>()->set_sharedMaterial(Lit(Color::White()));
    cube->transform()->set_localScale({3, 3, 3});
    w.StepFrames(1);
    // A failed render ends the test here, as there would be no new picture for Centre() to judge.
    ASSERT_TRUE(target().Render(w));
    EXPECT_TRUE(Near(Centre(), c.expected));
  }
}

TEST_F(Scene3d, ChangingTheAmbientColourChangesALitSurface) {
  MakeCameraOnGrey();
  MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, {3, 3, 3}, Lit(Color(1, 1, 0.5f)));
  AmbientOnly(Color(1, 1, 1));
  Render();
  Rgba before = Centre();
  // Only the setting changes, not the mesh or the material, so the second picture is right only if
  // the ambient colour is read again for each render.
  RenderSettings::Of(world).ambientSkyColor = Color(0.2f, 0.4f, 1.0f);
  Render();
  Rgba after = Centre();
  EXPECT_TRUE(Near(before, Color(1, 1, 0.5f)));
  // Albedo times ambient for each channel: 1 * 0.2, 1 * 0.4 and 0.5 * 1.0. The albedo's blue of
  // 0.5 is what tells a product from a plain copy of the ambient colour.
  EXPECT_TRUE(Near(after, Color(0.2f, 0.4f, 0.5f)));
}

TEST_F(Scene3d, TheSunLightsTheFacesTurnedToIt) {
  // The sun's light on a white face, with no ambient light: the sun's colour when it shines
  // straight onto the face (plus a small highlight),
  // scaled by its intensity, none from behind or when disabled; at 60 degrees the cartoon
  // diffuse keeps more than the cosine's half, but less than the full light.
  auto render = [&](Vector3 sunEuler, float intensity, bool enabled) {
    World w;
    RenderSettings& rs = RenderSettings::Of(w);
    rs.ambientMode = AmbientMode::Flat;
    // Black ambient leaves the sun as the only light, so an unlit face must come out black.
    rs.ambientSkyColor = Color::Black();
    w.CreateGameObject("Cam")->AddComponent<Camera>()->transform()->set_position({0, 0, -10});
    Light* sun = w.CreateGameObject("Sun")->AddComponent<Light>();
    sun->color = Color(1.0f, 0.8f, 0.6f);
    sun->intensity = intensity;
    sun->transform()->set_eulerAngles(sunEuler);
    sun->set_enabled(enabled);
    GameObject* cube = w.CreateGameObject("Cube");
    cube->AddComponent<MeshFilter>()->set_primitive(PrimitiveType::Cube);
    cube->AddComponent<MeshRenderer>()->set_sharedMaterial(Lit(Color::White()));
    cube->transform()->set_localScale({3, 3, 3});
    w.StepFrames(1);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a lambda that returns an Rgba.
    EXPECT_TRUE(target().Render(w));
    return Centre();
  };
  Rgba full = render({0, 0, 0}, 1.0f, true);
  // Red would be 1.0 * 1.08 and is clipped to 255, so the comparisons below use green (about 220)
  // and blue (about 165), which stay in range.
  EXPECT_EQ(full.r, 255);
  EXPECT_NEAR(full.g, 0.8f * 1.08f * 255, 3) << "the sun's colour and a highlight of 8 %";
  EXPECT_NEAR(full.b, 0.6f * 1.08f * 255, 3);
  Rgba half = render({0, 0, 0}, 0.5f, true);
  // Halving the intensity halves the highlight too: green falls from about 220 to 110.
  EXPECT_NEAR(half.g, full.g * 0.5f, 3);
  EXPECT_NEAR(half.b, full.b * 0.5f, 3);
  // Turned by 180 degrees, the sun shines towards the camera and reaches only the far side of the
  // cube.
  EXPECT_TRUE(Near(render({0, 180, 0}, 1.0f, true), Color::Black()));
  EXPECT_TRUE(Near(render({0, 0, 0}, 1.0f, false), Color::Black()));
  Rgba slanted = render({0, 60, 0}, 1.0f, true);
  // The cosine of 60 degrees is 0.5, which alone would give 0.8 * 255 * 0.5 = 102. The result must
  // lie above 122 and at least 20 below the full light.
  EXPECT_GT(slanted.g, 0.8f * 255 * 0.5f + 20);
  EXPECT_LT(slanted.g, full.g - 20);
  // Cross-multiplied form of blue / green = 0.6 / 0.8, the ratio in the sun's colour, which avoids
  // a division.
  EXPECT_NEAR(slanted.b * 0.8f, slanted.g * 0.6f, 3) << "the hue stays the sun's";
}

TEST_F(Scene3d, LinearFogFadesLitSurfacesWithDistance) {
  // The cube's front face is 8.5 units in front of the camera.
  struct Case {
    const char* name;
    bool on;
    float start, end;
    Color expected;
  };
  const Color fog(0.2f, 0.3f, 0.9f);
  // The surface keeps (end - distance) / (end - start) of its colour: for 7 to 10 at 8.5 that is
  // 1.5 / 3 = 0.5, giving (0.6, 0.65, 0.95). The first row has a range that would be full fog, so
  // it passes only if the switch is obeyed.
  const Case cases[] = {
      {"fog off", false, 0, 1, Color::White()},
      {"nearer than the start", true, 9, 20, Color::White()},
      {"beyond the end", true, 1, 5, fog},
      {"half way", true, 7, 10, Color::Lerp(fog, Color::White(), 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    RenderSettings& rs = RenderSettings::Of(w);
    rs.ambientMode = AmbientMode::Flat;
    // White ambient on a white albedo makes the surface pure white before fog, so any other colour
    // comes from the fog.
    rs.ambientSkyColor = Color::White();
    rs.fog = c.on;
    rs.fogMode = FogMode::Linear;
    rs.fogStartDistance = c.start;
    rs.fogEndDistance = c.end;
    rs.fogColor = fog;
    w.CreateGameObject("Cam")->AddComponent<Camera>()->transform()->set_position({0, 0, -10});
    GameObject* cube = w.CreateGameObject("Cube");
    cube->AddComponent<MeshFilter>()->set_primitive(PrimitiveType::Cube);
    cube->AddComponent<MeshRenderer>()->set_sharedMaterial(Lit(Color::White()));
    cube->transform()->set_localScale({3, 3, 3});
    w.StepFrames(1);
    ASSERT_TRUE(target().Render(w));
    EXPECT_TRUE(Near(Centre(), c.expected, 4));
  }
}

TEST_F(Scene3d, TransparentSurfacesBlendFarthestFirst) {
  Camera* cam = MakeCamera();
  cam->clearFlags = CameraClearFlags::SolidColor;
  // Black adds nothing to the blend, so the expected sum holds only the two panes.
  cam->backgroundColor = Color::Black();
  auto glass = [](Color c) {
    auto m = Material::Create(ShaderKind::Unlit, c);
    m->transparent = true;
    return m;
  };
  // Added nearest first: drawing in scene order would put the red one on top.
  MakePrimitive(PrimitiveType::Quad, {0, 0, -2}, {4, 4, 1}, glass(Color(0, 1, 0, 0.5f)));
  MakePrimitive(PrimitiveType::Quad, {0, 0, 2}, {4, 4, 1}, glass(Color(1, 0, 0, 0.5f)));
  Render();
  // Red over black gives (0.5, 0, 0); green over that gives (0.25, 0.5, 0). The opposite order
  // would give (0.5, 0.25, 0).
  EXPECT_TRUE(Near(Centre(), Color(0.25f, 0.5f, 0)));
}

TEST_F(Scene3d, OpaqueSurfacesHideWhatIsBehindThemInAnyOrder) {
  MakeCameraOnGrey();
  // The nearer quad is added first, so painting in scene order would leave the red one on top.
  MakePrimitive(PrimitiveType::Quad, {0, 0, -2}, {2, 2, 1}, Unlit(Color(0, 1, 0)));
  MakePrimitive(PrimitiveType::Quad, {0, 0, 2}, {4, 4, 1}, Unlit(Color(1, 0, 0)));
  Render();
  EXPECT_TRUE(Near(Centre(), Color(0, 1, 0)));
}

TEST_F(Scene3d, BackFacesShowOnlyOnDoubleSidedMaterials) {
  struct Case {
    const char* name;
    float yaw;
    Vector3 scale;
    bool doubleSided;
    bool visible;
  };
  // At yaw 0 the quad's front faces the camera. The negative x scale reverses the winding of its
  // triangles on screen, so culling has to allow for mirrored transforms or the front would
  // vanish.
  const Case cases[] = {
      {"front face", 0, {3, 3, 1}, false, true},
      {"back face", 180, {3, 3, 1}, false, false},
      {"back face, double-sided", 180, {3, 3, 1}, true, true},
      {"mirrored by a negative scale, still its front", 0, {-3, 3, 1}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto* cam = w.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->transform()->set_position({0, 0, -10});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kGrey;
    auto m = Unlit(Color(1, 1, 0));
    m->doubleSided = c.doubleSided;
    GameObject* q = w.CreateGameObject("Quad");
    q->AddComponent<MeshFilter>()->set_primitive(PrimitiveType::Quad);
    q->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
    q->transform()->set_eulerAngles({0, c.yaw, 0});
    q->transform()->set_localScale(c.scale);
    w.StepFrames(1);
    ASSERT_TRUE(target().Render(w));
    EXPECT_TRUE(Near(Centre(), c.visible ? Color(1, 1, 0) : kGrey));
  }
}

TEST_F(Scene3d, WhatDoesNotDraw) {
  struct Case {
    const char* name;
    // Applied after the object has been drawn once, so each case also checks that the change is
    // noticed on an object already in use.
    std::function<void(GameObject*)> spoil;
  };
  const Case cases[] = {
      {"a disabled renderer", [](GameObject* g) { g->GetComponent<MeshRenderer>()->set_enabled(false); }},
      {"an inactive object", [](GameObject* g) { g->SetActive(false); }},
      {"no material", [](GameObject* g) { g->GetComponent<MeshRenderer>()->set_sharedMaterial(nullptr); }},
      {"no mesh", [](GameObject* g) { g->GetComponent<MeshFilter>()->set_primitive(PrimitiveType::None); }},
      {"an empty mesh", [](GameObject* g) { g->GetComponent<MeshFilter>()->set_mesh(std::make_shared<Mesh>()); }},
      {"a layer the camera does not see", [](GameObject* g) { g->layer = 5; }},
      {"scaled to nothing",
       [](GameObject* g) {
         g->transform()->set_localScale({0, 0, 0});
       }},
      {"a destroyed object", [](GameObject* g) { g->world()->Destroy(g); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto* cam = w.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->transform()->set_position({0, 0, -10});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kGrey;
    // Clears bit 5 only: the camera sees the cube on its first layer and loses it once the case
    // moves it to layer 5.
    cam->cullingMask = ~(1 << 5);
    GameObject* g = w.CreateGameObject("Cube");
    g->AddComponent<MeshFilter>()->set_primitive(PrimitiveType::Cube);
    g->AddComponent<MeshRenderer>()->set_sharedMaterial(Unlit(Color(1, 0, 1)));
    g->transform()->set_localScale({3, 3, 3});
    w.StepFrames(1);
    ASSERT_TRUE(target().Render(w));
    // Without this, a cube that was not drawn in the first place would pass every case.
    ASSERT_TRUE(Near(Centre(), Color(1, 0, 1))) << "drawn before it is spoilt";
    c.spoil(g);
    // Steps the world again, so that a change which takes effect during a frame has done so before
    // the second picture.
    w.StepFrames(1);
    ASSERT_TRUE(target().Render(w));
    EXPECT_TRUE(Near(Centre(), kGrey));
  }
}

TEST_F(Scene3d, RunTimeMeshesAreRedrawnWhenEdited) {
  MakeCameraOnGrey();
  GameObject* g = world.CreateGameObject("Tri");
  auto* filter = g->AddComponent<MeshFilter>();
  g->AddComponent<MeshRenderer>()->set_sharedMaterial(Unlit(Color::White()));
  // No mesh was assigned, yet the filter hands one out to edit. The later edits go through this
  // pointer and the mesh is not set on the filter again, so the renderer has to notice them by
  // itself.
  Mesh* mesh = filter->mesh();
  // Clockwise as seen from the camera (looking along +z): a front face.
  ASSERT_TRUE(mesh->set_vertices({{-3, -3, 0}, {0, 3, 0}, {3, -3, 0}}));
  ASSERT_TRUE(mesh->set_triangles({0, 1, 2}));
  // One colour for each vertex, all three equal, so interpolation gives the same colour at the
  // centre. The white material leaves it unchanged.
  ASSERT_TRUE(mesh->set_colors({Color(0, 0, 1), Color(0, 0, 1), Color(0, 0, 1)}));
  Render();
  EXPECT_TRUE(Near(Centre(), Color(0, 0, 1))) << "vertex colours tint the material";
  ASSERT_TRUE(mesh->set_colors({Color(1, 0.5f, 0), Color(1, 0.5f, 0), Color(1, 0.5f, 0)}));
  Render();
  EXPECT_TRUE(Near(Centre(), Color(1, 0.5f, 0)));
  // Still clockwise, so the triangle remains a front face: it leaves the centre because it moved,
  // not because it was culled.
  ASSERT_TRUE(mesh->set_vertices({{5, 5, 0}, {6, 7, 0}, {7, 5, 0}}));
  Render();
  EXPECT_TRUE(Near(Centre(), kGrey)) << "the moved triangle left the centre";
}

TEST_F(Scene3d, MaterialTexturesAreSampled) {
  MakeCameraOnGrey();
  auto tex = Texture2D::Create(2, 2);
  // One colour over the whole texture makes the result independent of filtering and texture
  // coordinates.
  tex->Fill(Color(0.2f, 0.9f, 0.4f));
  auto m = Unlit(Color::White());
  m->texture = tex;
  MakePrimitive(PrimitiveType::Quad, {0, 0, 0}, {4, 4, 1}, m);
  Render();
  EXPECT_TRUE(Near(Centre(), Color(0.2f, 0.9f, 0.4f)));
  tex->Fill(Color(1, 0, 0));  // edits through the texture's methods are picked up
  Render();
  EXPECT_TRUE(Near(Centre(), Color(1, 0, 0)));
}

TEST_F(Scene3d, APortraitScreenIsLetterboxedInALandscapeTarget) {
  auto wide = engine::app::OffscreenTarget::Create(300, 200);
  ASSERT_NE(wide, nullptr);
  Screen::SetSize(1242, 2688);
  MakeCamera()->clearFlags = CameraClearFlags::SolidColor;
  Camera::mainIn(world)->backgroundColor = Color(1, 0, 0);
  world.StepFrames(1);
  // The scale is the smaller of 300 / 1242 and 200 / 2688, here the height's 0.074, so the picture
  // fills the height and the bars fall left and right.
  ASSERT_TRUE(wide->Render(world));
  EXPECT_TRUE(Near(wide->PixelAt(150, 100), Color(1, 0, 0)));
  // The 1242 x 2688 screen is 92 pixels wide at this height: bars beyond x 104 .. 196.
  EXPECT_TRUE(Near(wide->PixelAt(100, 100), Color::Black(), 0));
  EXPECT_TRUE(Near(wide->PixelAt(200, 100), Color::Black(), 0));
  // Just inside the left edge and in the last row: the picture spans the full height, with no bar
  // there.
  EXPECT_TRUE(Near(wide->PixelAt(106, 199), Color(1, 0, 0)));
}

}  // namespace
