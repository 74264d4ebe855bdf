#pragma once
// The fuzzers' content folder: a private copy of the game's content made once per process (so a
// fuzzed file can name real templates, controllers and sprites), with Resources pointed at it.
// A fuzzed input is written into it as one file and loaded through the game's own loaders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Registers every game type, copies the content (from DEADLINE_FUZZ_CONTENT when set, else the
// source tree's content folder) into a temporary folder removed at exit, points Resources at it,
// reads the layer and tag tables and silences the log. Idempotent.
void SetUpContent();

// Writes `size` bytes to <content>/<relative>, replacing the file; then clears the asset cache
// and the content-error list so one input never sees another's state.
void PutFile(const std::string& relative, const uint8_t* data, size_t size);

// Strings worth planting in fuzzed JSON: resource paths of the real content, registered type
// names, asset kinds and the names of the layers and tags.
const std::vector<std::string>& Dictionary();

}  // namespace fuzz
