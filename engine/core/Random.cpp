#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

float RandomGenerator::Range(float a, float b) {
  if (a > b) std::swap(a, b);
  if (a == b) return a;
  // Draw in [0, 1] inclusive so both ends can occur.
  double u = static_cast<double>(gen_()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(a + (b - a) * u);
}

int RandomGenerator::RangeInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(gen_);
}

float RandomGenerator::Value01() {
  float v = static_cast<float>(static_cast<double>(gen_()) / (static_cast<double>(std::mt19937::max()) + 1.0));
  return v >= 1.0f ? 0.99999994f : v;
}

namespace Random {
RandomGenerator& Generator() {
  static RandomGenerator fallback(12345);
  World* w = World::Current();
  return w ? w->random() : fallback;
}
float Range(float a, float b) { return Generator().Range(a, b); }
int RangeInt(int a, int b) { return Generator().RangeInt(a, b); }
float Value01() { return Generator().Value01(); }
}  // namespace Random

}  // namespace engine
