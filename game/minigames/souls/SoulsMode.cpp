// The souls mode's entry point: registers its types.
namespace Brannoc {
namespace SoulsGame {
void RegisterSoulsTypes();
}

void RegisterSoulsMode() { SoulsGame::RegisterSoulsTypes(); }

}  // namespace Brannoc
