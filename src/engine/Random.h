#pragma once
// The one shared uniform random generator (its state is the current
// Engine::Context's). Seeded from the system unless a seed is given; tests
// may script the draws. Integer draws are inline: grid
// generation makes hundreds of them per grid.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "engine/Context.h"

namespace Engine {

class Random {
 public:
  // A uniformly distributed integer in [minInclusive, maxExclusive); returns
  // minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    RandomState& r = S();
    if (r.scripted) return Scripted(minInclusive, maxExclusive);
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!r.seeded) SeedFromSystem();
    return Draw(r.words, minInclusive, maxExclusive);
  }
  // Makes the draws of Range(0, n), Range(0, n - 1), ..., Range(0, 1) in
  // that order and drops their values (as drawing every entry of an n-entry
  // list in turn does, where no outcome matters): the generator moves on
  // exactly as those draws would move it, and a script sees each of them.
  static void SkipCountdown(int n) {
    RandomState& r = S();
    if (r.scripted) {
      for (; n > 0; --n) Scripted(0, n);
      return;
    }
    if (n <= 0) return;
    if (!r.seeded) SeedFromSystem();
    std::uint64_t s[4] = {r.words[0], r.words[1], r.words[2], r.words[3]};
    for (; n > 0; --n) {
      const std::uint64_t x = Advance(s);
      if (x >= kAlwaysAccepted) [[unlikely]]
        DrawBelowLimit(s, x, static_cast<std::uint32_t>(n));
    }
    std::copy(s, s + 4, r.words);
  }
  // Calls run(range) for a short run of integer draws with no other draw
  // in between: range(min, max) makes the same draws as Range, with the
  // generator's state held in registers for the run when no script is set.
  template <class Run>
  static void InOneRun(Run&& run) {
    RandomState& r = S();
    if (r.scripted) {
      run([](int minInclusive, int maxExclusive) { return Scripted(minInclusive, maxExclusive); });
      return;
    }
    if (!r.seeded) SeedFromSystem();
    std::uint64_t s[4] = {r.words[0], r.words[1], r.words[2], r.words[3]};
    run([&s](int minInclusive, int maxExclusive) { return Draw(s, minInclusive, maxExclusive); });
    std::copy(s, s + 4, r.words);
  }

  // A uniformly distributed float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static void Seed(std::uint64_t seed);
  static void SeedFromSystem();
  // Replaces the generator for integer draws: the function receives (min, max)
  // and returns the draw. An empty function restores the generator.
  using Script = RandomState::Script;
  static void SetScript(Script script);

  // x % divisor for every x and every divisor from 1: divisors below
  // kSmallDivisors by a multiply and shifts with a magic number from a table,
  // larger ones by the division.
  static constexpr std::uint32_t kSmallDivisors = 256;
  static std::uint64_t Remainder(std::uint64_t x, std::uint32_t divisor) {
    if (divisor - 2 >= kSmallDivisors - 2) [[unlikely]]
      return divisor == 1 ? 0 : x % divisor;
    const Divisor& d = kDivisors[divisor];
    // floor(x * (2^64 + multiplier) / 2^(64 + shift)), which is x / divisor,
    // as floor((q + floor((x - q) / 2)) / 2^(shift - 1)) with q the high word
    // of x * multiplier: no sum wider than 64 bits (shift is 1 or more from 2 on).
    const auto q = static_cast<std::uint64_t>((static_cast<Wide>(x) * d.multiplier) >> 64);
    const std::uint64_t quotient = (q + ((x - q) >> 1)) >> (d.shift - 1);
    return x - quotient * divisor;
  }

 private:
  __extension__ typedef unsigned __int128 Wide;
  // The magic number of a divisor d (Granlund and Montgomery): with
  // shift = ceil(log2 d), multiplier = floor(2^64 * (2^shift - d) / d) + 1.
  struct Divisor {
    std::uint64_t multiplier;
    std::uint32_t shift;
  };
  static constexpr std::array<Divisor, kSmallDivisors> kDivisors = [] {
    std::array<Divisor, kSmallDivisors> table{};
    for (std::uint32_t d = 1; d < kSmallDivisors; ++d) {
      std::uint32_t shift = 0;
      while ((std::uint64_t{1} << shift) < d) ++shift;
      const Wide scaled = static_cast<Wide>((std::uint64_t{1} << shift) - d) << 64;
      table[d] = {static_cast<std::uint64_t>(scaled / d) + 1, shift};
    }
    return table;
  }();

  static std::uint32_t Span(int minInclusive, int maxExclusive) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  // xoshiro256** (seeded through splitmix64): small, fast and identical on
  // every platform, so a given --seed yields the same game everywhere.
  static std::uint64_t Advance(std::uint64_t* s) {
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
  static std::uint64_t Next() {
    RandomState& r = S();
    if (!r.seeded) SeedFromSystem();
    return Advance(r.words);
  }
  // Unbiased integer in [minInclusive, maxExclusive) by rejection: a draw at
  // or above UINT64_MAX - UINT64_MAX % n (n the width of the range) is drawn
  // again, then the remainder by n is taken. The exact sequence is part of
  // the game: a seed gives the same grids everywhere, and the level tables are
  // checked against it (tools/levelgen replays it). For every n below 2^32
  // that limit lies above kAlwaysAccepted, so only a draw whose top half is
  // all ones needs it.
  static constexpr std::uint64_t kAlwaysAccepted = 0xFFFFFFFF00000000ull;
  static int Draw(std::uint64_t* s, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint32_t bound = Span(minInclusive, maxExclusive);
    std::uint64_t x = Advance(s);
    if (x >= kAlwaysAccepted) [[unlikely]]
      x = DrawBelowLimit(s, x, bound);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Remainder(x, bound)));
  }
  // x, or the first later draw, below the rejection limit of bound.
  static std::uint64_t DrawBelowLimit(std::uint64_t* s, std::uint64_t x, std::uint32_t bound) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    while (x >= limit) x = Advance(s);
    return x;
  }
  static int Scripted(int minInclusive, int maxExclusive);
  static RandomState& S() { return Context::Current().random; }
};

}  // namespace Engine
