/*
 * Compares the engine's fast random draws with a slow, plain model of the same algorithm. Both are
 * given the same seed and must return equal values draw by draw, so one extra or missing draw on
 * either side shows up in the comparisons that follow. The engine's generator is shared state:
 * tests that seed it do so through a guard object, and tests that set a script clear it before
 * checking their results.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Engine::Random;

// Advances the caller's state through the reference and returns a mixed copy of it, so repeated
// calls give a sequence. It serves both to fill the model's state and to make test values.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The game's draw in its plain form: splitmix64-seeded xoshiro256**, a draw at
// or above UINT64_MAX - UINT64_MAX % n drawn again, then the remainder by %.
class PlainRandom {
 public:
  explicit PlainRandom(std::uint64_t seed) {
    // The seed is a by-value parameter that each call moves on, so the four words differ and the
    // caller's seed stays unchanged.
    for (auto& word : s_) word = SplitMix(seed);
  }
  int Range(int min, int max) {
    // An empty or reversed range returns before any draw. Cases such as {3, 3} and {9, 2} would
    // otherwise put the two generators out of step.
    if (max <= min) return min;
    // Widened before subtracting, since INT32_MIN to INT32_MAX spans 4294967295, which overflows
    // an int.
    const auto bound = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The limit is a multiple of the bound, so each remainder is equally likely below it. For a
    // bound of 10, UINT64_MAX % 10 is 5 and the top six values are redrawn. For 256 the remainder
    // is 255, so the top 256 values are redrawn although they would divide evenly; the engine must
    // do the same to stay in step.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(x % bound));
  }

 private:
  // k must lie in 1 to 63, because a shift by 64 is undefined; the callers pass 7 and 45.
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below. The updates feed each other, so their order is part of the
    // sequence.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }
  std::uint64_t s_[4];
};

// Seeds the shared generator for one scope. The destructor also runs when a failed ASSERT returns
// early, so the fixed seed does not leak into later tests.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) { Random::Seed(seed); }
  ~SeededRandom() { Random::SeedFromSystem(); }
};

TEST(Random, RemainderAgreesWithTheDivisionForEveryValueKind) {
  std::vector<std::uint32_t> divisors;
  // Runs 16 past kSmallDivisors, so divisors on both sides of that bound are tried.
  for (std::uint32_t d = 1; d <= Random::kSmallDivisors + 16; ++d) divisors.push_back(d);
  for (std::uint32_t d : {1000u, 4096u, 65535u, 65536u, 65537u, 1u << 31, 2147483647u, 4294967295u})
    divisors.push_back(d);
  std::uint64_t noise = 42;
  for (const std::uint32_t d : divisors) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % d;  // where the draw starts rejecting
    std::vector<std::uint64_t> values = {0,
                                         1,
                                         d - 1ull,
                                         d,
                                         d + 1ull,
                                         limit - 1,
                                         limit,
                                         limit + 1,
                                         UINT64_MAX,
                                         UINT64_MAX - 1,
                                         1ull << 32,
                                         (1ull << 32) - 1,
                                         1ull << 63,
                                         (1ull << 63) - 1,
                                         (1ull << 63) + 1};
    // Around multiples of d, up to the largest below 2^64.
    const std::uint64_t factors[] = {2, 3, 255, 1ull << 20, 1ull << 40, UINT64_MAX / d / 2, UINT64_MAX / d};
    for (const std::uint64_t k : factors) {
      // For 2^40 and a divisor of 2^24 or more the product wraps, which is defined for unsigned
      // types. The check still holds, as both sides use the same x.
      const std::uint64_t multiple = k * d;
      values.insert(values.end(), {multiple - 1, multiple, multiple + 1});
    }
    // Fewer than d values lie above the limit, so the top 2 * d reach both sides of it while d is
    // at most 300; the cap of 600 bounds the work for larger divisors.
    for (std::uint64_t i = 0; i < 2ull * d && i < 600; ++i) values.push_back(UINT64_MAX - i);
    for (int i = 0; i < 400; ++i) values.push_back(SplitMix(noise));
    for (const std::uint64_t x : values) ASSERT_EQ(Random::Remainder(x, d), x % d) << x << " % " << d;
  }
}

TEST(Random, ASeedGivesThePlainRejectionDrawsOverSmallLargeAndOffsetRanges) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {
      {0, 1},         {0, 2},       {0, 7},           {0, 26},         {0, 121},
      {0, 255},       {0, 256},     {0, 257},         {-5, 5},         {3, 3},
      {9, 2},         {0, 1 << 20}, {-1000, 1 << 30}, {0, 2147483647}, {INT32_MIN, INT32_MAX},
      {INT32_MIN, 0}, {100, 100000}};
  for (const std::uint64_t seed : {1ull, 12345ull, 0xFFFFFFFFFFFFFFFFull}) {
    SeededRandom seeded(seed);
    PlainRandom plain(seed);
    for (int round = 0; round < 3000; ++round)
      for (const Case& c : cases) ASSERT_EQ(Random::Range(c.min, c.max), plain.Range(c.min, c.max)) << round;
    // The same draws made in one run, and the generator moved on as they move it.
    Random::InOneRun([&](auto&& range) {
      for (int round = 0; round < 300; ++round)
        for (const Case& c : cases) ASSERT_EQ(range(c.min, c.max), plain.Range(c.min, c.max)) << round;
    });
    // One more draw after the run catches a generator whose state was not written back when the
    // run ended.
    ASSERT_EQ(Random::Range(0, 1 << 30), plain.Range(0, 1 << 30));
  }
}

// The script is asked even for the empty range (3, 3), and its answer is passed on unclamped: max
// - 1 gives 4 for (0, 5) and 2 for (3, 3).
TEST(Random, ADrawInOneRunIsTheScriptsWhileOneIsSet) {
  std::vector<std::pair<int, int>> calls;
  Random::SetScript([&](int min, int max) {
    calls.emplace_back(min, max);
    return max - 1;
  });
  std::vector<int> drawn;
  Random::InOneRun([&](auto&& range) {
    drawn.push_back(range(0, 5));
    drawn.push_back(range(3, 3));
  });
  Random::SetScript({});
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 5}, {3, 3}}));
  EXPECT_EQ(drawn, (std::vector<int>{4, 2}));
}

// Skipping n must equal the draws Range(0, n) down to Range(0, 1). The last has only one possible
// result but still uses up a value, while n = 0 uses none. The following draw, over 1 to 40
// values, shows whether both generators stand at the same place.
TEST(Random, SkippingACountdownMovesTheGeneratorAsItsDrawsWould) {
  SeededRandom seeded(77);
  PlainRandom plain(77);
  for (int n = 0; n < 300; ++n) {
    Random::SkipCountdown(n);
    for (int left = n; left > 0; --left) plain.Range(0, left);
    ASSERT_EQ(Random::Range(0, 1 + n % 40), plain.Range(0, 1 + n % 40)) << n;
  }

  std::vector<std::pair<int, int>> calls;
  Random::SetScript([&](int min, int max) {
    calls.emplace_back(min, max);
    return min;
  });
  // While a script is set the skipped draws still go to it, one call each, so scripted runs see
  // the same calls as a plain loop would make.
  Random::SkipCountdown(3);
  Random::SetScript({});
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 3}, {0, 2}, {0, 1}}));
}

}  // namespace
