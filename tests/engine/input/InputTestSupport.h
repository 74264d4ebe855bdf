#pragma once
// Helpers for the input tests: a per-frame recorder of the pointer state, run as the last
// input stage so it sees what the UI and the gestures saw.
#include <vector>

#include "engine/input/InputSystem.h"

namespace inputtest {

struct Frame {
  bool down, held, up;
  engine::Vector2 position;
  std::vector<engine::TextInput> text;
};

class Recorder {
 public:
  explicit Recorder(engine::World& world) {
    engine::InputSystem& in = world.System<engine::InputSystem>();
    in.AddStage(engine::InputSystem::kGestureStage + 1, [this, &in] {
      frames.push_back({in.down(), in.held(), in.up(), in.position(), in.textInput()});
    });
  }
  std::vector<Frame> frames;
};

}  // namespace inputtest
