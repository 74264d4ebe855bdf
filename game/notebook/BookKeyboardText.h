#pragma once
// Text rules of the name keyboard: how a typed name is normalised before it is compared with
// the people's names, and how its length is counted.
//
// - NormalizeName: the first character upper case, every other character lower case. Nothing
//   is trimmed: spaces and other characters stay where they are ("John " stays "John ", so it
//   matches nobody). Characters are UTF-8 code points, never bytes: letters of Latin-1,
//   Latin Extended-A, Greek and Cyrillic change case ("éMILE" -> "Émile"); any other code
//   point is kept as typed. Malformed bytes are dropped (the input field never lets them in).
// - NameLength: the number of code points ("Zoë" is 3).
#include <cstddef>
#include <string>

namespace Brannoc {

std::string NormalizeName(const std::string& typed);
std::size_t NameLength(const std::string& text);

// Simple one-to-one case mapping of a code point (identity when it has no simple mapping).
char32_t ToUpperCodePoint(char32_t c);
char32_t ToLowerCodePoint(char32_t c);

}  // namespace Brannoc
