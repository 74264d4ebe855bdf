// The runner pilot: the runner runs down its track on its own; this pilot does not steer yet, so
// a level ends at the end line or when the bar runs out.
#include "bots/Pilot.h"

namespace bots {
namespace {

class RunnerPilot : public Pilot {
 public:
  void Tick(engine::World&, engine::InputScript&) override {}
};

}  // namespace

void RegisterRunnerPilot() {
  RegisterPilot("runner", [] { return std::make_unique<RunnerPilot>(); });
}

}  // namespace bots
