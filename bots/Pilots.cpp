// Every mode's pilot, by the mode names of the shipped game order.
#include "bots/Pilot.h"

namespace bots {

void RegisterJudgePilot();
void RegisterNotebookPilot();

void RegisterAllPilots() {
  RegisterNotebookPilot();
  RegisterJudgePilot();
}

}  // namespace bots
