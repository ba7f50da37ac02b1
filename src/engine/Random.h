#pragma once
// The one shared uniform random generator. Seeded from the system unless a
// seed is given; tests may script the draws.
#include <cstdint>
#include <functional>

namespace Engine {

class Random {
 public:
  // A uniformly distributed integer in [minInclusive, maxExclusive); returns
  // minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A uniformly distributed float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static void Seed(std::uint64_t seed);
  static void SeedFromSystem();
  // Replaces the generator for integer draws: the function receives (min, max)
  // and returns the draw. An empty function restores the generator.
  using Script = std::function<int(int, int)>;
  static void SetScript(Script script);
};

}  // namespace Engine
