/*
 * Splits, shortens and decodes UTF-8 by code point. SequenceAt is the one judge of what is well
 * formed, and the functions that walk a string step over a bad byte singly, so they pick up again
 * at the next good sequence.
 */
#include "engine/input/Utf8.h"

namespace engine::utf8 {

namespace {
// Length of the well-formed sequence starting at s[i], or 0 when malformed.
size_t SequenceAt(const std::string& s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  size_t n;
  unsigned cp;
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0)
    n = 2, cp = b & 0x1F;
  else if ((b & 0xF0) == 0xE0)
    n = 3, cp = b & 0x0F;
  else if ((b & 0xF8) == 0xF0)
    n = 4, cp = b & 0x07;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Smallest code point for each length, which rejects overlong forms: C0 80 decodes to 0, below
  // the 0x80 that two bytes require. Surrogates and values past 0x10FFFF are refused as well.
  static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

std::vector<std::string> Split(const std::string& s, bool* valid) {
  std::vector<std::string> out;
  if (valid) *valid = true;
  for (size_t i = 0; i < s.size();) {
    size_t n = SequenceAt(s, i);
    if (n == 0) {
      if (valid) *valid = false;
      // Skips one byte only: 41 FF 42 yields "A" and "B" with *valid false.
      ++i;
      continue;
    }
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

size_t Length(const std::string& s) { return Split(s).size(); }

std::string Prefix(const std::string& s, size_t count) {
  std::string out;
  size_t taken = 0;
  for (size_t i = 0; i < s.size() && taken < count;) {
    size_t n = SequenceAt(s, i);
    if (n == 0) {
      ++i;
      continue;
    }
    out.append(s, i, n);
    i += n;
    ++taken;
  }
  return out;
}

void PopBack(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  // Step back over continuation bytes to the start of the last sequence.
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && s.size() - i < 4) --i;
  // The sequence must reach exactly to the end. For 61 C3 A9, i stops at 1 and the length 2
  // matches, so both bytes of the last character go.
  if (SequenceAt(s, i) == s.size() - i)
    s.resize(i);
  else
    s.pop_back();  // malformed tail: drop one byte
}

// Does not check its input: it expects one well-formed sequence, such as an element from Split. E2
// 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC. An empty string or one longer than four bytes gives
// the replacement character.
char32_t Decode(const std::string& cp) {
  auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(cp[i])); };
  switch (cp.size()) {
    case 1:
      return b(0);
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default:
      return 0xFFFD;
  }
}

}  // namespace engine::utf8
