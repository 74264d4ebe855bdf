#pragma once
// Registers the anim module's types: the Animator component (fields controller, speed,
// applyCurves; method Rebind) and the loader of controller assets. Idempotent.
namespace engine {
void RegisterAnimTypes();
}
