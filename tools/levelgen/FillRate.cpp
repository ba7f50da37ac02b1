#include "FillRate.h"

#include <algorithm>
#include <map>

namespace LevelGen {
namespace {

// Column and row steps in the order the game offers directions to a word:
// up, up-left, up-right, down, down-left, down-right, left, right.
constexpr int DIRECTION_COUNT = 8;
constexpr int COL_STEP[DIRECTION_COUNT] = {0, -1, 1, 0, -1, 1, -1, 1};
constexpr int ROW_STEP[DIRECTION_COUNT] = {-1, -1, -1, 1, 1, 1, 0, 0};

constexpr int EMPTY = -1;

// Removes entry index, keeping the order of the others, and returns it.
template <class T>
T TakeAt(std::vector<T>& list, int index) {
  const T taken = list[static_cast<std::size_t>(index)];
  list.erase(list.begin() + index);
  return taken;
}

// The starts still to be tried, as bits in row-major order; taking the k-th keeps the order of
// the others, as removing it from a list does.
class StartSet {
 public:
  void Fill(int count) {
    words.assign(static_cast<std::size_t>((count + 63) / 64), ~std::uint64_t{0});
    if (count % 64) words.back() = (std::uint64_t{1} << (count % 64)) - 1;
    left = count;
  }
  int Size() const { return left; }
  int TakeAt(int k) {
    for (std::size_t w = 0;; ++w) {
      const int inWord = __builtin_popcountll(words[w]);
      if (k >= inWord) {
        k -= inWord;
        continue;
      }
      std::uint64_t bits = words[w];
      for (; k > 0; --k) bits &= bits - 1;
      const int bit = __builtin_ctzll(bits);
      words[w] &= ~(std::uint64_t{1} << bit);
      --left;
      return static_cast<int>(w) * 64 + bit;
    }
  }

 private:
  std::vector<std::uint64_t> words;
  int left = 0;
};

void StartRange(int step, int length, int maxIndex, int& first, int& last) {
  first = step < 0 ? length - 1 : 0;
  last = step > 0 ? maxIndex - (length - 1) : maxIndex;
}

// Replays one generation; `onPlaced` receives each placement. Returns the number placed.
template <class OnPlaced>
int Replay(const std::vector<std::vector<int>>& letters, int rows, int cols, int wordCount,
           std::uint64_t seed, OnPlaced&& onPlaced) {
  GameRandom random(seed);
  const int maxWordLength = std::min(rows, cols);
  std::vector<int> grid(static_cast<std::size_t>(std::max(rows, 0) * std::max(cols, 0)), EMPTY);
  std::vector<int> remaining(letters.size());
  for (std::size_t i = 0; i < remaining.size(); ++i) remaining[i] = static_cast<int>(i);
  std::vector<int> directions;
  StartSet candidates;
  directions.reserve(DIRECTION_COUNT);

  int placed = 0;
  while (placed < wordCount && !remaining.empty()) {
    const int word = TakeAt(remaining, random.Below(static_cast<int>(remaining.size())));
    const std::vector<int>& text = letters[static_cast<std::size_t>(word)];
    const int length = static_cast<int>(text.size());
    if (length == 0 || length > maxWordLength) continue;

    directions.clear();
    for (int d = 0; d < DIRECTION_COUNT; ++d) directions.push_back(d);
    bool isPlaced = false;
    while (!isPlaced && !directions.empty()) {
      const int direction = TakeAt(directions, random.Below(static_cast<int>(directions.size())));
      const int colStep = COL_STEP[direction];
      const int rowStep = ROW_STEP[direction];
      int firstCol, lastCol, firstRow, lastRow;
      StartRange(colStep, length, cols - 1, firstCol, lastCol);
      StartRange(rowStep, length, rows - 1, firstRow, lastRow);
      const int cellStep = rowStep * cols + colStep;
      auto fitsAt = [&](int start) {
        for (int i = 0, cell = start; i < length; ++i, cell += cellStep) {
          const int current = grid[static_cast<std::size_t>(cell)];
          if (current != EMPTY && current != text[static_cast<std::size_t>(i)]) return false;
        }
        return true;
      };
      // Where no start fits, the game still draws every start once before it gives the direction
      // up; those draws are made without choosing among the starts.
      bool anyFits = false;
      for (int row = firstRow; row <= lastRow && !anyFits; ++row)
        for (int col = firstCol; col <= lastCol && !anyFits; ++col) anyFits = fitsAt(row * cols + col);
      if (!anyFits) {
        for (int left = (lastRow - firstRow + 1) * (lastCol - firstCol + 1); left > 0; --left)
          random.Skip(left);
        continue;
      }
      const int startCols = lastCol - firstCol + 1;
      candidates.Fill((lastRow - firstRow + 1) * startCols);

      while (candidates.Size() > 0) {
        const int index = candidates.TakeAt(random.Below(candidates.Size()));
        const int start = (firstRow + index / startCols) * cols + firstCol + index % startCols;
        if (!fitsAt(start)) continue;
        for (int i = 0, cell = start; i < length; ++i, cell += cellStep)
          grid[static_cast<std::size_t>(cell)] = text[static_cast<std::size_t>(i)];
        const int startCol = start % cols;
        const int startRow = start / cols;
        onPlaced(Placement{word, startCol, startRow, startCol + (length - 1) * colStep,
                           startRow + (length - 1) * rowStep});
        ++placed;
        isPlaced = true;
        break;
      }
    }
  }
  return placed;
}

}  // namespace

PlacementReplay::PlacementReplay(const std::vector<std::string>& words) {
  std::map<std::string, int> codes;
  for (const std::string& word : words) {
    // As the game splits a word: spaces removed, then one entry per code point.
    std::vector<std::string> characters;
    for (char c : word) {
      if (c == ' ') continue;
      const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
      if (continuation && !characters.empty())
        characters.back().push_back(c);
      else
        characters.emplace_back(1, c);
    }
    std::vector<int> text;
    for (const std::string& character : characters)
      text.push_back(codes.emplace(character, static_cast<int>(codes.size())).first->second);
    letters.push_back(std::move(text));
  }
}

std::vector<Placement> PlacementReplay::Place(int rows, int cols, int wordCount, std::uint64_t seed) const {
  std::vector<Placement> placements;
  Replay(letters, rows, cols, wordCount, seed, [&](const Placement& p) { placements.push_back(p); });
  return placements;
}

std::vector<long> PlacementReplay::PlacedAtLeast(int rows, int cols, int maxWords, std::uint64_t firstSeed,
                                                 long seedCount, long allowedShortfalls) const {
  std::vector<long> atLeast(static_cast<std::size_t>(maxWords) + 1, 0);
  int target = maxWords;
  for (long i = 0; i < seedCount; ++i) {
    const int placed = Replay(letters, rows, cols, target, firstSeed + static_cast<std::uint64_t>(i),
                              [](const Placement&) {});
    for (int k = 0; k <= placed; ++k) ++atLeast[static_cast<std::size_t>(k)];
    // Once a count has fallen short more often than allowed, it and every larger count have failed;
    // later seeds need only ask for fewer words, which is quicker.
    if (allowedShortfalls >= 0) {
      while (target > 0 && (i + 1) - atLeast[static_cast<std::size_t>(target)] > allowedShortfalls) --target;
    }
  }
  return atLeast;
}

}  // namespace LevelGen
