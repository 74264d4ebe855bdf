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
  // Our own mapping of the generator's raw 32 bits (the standard distributions draw differently
  // in each standard library, so the same seed would play another game on the web): the draws
  // above the last whole multiple of the span are redrawn, which keeps every value equally likely.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t x = gen_();
  while (x >= limit) x = gen_();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(x % span));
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
