#include "engine/Random.h"

#include <random>

namespace Engine {
namespace {
// splitmix64-seeded xoshiro256**: small, fast and identical on every platform,
// so a given --seed yields the same game everywhere.
struct Generator {
  std::uint64_t s[4]{};
  static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  void Seed(std::uint64_t seed) {
    for (auto& word : s) word = SplitMix(seed);
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
  // Unbiased integer in [0, bound) by rejection.
  std::uint64_t Below(std::uint64_t bound) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x;
    do x = Next();
    while (x >= limit);
    return x % bound;
  }
};

Generator& Gen() {
  static Generator gen = [] {
    Generator g;
    g.Seed(std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32));
    return g;
  }();
  return gen;
}
Random::Script& CurrentScript() {
  static Random::Script script;
  return script;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (auto& script = CurrentScript()) return script(minInclusive, maxExclusive);
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Gen().Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double unit = static_cast<double>(Gen().Next() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

void Random::Seed(std::uint64_t seed) {
  Gen().Seed(seed);
}
void Random::SeedFromSystem() {
  Gen().Seed(std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32));
}
void Random::SetScript(Script script) {
  CurrentScript() = std::move(script);
}

}  // namespace Engine
