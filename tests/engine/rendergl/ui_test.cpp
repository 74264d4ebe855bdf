// The user interface on screen: overlay and world-space canvases, images, fills, text, caret.
#include "GlTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace gltest;

// Clear colour in the tests that count pixels. Mid grey counts as neither dark nor white, so
// IsDark and white counts pick up only what the UI drew, and a half-transparent white or red blend
// still differs from it.
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Fixture that puts a solid grey camera into the shared world and offers builders for canvases and
// elements in pixel coordinates. The builders must stay public: the cases in
// TintsGroupsSpritesAndRawImages call them through a Ui&, and a derived test class may not reach
// protected members through a reference to its base.
class Ui : public GlTest {
 public:
  void SetUp() override {
    GlTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked here
    // before the camera is built.
    if (IsSkipped()) return;
    Camera* cam = MakeCamera();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kGrey;
  }
  // An overlay canvas whose reference units are the target's pixels.
  Canvas* Overlay(int sortingOrder = 0) {
    // Created without a parent, so each canvas is a root of its own. renderMode is left at its
    // default; only the world-space tests set it.
    RectTransform* rt = RectTransform::CreateObject(world, "Canvas");
    Canvas* c = rt->gameObject()->AddComponent<Canvas>();
    c->referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    c->sortingOrder = sortingOrder;
    return c;
  }
  // An element with its centre at `centre` (pixels from the bottom-left) and `size`.
  RectTransform* Element(GameObject* parent, Vector2 centre, Vector2 size, const char* name = "Element") {
    RectTransform* rt = RectTransform::CreateObject(world, name, parent);
    // With both anchors on the parent's bottom-left corner, sizeDelta is the size itself and
    // anchoredPosition is measured from that corner. Stretched anchors would give both values
    // another meaning.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(centre);
    return rt;
  }
  Image* MakeImage(GameObject* parent, Vector2 centre, Vector2 size, Color color) {
    Image* img = Element(parent, centre, size, "Image")->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
  }
  Text* MakeText(GameObject* parent, Vector2 centre, Vector2 size, const std::string& s, TextAnchor a) {
    Text* t = Element(parent, centre, size, "Text")->gameObject()->AddComponent<Text>();
    t->text = s;
    t->alignment = a;
    t->fontSize = 24;
    t->bold = true;
    return t;
  }
  int CountColour(int x0, int y0, int x1, int y1, Color c) {
    // The region is half open: x0 and y0 are counted, x1 and y1 are not, so a solid box from 30 to
    // 90 is 60 pixels wide. The cast turns Near's result into the plain bool a predicate returns.
    return Count(x0, y0, x1, y1, [&](Rgba p) { return static_cast<bool>(Near(p, c)); });
  }
};

TEST_F(Ui, AScreenButtonCoversItsRectangleInItsImageColour) {
  Canvas* canvas = Overlay();
  // Centre (60, 130) and size 60 x 40 give x 30..90 and y 110..150, the box counted below.
  RectTransform* rt = Element(canvas->gameObject(), {60, 130}, {60, 40}, "Button");
  rt->gameObject()->AddComponent<Image>()->color = Color(0.1f, 0.8f, 0.3f);
  rt->gameObject()->AddComponent<Button>();
  Render();
  // The first count shows the rectangle is completely filled; the same number over the whole
  // target shows that not one pixel of the colour spills out.
  EXPECT_EQ(CountColour(30, 110, 90, 150, Color(0.1f, 0.8f, 0.3f)), 60 * 40);
  EXPECT_EQ(CountColour(0, 0, kWidth, kHeight, Color(0.1f, 0.8f, 0.3f)), 60 * 40) << "nothing outside it";
}

TEST_F(Ui, FilledImagesCoverTheirFill) {
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    // Which half of the 80 x 80 square should be filled.
    enum Half { Left, Right, Bottom, Top } half;
  };
  // The meaning of origin depends on the method: 1 is the right edge for Horizontal and Radial360
  // but the top edge for Vertical. A radial fill of one half sweeps 180 degrees from its origin,
  // so starting at the bottom and going clockwise it passes through the left side and ends at the
  // top, filling the left half.
  const Case cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, Case::Left},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, Case::Right},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, Case::Bottom},
      {"vertical from the top", FillMethod::Vertical, 1, true, Case::Top},
      {"radial from the bottom, clockwise", FillMethod::Radial360, 0, true, Case::Left},
      {"radial from the bottom, anticlockwise", FillMethod::Radial360, 0, false, Case::Right},
      {"radial from the right, clockwise", FillMethod::Radial360, 1, true, Case::Bottom},
      {"radial from the top, clockwise", FillMethod::Radial360, 2, true, Case::Right},
  };
  const Color red(0.9f, 0.1f, 0.1f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a world of its own, so no earlier square can be counted. The fixture's
    // helpers build into the shared world, which is why camera, canvas and element are set up by
    // hand here.
    World w;
    Screen::SetSize(kWidth, kHeight);
    auto* cam = w.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kGrey;
    RectTransform* crt = RectTransform::CreateObject(w, "Canvas");
    crt->gameObject()->AddComponent<Canvas>()->referenceResolution = {kWidth * 1.0f, kHeight * 1.0f};
    RectTransform* rt = RectTransform::CreateObject(w, "Fill", crt->gameObject());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_sizeDelta({80, 80});
    rt->set_anchoredPosition({60, 130});
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = red;
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->set_fillAmount(0.5f);
    w.StepFrames(1);
    // Draws the local world into the fixture's target, the one CountColour reads. A failed
    // assertion here leaves the whole test, not just this case.
    ASSERT_TRUE(target().Render(w));
    // The square spans x 20..100, y 90..170; count inside each half, one pixel in from the cut.
    int left = CountColour(20, 90, 59, 170, red), right = CountColour(61, 90, 100, 170, red);
    int bottom = CountColour(20, 90, 100, 129, red), top = CountColour(20, 131, 100, 170, red);
    // The cut lies at 60, and the counts cover columns 20..58 and 61..99, which is 39 columns of
    // 80 pixels, or 3120. Rows are treated the same way around 130.
    const int half = 39 * 80;
    // The filled half may miss two pixels, which leaves room for rounding along a radial edge. The
    // opposite half gets no allowance and must be empty.
    switch (c.half) {
      case Case::Left:
        EXPECT_GE(left, half - 2);
        EXPECT_EQ(right, 0);
        break;
      case Case::Right:
        EXPECT_GE(right, half - 2);
        EXPECT_EQ(left, 0);
        break;
      case Case::Bottom:
        EXPECT_GE(bottom, half - 2);
        EXPECT_EQ(top, 0);
        break;
      case Case::Top:
        EXPECT_GE(top, half - 2);
        EXPECT_EQ(bottom, 0);
        break;
    }
  }
}

TEST_F(Ui, AWorldSpaceLabelShowsDarkTextOnItsWhitePanel) {
  // A 2 x 0.6 unit label at the origin, seen from 5 units away.
  Camera* cam = Camera::mainIn(world);
  cam->transform()->set_position({0, 0, -5});
  RectTransform* label = RectTransform::CreateObject(world, "Label");
  Canvas* canvas = label->gameObject()->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  label->set_sizeDelta({200, 60});
  // The canvas is laid out in 200 x 60 units, and the scale of 0.01 brings it down to 2 x 0.6
  // world units. The font size of 40 is in the unscaled units too.
  label->set_localScale({0.01f, 0.01f, 0.01f});
  label->gameObject()->AddComponent<Image>()->color = Color::White();
  RectTransform* trt = RectTransform::CreateObject(world, "Name", label->gameObject());
  // Anchors at opposite corners with a zero sizeDelta make the text rectangle exactly as large as
  // the label and keep it so if the label is resized.
  trt->SetAnchors({0, 0}, {1, 1});
  trt->set_sizeDelta({0, 0});
  Text* text = trt->gameObject()->AddComponent<Text>();
  text->text = "John";
  text->bold = true;
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleCenter;
  Render();
  // Projects the label's opposite corners, half of 2 x 0.6 either side of the origin, so the
  // regions below follow the camera instead of relying on fixed pixel numbers.
  Vector3 lo = cam->WorldToScreenPoint({-1, -0.3f, 0}), hi = cam->WorldToScreenPoint({1, 0.3f, 0});
  // The box is drawn in by two pixels on each side, which keeps edge pixels mixed with the
  // background out of the counts.
  int x0 = static_cast<int>(std::min(lo.x, hi.x)) + 2, x1 = static_cast<int>(std::max(lo.x, hi.x)) - 2;
  int y0 = static_cast<int>(lo.y) + 2, y1 = static_cast<int>(hi.y) - 2;
  int dark = Count(x0, y0, x1, y1, IsDark);
  int white = CountColour(x0, y0, x1, y1, Color::White());
  EXPECT_GT(dark, 40) << "the name's strokes";
  EXPECT_GT(white, dark) << "on a white panel";
  // y0 is already two pixels inside the lower edge, so y0 - 4 ends the region two pixels below the
  // label. The check above the label leaves the same gap with y1 + 4.
  EXPECT_EQ(Count(0, 0, kWidth, y0 - 4, IsDark), 0) << "nothing dark below the label";
  EXPECT_EQ(Count(0, y1 + 4, kWidth, kHeight, IsDark), 0) << "nor above it";

  canvas->set_enabled(false);  // a disabled canvas hides its whole tree
  Render();
  EXPECT_EQ(CountColour(x0, y0, x1, y1, Color::White()), 0);
}

TEST_F(Ui, WorldSpaceCanvasesAreHiddenBehindTheScene) {
  RectTransform* panel = RectTransform::CreateObject(world, "Panel");
  panel->gameObject()->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  // No scale is applied here, so this is 4 x 4 world units, far larger than the 1 x 1 wall that
  // stands in front of it.
  panel->set_sizeDelta({4, 4});
  panel->gameObject()->AddComponent<Image>()->color = Color(1, 1, 0);
  GameObject* wall = MakePrimitive(PrimitiveType::Quad, {0, 0, -2}, {1, 1, 1}, Unlit(Color(0, 0, 1)));
  Render();
  EXPECT_TRUE(Near(Centre(), Color(0, 0, 1)));
  // Twenty pixels right of the centre lies beyond the wall's edge but still on the panel, so the
  // wall hides only what is behind it and not the whole canvas.
  EXPECT_TRUE(Near(At(kWidth / 2 + 20, kHeight / 2), Color(1, 1, 0))) << "the rest of the panel shows";
  // With the wall gone the same pixel turns yellow, which proves that the panel was there all
  // along and had been covered by depth.
  wall->SetActive(false);
  Render();
  EXPECT_TRUE(Near(Centre(), Color(1, 1, 0)));
}

TEST_F(Ui, TextIsPlacedByItsAlignment) {
  struct Case {
    const char* name;
    TextAnchor anchor;
    float expectedX, expectedY;  // where the ink's centre lies in the 100 x 80 box at (10, 90)
  };
  // The box spans x 10..110 and y 90..170, with y growing upwards. Upper left therefore expects
  // the ink near (22, 160) and lower right near (98, 100): 12 in from the side and 10 in from the
  // top or bottom, about half the size of the two letters.
  const Case cases[] = {
      {"upper left", TextAnchor::UpperLeft, 10 + 12, 90 + 80 - 10},
      {"middle centre", TextAnchor::MiddleCenter, 60, 130},
      {"lower right", TextAnchor::LowerRight, 110 - 12, 90 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Screen::SetSize(kWidth, kHeight);
    auto* cam = w.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    // A white background leaves the text as the only thing IsDark can match. The text colour is
    // not set, so the test relies on its default being dark.
    cam->backgroundColor = Color::White();
    RectTransform* crt = RectTransform::CreateObject(w, "Canvas");
    crt->gameObject()->AddComponent<Canvas>()->referenceResolution = {kWidth * 1.0f, kHeight * 1.0f};
    RectTransform* rt = RectTransform::CreateObject(w, "Text", crt->gameObject());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_sizeDelta({100, 80});
    rt->set_anchoredPosition({60, 130});
    Text* t = rt->gameObject()->AddComponent<Text>();
    // The letters are symmetric, so the average position of their dark pixels lies close to the
    // middle of the word.
    t->text = "OO";
    t->fontSize = 16;
    t->alignment = c.anchor;
    w.StepFrames(1);
    ASSERT_TRUE(target().Render(w));
    // Sums of the dark pixels' coordinates; divided by n they give the centre of the ink.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (IsDark(At(x, y))) {
          sx += x;
          sy += y;
          ++n;
        }
    // Guards the divisions below against n being zero, and rejects a few stray pixels as text.
    ASSERT_GT(n, 10);
    EXPECT_NEAR(sx / n, c.expectedX, 4.0);
    EXPECT_NEAR(sy / n, c.expectedY, 4.0);
  }
}

TEST_F(Ui, AFocusedInputFieldShowsItsCaret) {
  Canvas* canvas = Overlay();
  // Covers x 10..110 and y 110..150, the region searched for the caret.
  RectTransform* frt = Element(canvas->gameObject(), {60, 130}, {100, 40}, "Field");
  frt->gameObject()->AddComponent<Image>()->color = Color::White();
  InputField* field = frt->gameObject()->AddComponent<InputField>();
  RectTransform* trt = RectTransform::CreateObject(world, "Text", frt->gameObject());
  trt->SetAnchors({0, 0}, {1, 1});
  trt->set_sizeDelta({0, 0});
  Text* text = trt->gameObject()->AddComponent<Text>();
  text->fontSize = 24;
  text->alignment = TextAnchor::MiddleLeft;
  // The field draws its value through this component, so the text object has to exist before it is
  // assigned. Its text stays empty until SetText.
  field->textComponent = text;
  field->caretColor = Color(1, 0, 0);
  Render();
  EXPECT_EQ(CountColour(10, 110, 110, 150, Color(1, 0, 0)), 0) << "no caret without focus";
  field->ActivateInputField();
  ASSERT_TRUE(field->isFocused());
  Render();
  int caret = CountColour(10, 110, 110, 150, Color(1, 0, 0));
  EXPECT_GT(caret, 20) << "a bar at the start of the empty field";
  // Looks only at the first six columns of the field, where a left-aligned caret must stand while
  // there is no text.
  EXPECT_GT(CountColour(10, 110, 16, 150, Color(1, 0, 0)), 0);
  // Focus is kept while the value changes, and the caret goes to the end of the new text: the
  // first six columns lose it and the rest of the field gains it.
  field->SetText("AB");
  Render();
  EXPECT_EQ(CountColour(10, 110, 16, 150, Color(1, 0, 0)), 0) << "the caret moved after the text";
  EXPECT_GT(CountColour(16, 110, 110, 150, Color(1, 0, 0)), 20);
}

TEST_F(Ui, TintsGroupsSpritesAndRawImages) {
  // A single colour throughout, so the result does not depend on which texel is sampled. Two of
  // the cases share this texture.
  auto tex = Texture2D::Create(4, 4);
  tex->Fill(Color(0.2f, 0.4f, 1.0f));
  struct Case {
    const char* name;
    std::function<void(Ui&, GameObject*)> build;
    Color expected;
  };
  // Each case builds its element over the centre pixel and gives the colour expected there.
  // Half-transparent white over 0.5 grey gives 0.75 in each channel; the sprite's (0.2, 0.4, 1)
  // times the tint (1, 0.5, 1) gives (0.2, 0.2, 1).
  const Case cases[] = {
      {"a canvas group halves the alpha",
       [](Ui& t, GameObject* c) {
         t.MakeImage(c, {60, 130}, {40, 40}, Color(1, 1, 1))->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
       },
       Color::Lerp(kGrey, Color::White(), 0.5f)},
      {"a sprite tinted by its image colour",
       [tex](Ui& t, GameObject* c) {
         Image* img = t.MakeImage(c, {60, 130}, {40, 40}, Color(1, 0.5f, 1));
         img->sprite = Sprite::Create(tex);
       },
       Color(0.2f, 0.2f, 1.0f)},
      {"a raw image shows its texture",
       [tex](Ui& t, GameObject* c) {
         RawImage* raw = t.Element(c, {60, 130}, {40, 40})->gameObject()->AddComponent<RawImage>();
         raw->texture = tex;
       },
       Color(0.2f, 0.4f, 1.0f)},
      {"a raw image without a texture is its colour",
       [](Ui& t, GameObject* c) {
         t.Element(c, {60, 130}, {40, 40})->gameObject()->AddComponent<RawImage>()->color = Color(0, 1, 0);
       },
       Color(0, 1, 0)},
      {"a later sibling draws on top",
       [](Ui& t, GameObject* c) {
         t.MakeImage(c, {60, 130}, {40, 40}, Color(1, 0, 0));
         // Smaller than the red image and at the same centre, so blue shows in the middle only if
         // it is drawn second; the other way round red would cover it entirely.
         t.MakeImage(c, {60, 130}, {20, 20}, Color(0, 0, 1));
       },
       Color(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas* canvas = Overlay();
    c.build(*this, canvas->gameObject());
    Render();
    EXPECT_TRUE(Near(Centre(), c.expected));
    // Takes the canvas away before the next case puts its own element on the same spot with the
    // same sorting order.
    world.Destroy(canvas->gameObject());
  }
}

TEST_F(Ui, AnOutlineRingsItsGraphicInItsColourWhileEnabled) {
  Canvas* canvas = Overlay();
  Image* img = MakeImage(canvas->gameObject(), {60, 130}, {40, 40}, Color::White());
  Outline* outline = img->gameObject()->AddComponent<Outline>();
  outline->effectColor = Color(1, 0, 0, 1);
  // The image covers x 40..80 and y 110..150. Copies shifted by 3 pixels both ways on each axis
  // reach x 37..83 and y 107..153, so the visible ring is 2116 - 1600 = 516 pixels.
  outline->effectDistance = {3, -3};
  Render();
  // the four copies cover a 46 x 46 square; the image covers its middle 40 x 40
  EXPECT_EQ(CountColour(0, 0, kWidth, kHeight, Color(1, 0, 0)), 46 * 46 - 40 * 40);
  EXPECT_EQ(CountColour(0, 0, kWidth, kHeight, Color::White()), 40 * 40);
  // The pixel checked next is chosen because half-transparent copies build up where they overlap.
  // At (38, 108) the image starts further in and the other copies begin at x 43 or y 113, so
  // exactly one layer of red lies over the grey.
  img->color.a = 0.5f;  // with useGraphicAlpha the ring fades with the image
  Render();
  // a corner pixel that only the (-3, -3) copy covers
  EXPECT_TRUE(Near(At(38, 108), Color::Lerp(kGrey, Color(1, 0, 0), 0.5f)));
  outline->set_enabled(false);
  Render();
  EXPECT_EQ(CountColour(0, 0, kWidth, kHeight, Color(1, 0, 0)), 0);
}

TEST_F(Ui, AHigherSortingOrderDrawsOnTop) {
  // Created first on purpose: if creation order decided, the red canvas made after it would cover
  // the green one.
  Canvas* top = Overlay(5);
  MakeImage(top->gameObject(), {60, 130}, {40, 40}, Color(0, 1, 0));
  Canvas* below = Overlay(1);  // later in the hierarchy but lower in order
  MakeImage(below->gameObject(), {60, 130}, {40, 40}, Color(1, 0, 0));
  Render();
  EXPECT_TRUE(Near(Centre(), Color(0, 1, 0)));
}

TEST_F(Ui, ASpriteWithoutPixelsDrawsAPlainRectangleAndSaysSo) {
  Canvas* canvas = Overlay();
  Image* img = MakeImage(canvas->gameObject(), {60, 130}, {40, 40}, Color(1, 0.5f, 0));
  // A texture of 0 x 0 gives the sprite nothing to sample, so the image falls back to its own
  // colour. The path set next is what the log message is searched for.
  auto broken = Sprite::Create(Texture2D::Create(0, 0));
  broken->path = "Sprites/Broken";
  img->sprite = broken;
  Render();
  EXPECT_TRUE(Near(Centre(), Color(1, 0.5f, 0)));
  EXPECT_EQ(Log::Count("Sprites/Broken"), 1);
  Render();
  // The second render meets the same broken sprite and must not log again, or the message would
  // repeat with each frame.
  EXPECT_EQ(Log::Count("Sprites/Broken"), 1) << "said once";
}

TEST_F(Ui, WithoutFontsTextStillShowsAsBoxes) {
  // A separate target, so the missing font folder affects only this renderer and not the fixture's
  // own.
  auto fresh = engine::app::OffscreenTarget::Create(kWidth, kHeight);
  ASSERT_NE(fresh, nullptr);
  fresh->renderer().SetFontDir(std::string(DEADLINE_TEST_BINARY_DIR) + "/no-fonts-here");
  // The message is already there before anything is rendered, so the fonts are looked up within
  // SetFontDir.
  EXPECT_TRUE(Log::Contains("regular font unavailable"));
  Canvas* canvas = Overlay();
  MakeText(canvas->gameObject(), {60, 130}, {100, 60}, "Anna", TextAnchor::MiddleCenter)->color = Color::Black();
  world.StepFrames(1);
  ASSERT_TRUE(fresh->Render(world));
  int dark = 0;
  // Counted by hand because Count and At read the fixture's target, not this one. The region is
  // the text's own 100 x 60 box, x 10..110 and y 100..160.
  for (int y = 100; y < 160; ++y)
    for (int x = 10; x < 110; ++x) dark += IsDark(fresh->PixelAt(x, y)) ? 1 : 0;
  EXPECT_GT(dark, 40);
}

}  // namespace
