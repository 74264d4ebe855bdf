#pragma once
// Registers every component, record, enum and data-asset type the game's content can name:
// the platform modules' types and the game's own. Idempotent.
namespace Brannoc {
void RegisterGameTypes();
}
