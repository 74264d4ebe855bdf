/*
 * Forwards to the current World, looked up anew on every call, with fixed defaults when there is
 * none.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine::Time {
namespace {
World* W() { return World::Current(); }
}  // namespace
float deltaTime() { return W() ? W()->deltaTime() : 0.0f; }
// Narrowing to float costs precision as the clock grows: past 131072 s neighbouring floats are
// 1/64 s apart, so long runs need timeAsDouble.
float time() { return W() ? static_cast<float>(W()->time()) : 0.0f; }
double timeAsDouble() { return W() ? W()->time() : 0.0; }
float unscaledDeltaTime() { return W() ? W()->unscaledDeltaTime() : 0.0f; }
float unscaledTime() { return W() ? static_cast<float>(W()->unscaledTime()) : 0.0f; }
double unscaledTimeAsDouble() { return W() ? W()->unscaledTime() : 0.0; }
float timeScale() { return W() ? W()->timeScale() : 1.0f; }
void set_timeScale(float s) {
  if (W()) W()->set_timeScale(s);
}
float fixedDeltaTime() { return W() ? W()->fixedDeltaTime() : 0.02f; }
int64_t frameCount() { return W() ? W()->frameCount() : 0; }
}  // namespace engine::Time
