// The god mode's entry point: registers its types.
namespace Brannoc {
namespace GodGame {
void RegisterGodTypes();
}

void RegisterGodMode() { GodGame::RegisterGodTypes(); }

}  // namespace Brannoc
