#include "game/notebook/BookKeyboardText.h"

#include "engine/input/Utf8.h"

namespace Brannoc {

namespace {

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Latin Extended-A pairs an upper-case letter with the lower-case one after it; the pairing
// starts on an even code point in U+0100..U+0137 and U+014A..U+0177, on an odd one in
// U+0139..U+0148 and U+0179..U+017E.
bool InPairedRange(char32_t c, bool& upperIsEven) {
  if (c == 0x130 || c == 0x131) return false;  // dotted and dotless i have no simple pair
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    upperIsEven = true;
    return true;
  }
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    upperIsEven = false;
    return true;
  }
  return false;
}

}  // namespace

char32_t ToUpperCodePoint(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 (÷ has no case)
  if (c == 0xFF) return 0x178;
  bool upperIsEven = true;
  if (InPairedRange(c, upperIsEven)) {
    bool isUpper = ((c % 2) == 0) == upperIsEven;
    return isUpper ? c : c - 1;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek (final sigma kept)
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

char32_t ToLowerCodePoint(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 (× has no case)
  if (c == 0x178) return 0xFF;
  bool upperIsEven = true;
  if (InPairedRange(c, upperIsEven)) {
    bool isUpper = ((c % 2) == 0) == upperIsEven;
    return isUpper ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

std::string NormalizeName(const std::string& typed) {
  std::string out;
  out.reserve(typed.size());
  bool first = true;
  for (const std::string& cp : engine::utf8::Split(typed)) {
    char32_t c = engine::utf8::Decode(cp);
    out += Encode(first ? ToUpperCodePoint(c) : ToLowerCodePoint(c));
    first = false;
  }
  return out;
}

std::size_t NameLength(const std::string& text) { return engine::utf8::Length(text); }

}  // namespace Brannoc
