#include "engine/assets/ContentJson.h"

#include <limits>

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The 1-based byte at which nesting first goes deeper than the limit, or 0. Brackets inside
// strings do not count; text that is not JSON is left to the parser to describe.
size_t tooDeepAt(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
      continue;
    }
    if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > limit) return i + 1;
    } else if (ch == ']' || ch == '}') {
      if (depth > 0) --depth;
    }
  }
  return 0;
}

// "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ..." ->
// "syntax error ..." (the byte is reported separately).
std::string parseReason(const std::string& what) {
  std::string s = what;
  size_t bracket = s.find("] ");
  if (s.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) s = s.substr(bracket + 2);
  if (s.rfind("parse error", 0) == 0) {
    size_t colon = s.find(": ");
    if (colon != std::string::npos) s = s.substr(colon + 2);
  }
  return s;
}

}  // namespace

bool ParseJsonText(const std::string& text, Json& out, std::string& error) {
  out = Json();
  if (size_t at = tooDeepAt(text, kMaxJsonDepth)) {
    error = Str("JSON nested deeper than ", kMaxJsonDepth, " levels at byte ", at);
    return false;
  }
  try {
    out = Json::parse(text);
  } catch (const Json::parse_error& e) {
    out = Json();
    error = Str("malformed JSON at byte ", e.byte, ": ", parseReason(e.what()));
    return false;
  } catch (const std::exception& e) {
    out = Json();
    error = Str("malformed JSON: ", e.what());
    return false;
  }
  return true;
}

bool ParseContentJson(const std::string& text, const std::string& file, Json& out) {
  std::string error;
  if (ParseJsonText(text, out, error)) return true;
  ContentErrors::Report(file, "", "", error);
  return false;
}

bool SplitIndexedSegment(const std::string& segment, std::string& name, int& index) {
  name = segment;
  index = 0;
  size_t hash = segment.rfind('#');
  if (hash == std::string::npos || hash + 1 >= segment.size()) return true;
  long long n = 0;
  for (size_t i = hash + 1; i < segment.size(); ++i) {
    char ch = segment[i];
    if (ch < '0' || ch > '9') return true;  // "A#b" is a plain name
    n = n * 10 + (ch - '0');
    if (n > std::numeric_limits<int>::max()) {
      // the rest must still be digits for this to be an index at all
      for (size_t j = i + 1; j < segment.size(); ++j)
        if (segment[j] < '0' || segment[j] > '9') return true;
      return false;
    }
  }
  name = segment.substr(0, hash);
  index = static_cast<int>(n);
  return true;
}

}  // namespace engine
