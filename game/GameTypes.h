#pragma once
// Registers every component, record, enum and data-asset type the game's content can name:
// the platform modules' types, the core's (frame, people, services) and every mode's (through
// RegisterModeTypes). Idempotent.
namespace Brannoc {
void RegisterGameTypes();
}
