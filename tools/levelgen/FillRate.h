#pragma once
// How often a category fills a board: the word placement of the game's grid generator, replayed
// without the letter table's strings and without the fill letters, for many seeds.
//
// A run with the game's shared generator seeded with s makes exactly the draws of
// `lexigrove generate ... --seed s`: word index, direction index, start index, in that order.
// The placement of a run that asks for k words is the first part of a run that asks for more, so
// one run per seed that asks for the most words tells how many words every smaller count places.
#include <cstdint>
#include <string>
#include <vector>

namespace LevelGen {

// The game's random generator (splitmix64-seeded xoshiro256**, integers by rejection), copied so
// that many threads can replay seeds at once. `CheckAgainstGame` proves it still matches.
class GameRandom {
 public:
  explicit GameRandom(std::uint64_t seed) {
    for (auto& word : s) word = SplitMix(seed);
  }

  // Engine::Random::Range(0, n) for n > 0.
  int Below(int n) {
    const auto bound = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = n < LIMIT_TABLE_SIZE ? Limits().value[n] : UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<int>(x % bound);
  }

  // Makes the draws of Below(n), Below(n - 1), ..., Below(1) without working out the values.
  void SkipDown(int n) {
    const std::uint64_t* limits = Limits().value;
    for (; n >= LIMIT_TABLE_SIZE; --n) {
      const std::uint64_t limit = UINT64_MAX - UINT64_MAX % static_cast<std::uint64_t>(n);
      while (Next() >= limit) {
      }
    }
    for (; n > 0; --n) {
      while (Next() >= limits[n]) {
      }
    }
  }

 private:
  static constexpr int LIMIT_TABLE_SIZE = 512;
  struct LimitTable {
    std::uint64_t value[LIMIT_TABLE_SIZE]{};
    LimitTable() {
      for (int n = 1; n < LIMIT_TABLE_SIZE; ++n)
        value[n] = UINT64_MAX - UINT64_MAX % static_cast<std::uint64_t>(n);
    }
  };
  static const LimitTable& Limits() {
    static const LimitTable table;
    return table;
  }
  static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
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
  std::uint64_t s[4]{};
};

// One placed word: its index in the category and its first and last cell.
struct Placement {
  int word;
  int startCol;
  int startRow;
  int endCol;
  int endRow;
  bool operator==(const Placement& other) const {
    return word == other.word && startCol == other.startCol && startRow == other.startRow &&
           endCol == other.endCol && endRow == other.endRow;
  }
};

// A category's words as the grid holds them: one small number per letter (a UTF-8 code point).
class PlacementReplay {
 public:
  explicit PlacementReplay(const std::vector<std::string>& words);

  // The words that a generation of rows x cols asking for `wordCount` words places with `seed`,
  // in placement order.
  std::vector<Placement> Place(int rows, int cols, int wordCount, std::uint64_t seed) const;

  // For seeds firstSeed .. firstSeed + seedCount - 1: placedAtLeast[k] = the number of seeds whose
  // generation, asked for maxWords words, places at least k of them (k = 0 .. maxWords).
  // With allowedShortfalls >= 0, a count k that falls short in more seeds than that is measured no
  // further: its figure (and that of every larger count) then stays below seedCount -
  // allowedShortfalls, which is all a pass-or-fail question needs, and the run is much quicker.
  std::vector<long> PlacedAtLeast(int rows, int cols, int maxWords, std::uint64_t firstSeed, long seedCount,
                                  long allowedShortfalls = -1) const;

 private:
  std::vector<std::vector<int>> letters;
  int letterCount = 0;
};

}  // namespace LevelGen
