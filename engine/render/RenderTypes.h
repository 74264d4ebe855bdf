#pragma once
// Registers the render module's component types, records, enums and asset loaders with the
// reflection registry and Resources. Idempotent; call it once at start-up (and in tests)
// before loading content that uses them.
namespace engine {

void RegisterRenderTypes();

}  // namespace engine
