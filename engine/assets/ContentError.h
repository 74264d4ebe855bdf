#pragma once
// Content errors: every problem found in authored data is reported with the file, the object
// path inside it and the field, logged as one error line
//   content error: <file>: <object path>: <Component.field>: <message>
// and kept in a process-wide list that `deadline validate` and tests read.
#include <string>
#include <vector>

namespace engine {

struct ContentErrorRecord {
  std::string file;
  std::string object;
  std::string field;
  std::string message;
  std::string Text() const;
};

namespace ContentErrors {
void Report(const std::string& file, const std::string& object, const std::string& field, const std::string& message);
std::vector<ContentErrorRecord> All();
int Count();
void Clear();
}  // namespace ContentErrors

}  // namespace engine
