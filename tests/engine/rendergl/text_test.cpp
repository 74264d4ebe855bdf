// Text without a GL context: decoding, markup, fonts and layout, and the geometry of image
// fills.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/app/gl/FontLibrary.h"
#include "engine/app/gl/ImageGeometry.h"
#include "engine/app/gl/TextLayout.h"
#include "engine/app/gl/TextMarkup.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace {

using namespace engine;
using namespace engine::app::gl;

// Checks the steps from a string to placed glyphs on the CPU, then the triangles of image fills.
// Bytes are decoded to code points, markup gives each character its style, FontLibrary supplies
// glyphs and metrics, and LayoutText turns them into lines, quads, bounds and a caret, which
// FitFontSize builds on to choose a size. The Fonts tests each get a new FontLibrary and a cleared
// log, since several count messages, missing characters or loaded fallbacks. Expected widths are
// mostly measured by laying out a reference text without wrapping, not written down as numbers.
TEST(TextMarkup, DecodesUtf8AndReplacesMalformedBytes) {
  // Sequences of one, two, three and four bytes. For example C3 A9 carries the bits 00011 and
  // 101001, which join to 0xE9.
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE6\x9D\xBE\xF0\x9F\x98\x80"), (std::vector<uint32_t>{'A', 0xE9, 0x677E, 0x1F600}));
  EXPECT_EQ(DecodeUtf8("a\x80z"), (std::vector<uint32_t>{'a', 0xFFFD, 'z'})) << "stray continuation byte";
  // Each byte of the broken sequence gives its own U+FFFD, so two bytes give two replacements, not
  // one.
  EXPECT_EQ(DecodeUtf8("\xE6\x9D"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})) << "truncated sequence";
  // Decoded naively these two bytes give 0x2F, a slash. UTF-8 allows only the shortest form, so
  // both are replaced.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})) << "overlong form";
}

// The text of the characters of `chars` whose style matches.
std::string Plain(const std::vector<StyledChar>& chars) {
  std::string s;
  // Narrows each code point to one char, so the result is faithful only for ASCII, which is what
  // the markup tests use. Styles are ignored.
  for (const StyledChar& c : chars) s += static_cast<char>(c.codepoint);
  return s;
}

TEST(TextMarkup, RichTextTags) {
  struct Case {
    const char* name;
    const char* text;
    bool rich;
    const char* plain;
  };
  // Whatever is not a valid tag has to come back character for character, so that ordinary text
  // with angle brackets loses nothing. In the bad colour row the opening tag is refused, so its
  // closing tag has nothing to close and stays as text too.
  const Case cases[] = {
      {"plain text", "Anna", true, "Anna"},
      {"tags are removed", "<b>An</b><color=#ff0000>na</color>", true, "Anna"},
      {"rich text off keeps them", "<b>An</b>", false, "<b>An</b>"},
      {"a closing tag without its opening is text", "An</b>na", true, "An</b>na"},
      {"an unknown tag is text", "<blink>x", true, "<blink>x"},
      {"a bad colour is text", "<color=#12>x</color>", true, "<color=#12>x</color>"},
      {"an unclosed angle bracket is text", "a < b", true, "a < b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Plain(ParseMarkup(c.text, c.rich, false)), c.plain);
  }
}

TEST(TextMarkup, StylesNestAndEnd) {
  // The plain text is "abcdef", so the indices 0 to 5 below stand for a to f. The d is inside all
  // three tags, and e comes after size and colour have closed but while bold is still open.
  auto chars = ParseMarkup("a<b>b<color=red>c<size=80>d</size></color>e</b>f", true, false);
  ASSERT_EQ(Plain(chars), "abcdef");
  EXPECT_FALSE(chars[0].bold);
  EXPECT_TRUE(chars[1].bold);
  EXPECT_FALSE(chars[1].hasColor);
  EXPECT_TRUE(chars[2].hasColor);
  EXPECT_EQ(chars[2].color, Color(1, 0, 0, 1));
  EXPECT_EQ(chars[3].size, 80.0f);
  // Size 0 marks a character with no size tag in force; closing the tag brings it back.
  EXPECT_EQ(chars[4].size, 0.0f);
  EXPECT_FALSE(chars[4].hasColor);
  EXPECT_TRUE(chars[4].bold);
  EXPECT_FALSE(chars[5].bold);
  // Eight digits include alpha: hex 80 is 128, so 128 / 255, about 0.5. The last argument is the
  // text's own bold, which holds without a tag.
  auto alpha = ParseMarkup("<color=#00ff0080>x</color>", true, true);
  ASSERT_EQ(alpha.size(), 1u);
  EXPECT_NEAR(alpha[0].color.a, 128 / 255.0f, 1e-4f);
  EXPECT_TRUE(alpha[0].bold) << "the text's own bold is the base style";
}

// Gives each test its own FontLibrary, so caches, missing counts and loaded fallbacks start fresh.
// Without the regular DejaVu face the test is skipped, since the expected metrics would mean
// nothing for placeholder boxes.
class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the library is built, because its constructor can log an error itself and
    // the tests count messages.
    Log::Clear();
    fonts = std::make_unique<FontLibrary>();
    if (!fonts->hasRegularFace()) GTEST_SKIP() << "DejaVu fonts are not installed in " << FontLibrary::DefaultFontDir();
  }
  // Lays out `text` with the fixture's fonts. A rectangle of width 0 turns wrapping off, which the
  // tests use to measure a single line.
  TextLayoutResult Lay(const std::string& text, Rect rect, TextAnchor anchor = TextAnchor::UpperLeft, float size = 20) {
    TextStyle style;
    style.fontSize = size;
    style.alignment = anchor;
    return LayoutText(*fonts, text, rect, style);
  }
  std::unique_ptr<FontLibrary> fonts;
};

TEST_F(Fonts, GlyphsHaveShapesAndMetrics) {
  GlyphInfo a = fonts->Glyph('A', FontStyle::Regular);
  GlyphInfo bold = fonts->Glyph('A', FontStyle::Bold);
  GlyphInfo space = fonts->Glyph(' ', FontStyle::Regular);
  EXPECT_TRUE(a.hasImage);
  EXPECT_FALSE(a.box);
  // Advances are in ems, not pixels: 0.5 is half the font size, and a full-width character has
  // about 1.
  EXPECT_GT(a.advance, 0.5f);
  EXPECT_GT(bold.advance, a.advance) << "the bold face is wider";
  EXPECT_FALSE(space.hasImage);
  EXPECT_GT(space.advance, 0.2f);
  // The descent is subtracted, so it counts as negative below the baseline. The small term allows
  // for rounding when the line has no extra gap.
  EXPECT_GT(fonts->lineHeight(), fonts->ascent() - fonts->descent() - 1e-4f);
}

TEST_F(Fonts, MissingCharactersAreBoxesAndLoggedOnce) {
  // Private-use characters: no font has them.
  GlyphInfo g = fonts->Glyph(0xE000, FontStyle::Regular);
  EXPECT_TRUE(g.box);
  EXPECT_TRUE(g.hasImage);
  fonts->Glyph(0xE001, FontStyle::Bold);
  fonts->Glyph(0xE000, FontStyle::Regular);  // cached: not counted again
  // Two different characters are missing, but only the first is logged: the count goes to 2 while
  // the log keeps one message, naming U+E000.
  EXPECT_EQ(fonts->missingCount(), 2);
  EXPECT_EQ(Log::Count("no font has character"), 1);
  EXPECT_TRUE(Log::Contains("U+E000"));
}

TEST_F(Fonts, TheSystemFolderDrawsCjkFromItsFallbackReadWhenFirstNeeded) {
  if (FontLibrary::DefaultFontDir() != FontLibrary::kSystemFontDir) GTEST_SKIP() << "DEADLINE_FONT_DIR is set";
  // One fallback is known from the start but not yet read. The loaded count below has to stay 0
  // until a character needs it.
  ASSERT_EQ(fonts->lazyFallbackCount(), 1);
  EXPECT_FALSE(fonts->Glyph('A', FontStyle::Regular).box);
  EXPECT_FALSE(fonts->Glyph(0x0416, FontStyle::Bold).box);
  EXPECT_EQ(fonts->lazyFallbacksLoaded(), 0) << "Latin and Cyrillic text read no CJK font";

  // This one call must both load the fallback and return the real glyph, without handing out a box
  // first.
  GlyphInfo pine = fonts->Glyph(0x677E, FontStyle::Regular);  // a Chinese character
  ASSERT_EQ(fonts->lazyFallbacksLoaded(), 1) << "the CJK font (" << FontLibrary::kSystemCjkFont << ") is installed";
  EXPECT_FALSE(pine.box) << "drawn in the same layout, no box meanwhile";
  EXPECT_TRUE(pine.hasImage);
  // Faces below 2 are the library's own regular and bold ones, as the Latin check below confirms;
  // fallbacks come after them.
  EXPECT_GE(pine.face, 2) << "from the fallback";
  EXPECT_NEAR(pine.advance, 1.0f, 0.05f) << "a full-width character";
  GlyphInfo boldPine = fonts->Glyph(0x677E, FontStyle::Bold);
  EXPECT_FALSE(boldPine.box);
  EXPECT_EQ(boldPine.face, pine.face) << "bold CJK text uses the regular fallback";
  GlyphInfo kana = fonts->Glyph(0x3042, FontStyle::Regular);  // Japanese hiragana
  EXPECT_FALSE(kana.box);
  EXPECT_EQ(kana.face, pine.face);
  EXPECT_FALSE(fonts->Glyph('A', FontStyle::Regular).box) << "Latin still drawn by DejaVu";
  EXPECT_LT(fonts->Glyph('A', FontStyle::Regular).face, 2);

  EXPECT_TRUE(fonts->Glyph(0xE000, FontStyle::Regular).box) << "a character neither has";
  EXPECT_EQ(fonts->lazyFallbacksLoaded(), 1);
  // Only U+E000 counts as missing. The Chinese and Japanese characters must not have been counted
  // while their font was still unread.
  EXPECT_EQ(fonts->missingCount(), 1);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "fallback font"), 0);
}

TEST(FontsCoverage, WhatTheSystemFontsCanDraw) {
  if (FontLibrary::DefaultFontDir() != FontLibrary::kSystemFontDir) GTEST_SKIP() << "DEADLINE_FONT_DIR is set";
  FontLibrary fonts;
  struct Case {
    uint32_t codepoint;
    bool drawn;
    const char* what;
  };
  const Case cases[] = {
      {'A', true, "Latin"},
      {0xE9, true, "Latin-1"},
      {0x0416, true, "Cyrillic"},
      {0x677E, true, "Chinese"},
      {0x30A2, true, "katakana"},
      {0x3002, true, "CJK punctuation"},
      {'\n', true, "a newline needs no font"},
      {0xE000, false, "private use"},
      {0x10480, false, "Osmanya"},
  };
  // The newline counts as drawable because layout handles it as a line break, so no font has to
  // contain it.
  for (const Case& c : cases) EXPECT_EQ(fonts.CanDraw(c.codepoint), c.drawn) << c.what;
  // Two rows above are not drawable, yet the count stays 0: unlike Glyph(), CanDraw() does not
  // record a missing character.
  EXPECT_EQ(fonts.missingCount(), 0) << "asking draws nothing";
}

TEST(FontsMissing, AMissingFolderGivesBoxesAndOneError) {
  Log::Clear();
  FontLibrary fonts(std::string(DEADLINE_TEST_BINARY_DIR) + "/no-fonts-here");
  EXPECT_FALSE(fonts.hasRegularFace());
  EXPECT_EQ(Log::Count(LogLevel::Error, "regular font unavailable"), 1);
  // With no face at all, a glyph request still returns a drawable box, so layout needs no special
  // case for missing fonts.
  GlyphInfo g = fonts.Glyph('A', FontStyle::Bold);
  EXPECT_TRUE(g.box);
  EXPECT_TRUE(g.hasImage);
  EXPECT_GT(fonts.lineHeight(), 0.0f) << "layout still has metrics";
}

TEST_F(Fonts, LinesBreakAtNewlinesAndBetweenWords) {
  struct Case {
    const char* name;
    const char* text;
    float width;
    int lines;
    bool inkInside;  // every glyph within the width
  };
  // Widths are pixels at size 20. A word is not split, so DEADLINE overflows 60 and its rows have
  // inkInside false. In the row with three words it gets a line of its own, giving Al, DEADLINE
  // and Bo.
  const Case cases[] = {
      {"one line fits", "Anna Lee", 400, 1, true},
      {"a newline", "Anna\nLee", 400, 2, true},
      {"too narrow for two words", "Anna Lee", 60, 2, true},
      {"no width never wraps", "Anna Lee Anna Lee", 0, 1, false},
      {"a word wider than the line stays whole", "DEADLINE", 60, 1, false},
      {"a wide word after a short one moves down whole", "Al DEADLINE Bo", 60, 3, false},
      {"an empty text is one empty line", "", 100, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayoutResult r = Lay(c.text, Rect(0, 0, c.width, 100));
    EXPECT_EQ(r.lines, c.lines);
    if (c.inkInside) {
      // Glyph quads carry a margin of the distance field around the ink.
      const float margin = 20.0f * FontFace::kSdfPadding / FontFace::kSdfEm;
      // The 20 in the margin is the default size of Lay() and has to change with it. One more
      // pixel is allowed for rounding.
      for (const GlyphQuad& q : r.quads) EXPECT_LE(q.x1 - margin, c.width + 1.0f) << "ink stays inside the width";
    }
  }
}

TEST_F(Fonts, TheBoundsOfWrappedLinesEndAtTheirInkNotAtTheSpaceTheyBrokeAt) {
  // The block is as wide as its widest line laid out alone: the space a line broke at does not
  // count, the trailing spaces of the last line do (the caret of an input field goes after them).
  struct Case {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"two words", "Anna Lee", 60, {"Anna", "Lee"}},
      {"two spaces at the break", "Anna  Lee", 60, {"Anna", "Lee"}},
      {"the last line keeps its trailing space", "Lee Anna ", 60, {"Lee", "Anna "}},
      {"a newline keeps the spaces before it", "Anna \nLee", 400, {"Anna ", "Lee"}},
  };
  // Left, centred and right: the width of the block must not depend on where the lines are placed.
  const TextAnchor anchors[] = {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float widest = 0;
    // Width 0 lays each expected line out unwrapped. For "Lee Anna " the widest is "Anna " with
    // its trailing space.
    for (const std::string& line : c.lines) widest = std::max(widest, Lay(line, Rect(0, 0, 0, 100)).bounds.width);
    for (TextAnchor anchor : anchors) {
      TextLayoutResult r = Lay(c.text, Rect(0, 0, c.width, 100), anchor);
      ASSERT_EQ(r.lines, static_cast<int>(c.lines.size()));
      EXPECT_NEAR(r.bounds.width, widest, 1e-3f) << "anchor " << static_cast<int>(anchor);
    }
  }
  // Best fit then takes the size whose ink fills the width: a wrapped text exactly as wide as
  // its wider line keeps its size.
  TextStyle style;
  style.fontSize = 20;
  style.alignment = TextAnchor::UpperLeft;
  const float anna = Lay("Anna", Rect(0, 0, 0, 100)).bounds.width;
  // The rectangle is exactly as wide as "Anna" at size 20. If the space at the break counted, the
  // first line would be too wide and the size would drop towards the minimum of 10.
  EXPECT_EQ(FitFontSize(*fonts, "Anna Lee", Rect(0, 0, anna, 100), style, 10), 20.0f);
}

TEST_F(Fonts, ChineseAndJapaneseBreakBetweenCharactersButNeverBeforeClosingPunctuation) {
  // Widths in characters: the CJK characters here all advance by one em.
  const float em = Lay("\u8bbe", Rect(0, 0, 0, 100)).bounds.width;
  // An em of 0 would make each rectangle below 0 wide, which turns wrapping off.
  ASSERT_GT(em, 0.0f);
  struct Case {
    const char* name;
    const char* text;
    float chars;  // the rectangle's width in characters
    std::vector<std::string> lines;
  };
  // A width of 2.5 holds two characters but not three. In the second row, filling the first line
  // with two would start the next with the full stop, so the character before it moves down as
  // well: one, two and one. The long-vowel mark is kept off a line start in the same way. The last
  // row has no space, so the break comes from the change of script.
  const Case cases[] = {
      {"two per line", "\u4f60\u7684\u6570\u636e\u7531", 2.5f, {"\u4f60\u7684", "\u6570\u636e", "\u7531"}},
      {"the full stop stays with the character before it",
       "\u8bbe\u7f6e\u3002\u8bbe",
       2.5f,
       {"\u8bbe", "\u7f6e\u3002", "\u8bbe"}},
      {"kana and the long-vowel mark", "\u30d7\u30ec\u30fc\u30e4", 2.5f, {"\u30d7", "\u30ec\u30fc", "\u30e4"}},
      {"Latin next to Chinese breaks at the boundary", "ab\u4f60", 1.5f, {"ab", "\u4f60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayoutResult r = Lay(c.text, Rect(0, 0, c.chars * em, 100));
    ASSERT_EQ(r.lines, static_cast<int>(c.lines.size()));
    // Each line laid out alone is as wide as the line it became.
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_LE(Lay(c.lines[i], Rect(0, 0, 0, 100)).bounds.width, c.chars * em);
  }
}

TEST_F(Fonts, BestFitTakesTheLargestWholeSizeThatFitsDownToTheMinimum) {
  auto fit = [&](const std::string& text, Rect rect, float size, float minSize) {
    TextStyle style;
    style.fontSize = size;
    style.alignment = TextAnchor::MiddleCenter;
    return FitFontSize(*fonts, text, rect, style, minSize);
  };
  // Lays the text out at `size` and tests both dimensions, because a smaller width can also mean
  // more lines and thus more height. The 0.01 absorbs rounding.
  auto fits = [&](const std::string& text, Rect rect, float size) {
    Rect b = Lay(text, rect, TextAnchor::MiddleCenter, size).bounds;
    return b.width <= rect.width + 0.01f && b.height <= rect.height + 0.01f;
  };
  const Rect button(0, 0, 300, 60);
  struct Case {
    const char* name;
    const char* text;
    float size, minSize;
    const char* expect;  // "size": unchanged, "min": the minimum, "fit": the largest size that fits
  };
  // Shrinking needs a minimum above 0 and not above the size itself; otherwise the size comes back
  // unchanged. If even the minimum is too large for the button, the minimum is returned and the
  // text overflows.
  const Case cases[] = {
      {"a text that fits keeps its size", "Go", 40, 10, "size"},
      {"no minimum never shrinks", "Ueberspringen und weiter", 40, 0, "size"},
      {"a minimum above the size never shrinks", "Ueberspringen und weiter", 40, 50, "size"},
      {"a long text shrinks to the largest size that fits", "Ueberspringen und weiter", 40, 8, "fit"},
      {"nothing fits: the minimum", "Ueberspringen und weiter und noch weiter und weiter", 40, 30, "min"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float got = fit(c.text, button, c.size, c.minSize);
    // A std::string, so that == below compares the characters and not the pointers.
    const std::string expect = c.expect;
    if (expect == "size") {
      EXPECT_EQ(got, c.size);
    } else if (expect == "min") {
      EXPECT_EQ(got, c.minSize);
    } else {
      EXPECT_LT(got, c.size);
      EXPECT_EQ(got, std::floor(got)) << "a whole size";
      EXPECT_TRUE(fits(c.text, button, got));
      // The chosen size fits and the next whole size does not, which shows that the search stopped
      // at the boundary and not merely somewhere below it.
      EXPECT_FALSE(fits(c.text, button, got + 1));
    }
  }
}

TEST_F(Fonts, AlignmentPlacesTheInk) {
  // The origin is not zero and the sides differ, so a layout that ignores the position or swaps
  // the axes is noticed.
  const Rect rect(100, 200, 300, 100);
  // Measures the glyph quads themselves and not the reported bounds, so the check is independent
  // of them.
  auto inkBounds = [](const TextLayoutResult& r) {
    // Starts at infinity so that the first quad replaces it. With no quads the values stay
    // infinite and the comparisons below fail.
    Rect b(INFINITY, INFINITY, 0, 0);
    float x1 = -INFINITY, y1 = -INFINITY;
    for (const GlyphQuad& q : r.quads) {
      b.x = std::min(b.x, q.x0);
      b.y = std::min(b.y, q.y0);
      x1 = std::max(x1, q.x1);
      y1 = std::max(y1, q.y1);
    }
    b.width = x1 - b.x;
    b.height = y1 - b.y;
    return b;
  };
  Rect left = inkBounds(Lay("Mia", rect, TextAnchor::UpperLeft));
  Rect centre = inkBounds(Lay("Mia", rect, TextAnchor::MiddleCenter));
  Rect right = inkBounds(Lay("Mia", rect, TextAnchor::LowerRight));
  EXPECT_NEAR(left.x, rect.x, 4.0f);
  // The y axis points up, so the upper anchor puts the text against yMax, here 300, and the lower
  // one against y, here 200.
  EXPECT_NEAR(left.yMax(), rect.yMax(), 8.0f);
  EXPECT_NEAR(centre.center().x, rect.center().x, 2.0f);
  // Looser than across, because the line is centred by its height, and the ink of capitals does
  // not sit in the middle of that. The quads' own margin adds to the difference.
  EXPECT_NEAR(centre.center().y, rect.center().y, 6.0f);
  EXPECT_NEAR(right.xMax(), rect.xMax(), 4.0f);
  EXPECT_NEAR(right.y, rect.y, 8.0f);
}

TEST_F(Fonts, SizesScaleTheTextAndTheCaretFollowsIt) {
  TextLayoutResult small = Lay("Bo", Rect(0, 0, 500, 100), TextAnchor::UpperLeft, 20);
  TextLayoutResult big = Lay("Bo", Rect(0, 0, 500, 100), TextAnchor::UpperLeft, 40);
  // Also guards the use of quads[1] below.
  ASSERT_EQ(small.quads.size(), 2u);
  // From the left of the first glyph to the right of the last, so advances and glyph sizes both
  // have to double.
  EXPECT_NEAR(big.quads[1].x1 - big.quads[0].x0, 2 * (small.quads[1].x1 - small.quads[0].x0), 0.5f);
  EXPECT_GT(small.caretBottom.x, small.quads[1].x0 + 8.0f) << "after the last character";
  EXPECT_NEAR(big.caretHeight, 2 * small.caretHeight, 1e-3f);
  EXPECT_TRUE(Lay("Bo", Rect(0, 0, 500, 100), TextAnchor::UpperLeft, 0).quads.empty()) << "size 0 draws nothing";
}

TEST(ImageGeometry, FillsCoverTheirShareOfTheRectangle) {
  struct Case {
    const char* name;
    ImageType type;
    FillMethod method;
    float amount;
    float share;
  };
  // The share is of a square of 100 by 100. An eighth of a turn from the middle of an edge sweeps
  // a triangle with two sides of 50, an area of 1250 out of 10000. The first row has an amount of
  // 0.2 that Simple must ignore.
  const Case cases[] = {
      {"simple ignores the fill", ImageType::Simple, FillMethod::Horizontal, 0.2f, 1.0f},
      {"horizontal 0.3", ImageType::Filled, FillMethod::Horizontal, 0.3f, 0.3f},
      {"vertical 0.7", ImageType::Filled, FillMethod::Vertical, 0.7f, 0.7f},
      {"radial a quarter", ImageType::Filled, FillMethod::Radial360, 0.25f, 0.25f},
      {"radial a half", ImageType::Filled, FillMethod::Radial360, 0.5f, 0.5f},
      // By angle: on a square, an eighth reaches the corner (an eighth of the area too).
      {"radial an eighth", ImageType::Filled, FillMethod::Radial360, 0.125f, 0.125f},
      {"radial seven eighths", ImageType::Filled, FillMethod::Radial360, 0.875f, 0.875f},
      {"radial nothing", ImageType::Filled, FillMethod::Radial360, 0.0f, 0.0f},
      {"not a number counts as full", ImageType::Filled, FillMethod::Radial360, NAN, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector2> pos, uv;
    ImageTriangles(Rect(0, 0, 100, 100), Rect(0, 0, 1, 1), ImageFill{c.type, c.method, 0, true, c.amount}, pos, uv);
    EXPECT_NEAR(TrianglesArea(pos), c.share * 10000.0f, 1.0f);
    // The loop below indexes both lists, so a difference in length must stop the test.
    ASSERT_EQ(pos.size(), uv.size());
    for (size_t i = 0; i < pos.size(); ++i) {
      EXPECT_NEAR(uv[i].x, pos[i].x / 100, 1e-5f) << "texture coordinates follow the position";
      EXPECT_NEAR(uv[i].y, pos[i].y / 100, 1e-5f);
    }
  }
}

TEST(ImageGeometry, ARadialQuarterFromTheBottomClockwiseIsTheLowerLeftQuadrant) {
  std::vector<Vector2> pos, uv;
  // The sides differ, so the quadrant's limits are 100 across and 50 up. Clockwise from the bottom
  // goes to the left, as from six to nine on a clock.
  ImageTriangles(Rect(0, 0, 200, 100), Rect(0, 0, 1, 1),
                 ImageFill{ImageType::Filled, FillMethod::Radial360, 0, true, 0.25f}, pos, uv);
  // An empty result would pass the loop below without checking anything.
  ASSERT_FALSE(pos.empty());
  for (Vector2 p : pos) {
    EXPECT_LE(p.x, 100.0f + 1e-3f);
    EXPECT_LE(p.y, 50.0f + 1e-3f);
  }
  std::vector<Vector2> none;
  // A full Simple fill, so only the width of 0 can be the reason for getting no triangles.
  ImageTriangles(Rect(0, 0, 0, 100), Rect(0, 0, 1, 1), ImageFill{ImageType::Simple, FillMethod::Horizontal, 0, true, 1},
                 none, uv);
  EXPECT_TRUE(none.empty()) << "a rectangle of no area has no triangles";
}

}  // namespace
