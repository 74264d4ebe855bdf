// The judge mode's entry point: registers its types.
namespace Brannoc {
namespace JudgeGame {
void RegisterJudgeTypes();
}

void RegisterJudgeMode() { JudgeGame::RegisterJudgeTypes(); }

}  // namespace Brannoc
