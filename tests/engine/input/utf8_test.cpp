/*
 * Checks UTF-8 helpers that count, cut and decode by code point instead of by byte, so that text
 * is not split inside a character, and pins down what they do with malformed bytes.
 */
#include "engine/input/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8, LengthsAndCutsCountCodePoints) {
  // Counting and cutting skip malformed bytes, but PopBack leaves them in place until they are
  // last. The five bytes of the first accented row are 3 code points; its prefix of 2 keeps three
  // bytes, and popping removes two.
  struct Case {
    const char* text;
    size_t length;
    const char* prefix2;
    const char* popped;
    bool valid;
  } cases[] = {
      {"", 0, "", "", true},
      {"John", 4, "Jo", "Joh", true},
      {"\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9t", "\xC3\xA9t", true},                           // é t é
      {"\xE6\x9D\xBE\xE5\xBC\x80", 2, "\xE6\x9D\xBE\xE5\xBC\x80", "\xE6\x9D\xBE", true},  // two CJK
      {"a\xF0\x9F\x98\x80", 2, "a\xF0\x9F\x98\x80", "a", true},                           // emoji (4 bytes)
      {"a\xFF"
       "b",
       2, "ab", "a\xFF", false},           // stray byte
      {"a\xC3", 1, "a", "a", false},       // truncated
      {"\xC0\xAF", 0, "", "\xC0", false},  // overlong
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected value, so the check fails if Split leaves it
    // unwritten.
    bool valid = !c.valid;
    EXPECT_EQ(utf8::Split(c.text, &valid).size(), c.length);
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(utf8::Length(c.text), c.length);
    EXPECT_EQ(utf8::Prefix(c.text, 2), c.prefix2);
    std::string s = c.text;
    utf8::PopBack(s);
    EXPECT_EQ(s, c.popped);
  }
}

TEST(Utf8, DecodeGivesTheValueOfOneCodePoint) {
  struct Case {
    const char* bytes;
    // Input that is not exactly one code point, whether empty or too long, gives the replacement
    // character U+FFFD.
    char32_t value;
  } cases[] = {
      {"A", U'A'},  {"\xC3\xA9", U'\u00E9'}, {"\xE2\x82\xAC", U'\u20AC'}, {"\xF0\x9F\x98\x80", U'\U0001F600'},
      {"", 0xFFFD}, {"abcde", 0xFFFD},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::Decode(c.bytes), c.value) << c.bytes;
}
