/*
 * Holds the float draw, the seeding and the script hook behind the inline integer draws.
 */
#include "engine/Random.h"

#include <random>

namespace Engine {
float Random::Range(float minInclusive, float maxInclusive) {
  // The shift leaves 53 bits, so dividing by 2^53 - 1 reaches both 0 and 1. Scripts do not affect
  // float draws.
  const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

void Random::Seed(std::uint64_t seed) {
  RandomState& r = S();
  for (auto& word : r.words) {
    // Stepping the seed for each word gives distinct words, even from seed 0; xoshiro would stay
    // stuck on an all-zero state.
    std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
  r.seeded = true;
}

void Random::SeedFromSystem() {
  Seed(std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32));
}

void Random::SetScript(Script script) {
  RandomState& r = S();
  r.script = std::move(script);
  // The inline draws test this flag, so it must match whether a script is set; Scripted calls the
  // function without checking.
  r.scripted = static_cast<bool>(r.script);
}

int Random::Scripted(int minInclusive, int maxExclusive) {
  return S().script(minInclusive, maxExclusive);
}

}  // namespace Engine
