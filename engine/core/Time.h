#pragma once
// Time of the current world.
// - deltaTime: scaled frame delta (inside OnFixedUpdate and physics steps: the fixed step).
// - time: scaled game time since the world began (frozen while timeScale is 0).
// - unscaledDeltaTime / unscaledTime: real frame delta and time (the virtual clock headless).
// - timeScale: 0 freezes game time, physics steps, tweens and game-time waits; real-time waits
//   and real-time spacing keep running.
// - fixedDeltaTime: 0.02 s of scaled time per physics step.
#include <cstdint>

namespace engine {

// Two times this close (seconds) are the same moment: a wait, delay or tween due "at" a time is
// due on the frame whose clock reaches it within this, whatever the rounding of the steps.
inline constexpr double kTimeEpsilon = 1e-6;

namespace Time {
float deltaTime();
float time();
double timeAsDouble();
float unscaledDeltaTime();
float unscaledTime();
double unscaledTimeAsDouble();
float timeScale();
void set_timeScale(float scale);
float fixedDeltaTime();
int64_t frameCount();
}  // namespace Time

}  // namespace engine
