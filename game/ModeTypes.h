#pragma once
// Calls the entry point of every mode in the list of modes (game/modes.cmake), in list order:
// each mode registers its own types there. The definition is generated at configure time.
namespace Brannoc {
void RegisterModeTypes();
}
