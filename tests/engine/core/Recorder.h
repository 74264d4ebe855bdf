/*
 * Hooks append "label.hook" to one list, so a test can compare call order across objects; the
 * per-frame update hooks only bump counters and stay out of it.
 */
#pragma once
// Test components that write every hook they receive into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace test {

// One list for the whole process: it outlives tests and worlds, so clear it before comparing.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  std::string label = "r";
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Note(const char* hook) { Journal().push_back(label + "." + hook); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { ++updates; }
  void OnFixedUpdate() override { ++fixedUpdates; }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationQuit() override { Note("quit"); }
};

}  // namespace test
