// The runner mode's entry point: registers its types.
namespace Brannoc {
namespace RunnerGame {
void RegisterRunnerTypes();
}

void RegisterRunnerMode() { RunnerGame::RegisterRunnerTypes(); }

}  // namespace Brannoc
