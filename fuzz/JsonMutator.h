#pragma once
// A structure-aware mutation for JSON inputs. The input is parsed; one node of the document is
// picked and changed (a different type, an extreme number, an empty, long or planted string, a
// "Name#n" path segment, a key deleted or duplicated, an element copied, deeper nesting); the
// document is written back. Inputs that are not JSON, too deep to handle safely, or whose
// mutation would not fit in maxSize get libFuzzer's own byte mutation instead, and so does a
// share of JSON inputs, so the parsers' error paths are fuzzed as well.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Mutates data[0..size) in place (capacity maxSize) and returns the new size.
// `dictionary` holds strings to plant (resource paths, type names, keys).
size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed,
                  const std::vector<std::string>& dictionary);

// Nesting depth of the brackets in a JSON text (strings skipped), without parsing it.
int JsonDepth(const uint8_t* data, size_t size);

}  // namespace fuzz
