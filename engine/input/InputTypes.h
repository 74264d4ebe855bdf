#pragma once
// Registers the input module's reflected types (the gesture state enum) with the type
// registry. Idempotent.
namespace engine {
void RegisterInputTypes();
}
