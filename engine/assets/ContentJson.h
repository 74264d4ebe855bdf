#pragma once
// Reading authored JSON files without trusting them.
//
// ParseContentJson refuses, with a content error against the file, text that is not JSON
// ("malformed JSON at byte N: <reason>", N counted from 1) and text whose arrays and objects
// nest deeper than kMaxJsonDepth (copying, printing and reading a value recurse over its
// nesting, so a file of 200,000 brackets must never become a value). It never throws.
//
// Limits on what content may build (each refused with a content error naming file and field):
//   kMaxJsonDepth      512  arrays and objects inside one another in one file
//   kMaxObjectDepth    128  objects inside one another in one built tree, counting the objects
//                           of nested prefab instances (a scene or prefab file written that
//                           deep needs about twice as many JSON levels, which still fit)
//   kMaxAssetNesting    64  assets whose loading is in progress at once (a prefab that places a
//                           prefab that places a prefab ...)
#include <cstddef>
#include <string>

#include "engine/assets/Reflection.h"

namespace engine {

constexpr int kMaxJsonDepth = 512;
constexpr int kMaxObjectDepth = 128;
constexpr int kMaxAssetNesting = 64;

// Parses `text`; on failure fills `error` ("malformed JSON at byte N: ..." or "JSON nested deeper
// than 512 levels at byte N") and returns false. `out` is then null.
bool ParseJsonText(const std::string& text, Json& out, std::string& error);

// As ParseJsonText, reporting the failure as a content error against `file` (content-relative).
bool ParseContentJson(const std::string& text, const std::string& file, Json& out);

// Reads a "Name#n" path segment: the name and the 0-based index n (0 when there is no "#n").
// False when the index does not fit an int.
bool SplitIndexedSegment(const std::string& segment, std::string& name, int& index);

}  // namespace engine
