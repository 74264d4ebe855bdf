#pragma once
// Seeded random numbers. One generator per World (seeded from its options): runs with the same
// seed and inputs draw the same numbers, frame for frame.
#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 0) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  // Uniform float in [a, b] (both ends included); a > b is swapped.
  float Range(float a, float b);
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  // Every draw maps the generator's raw output with the engine's own arithmetic (no standard
  // distribution), so a seed gives the same numbers with every compiler and standard library.
  int RangeInt(int minInclusive, int maxExclusive);
  // Uniform float in [0, 1).
  float Value01();
  uint32_t NextU32() { return gen_(); }

 private:
  std::mt19937 gen_;
};

// Facade over the current world's generator (a process-wide one when no world exists).
namespace Random {
float Range(float a, float b);
int RangeInt(int minInclusive, int maxExclusive);
float Value01();
RandomGenerator& Generator();
}  // namespace Random

}  // namespace engine
