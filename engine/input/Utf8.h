#pragma once
// Small UTF-8 helpers for text input: lengths and cuts count code points, never bytes.
// Malformed sequences (a stray continuation byte, a truncated or overlong sequence, a byte
// that cannot start one) are skipped one byte at a time and reported through `valid`.
#include <cstddef>
#include <string>
#include <vector>

namespace engine::utf8 {

// The code points of `s`, each as its own UTF-8 string.
std::vector<std::string> Split(const std::string& s, bool* valid = nullptr);
// Number of code points.
size_t Length(const std::string& s);
// The first `count` code points of `s` (all of it when shorter).
std::string Prefix(const std::string& s, size_t count);
// Removes the last code point (nothing when empty).
void PopBack(std::string& s);
// The value of one code point given as its UTF-8 bytes (an element of Split); U+FFFD when
// `codePoint` is not one to four bytes long.
char32_t Decode(const std::string& codePoint);

}  // namespace engine::utf8
