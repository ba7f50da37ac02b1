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

// The cells of a grid of up to 128 cells as bits, row-major.
__extension__ typedef unsigned __int128 CellBits;
constexpr int MAX_BIT_CELLS = 128;

CellBits Bit(int cell) {
  return CellBits{1} << cell;
}

// Where a word may start in one direction: every start of the range whose cells each hold nothing
// or the word's own letter there. Cell start + i * step must fit letter i, so the cells that fit
// letter i are shifted back by i * step onto the starts.
class FitFinder {
 public:
  FitFinder(int rows, int cols, int letterCount)
      : cols(cols), bits(rows * cols <= MAX_BIT_CELLS), grid(static_cast<std::size_t>(rows * cols), EMPTY) {
    if (bits) {
      empty = rows * cols == MAX_BIT_CELLS ? ~CellBits{0} : Bit(rows * cols) - 1;
      letterCells.assign(static_cast<std::size_t>(letterCount), CellBits{0});
    }
  }

  // Prepares the starts of rows firstRow..lastRow, columns firstCol..lastCol for `text` along
  // cellStep; true when any of them fits.
  bool Prepare(const std::vector<int>& text, int cellStep, int firstRow, int lastRow, int firstCol,
               int lastCol) {
    text_ = &text;
    cellStep_ = cellStep;
    if (!bits) {
      for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
          if (ScalarFits(row * cols + col)) return true;
      return false;
    }
    const CellBits rowOfStarts = Bit(lastCol - firstCol + 1) - 1;
    valid = 0;
    for (int row = firstRow; row <= lastRow; ++row) valid |= rowOfStarts << (row * cols + firstCol);
    for (std::size_t i = 0; i < text.size() && valid; ++i) {
      const CellBits fitting = empty | letterCells[static_cast<std::size_t>(text[i])];
      const int shift = static_cast<int>(i) * cellStep;
      valid &= shift >= 0 ? fitting >> shift : fitting << -shift;
    }
    return valid != 0;
  }

  // Whether the prepared word fits at this start.
  bool Fits(int start) const { return bits ? ((valid >> start) & 1) != 0 : ScalarFits(start); }

  // Writes the prepared word from this start.
  void Write(int start) {
    const std::vector<int>& text = *text_;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int cell = start + static_cast<int>(i) * cellStep_;
      grid[static_cast<std::size_t>(cell)] = text[i];
      if (bits) {
        empty &= ~Bit(cell);
        letterCells[static_cast<std::size_t>(text[i])] |= Bit(cell);
      }
    }
  }

 private:
  bool ScalarFits(int start) const {
    const std::vector<int>& text = *text_;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int current = grid[static_cast<std::size_t>(start + static_cast<int>(i) * cellStep_)];
      if (current != EMPTY && current != text[i]) return false;
    }
    return true;
  }

  int cols;
  bool bits;
  std::vector<int> grid;
  CellBits empty = 0;
  std::vector<CellBits> letterCells;
  CellBits valid = 0;
  const std::vector<int>* text_ = nullptr;
  int cellStep_ = 0;
};

// Replays one generation; `onPlaced` receives each placement. Returns the number placed.
template <class OnPlaced>
int Replay(const std::vector<std::vector<int>>& letters, int letterCount, int rows, int cols, int wordCount,
           std::uint64_t seed, OnPlaced&& onPlaced) {
  GameRandom random(seed);
  const int maxWordLength = std::min(rows, cols);
  FitFinder finder(std::max(rows, 0), std::max(cols, 0), letterCount);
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
      const int startCols = lastCol - firstCol + 1;
      const int startCount = (lastRow - firstRow + 1) * startCols;
      // Where no start fits, the game still draws every start once before it gives the direction
      // up; those draws are made without choosing among the starts.
      if (!finder.Prepare(text, rowStep * cols + colStep, firstRow, lastRow, firstCol, lastCol)) {
        random.SkipDown(startCount);
        continue;
      }
      candidates.Fill(startCount);
      while (candidates.Size() > 0) {
        const int index = candidates.TakeAt(random.Below(candidates.Size()));
        const int start = (firstRow + index / startCols) * cols + firstCol + index % startCols;
        if (!finder.Fits(start)) continue;
        finder.Write(start);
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
  letterCount = static_cast<int>(codes.size());
}

std::vector<Placement> PlacementReplay::Place(int rows, int cols, int wordCount, std::uint64_t seed) const {
  std::vector<Placement> placements;
  Replay(letters, letterCount, rows, cols, wordCount, seed,
         [&](const Placement& p) { placements.push_back(p); });
  return placements;
}

std::vector<long> PlacementReplay::PlacedAtLeast(int rows, int cols, int maxWords, std::uint64_t firstSeed,
                                                 long seedCount, long allowedShortfalls) const {
  std::vector<long> atLeast(static_cast<std::size_t>(maxWords) + 1, 0);
  int target = maxWords;
  for (long i = 0; i < seedCount; ++i) {
    const int placed = Replay(letters, letterCount, rows, cols, target,
                              firstSeed + static_cast<std::uint64_t>(i), [](const Placement&) {});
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
