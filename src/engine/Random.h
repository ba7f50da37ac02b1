#pragma once
// The one shared uniform random generator. Seeded from the system unless a
// seed is given; tests may script the draws. Integer draws are inline: grid
// generation makes hundreds of them per grid.
#include <cstdint>
#include <functional>

namespace Engine {

class Random {
 public:
  // A uniformly distributed integer in [minInclusive, maxExclusive); returns
  // minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (scripted_) return Scripted(minInclusive, maxExclusive);
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
  }
  // A uniformly distributed float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static void Seed(std::uint64_t seed);
  static void SeedFromSystem();
  // Replaces the generator for integer draws: the function receives (min, max)
  // and returns the draw. An empty function restores the generator.
  using Script = std::function<int(int, int)>;
  static void SetScript(Script script);

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  // xoshiro256** (seeded through splitmix64): small, fast and identical on
  // every platform, so a given --seed yields the same game everywhere.
  static std::uint64_t Next() {
    if (!seeded_) SeedFromSystem();
    std::uint64_t* s = state_;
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
  // Unbiased integer in [0, bound) by rejection. The exact sequence is part of
  // the game: a seed gives the same grids everywhere, and the level tables are
  // checked against it (tools/levelgen replays it).
  static std::uint32_t Below(std::uint32_t bound) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<std::uint32_t>(x % bound);
  }
  static int Scripted(int minInclusive, int maxExclusive);

  static inline std::uint64_t state_[4] = {};
  static inline bool seeded_ = false;
  static inline bool scripted_ = false;
};

}  // namespace Engine
