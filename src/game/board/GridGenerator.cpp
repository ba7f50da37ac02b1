#include "game/board/GridGenerator.h"

#include <algorithm>
#include <array>

#include "engine/Random.h"

namespace Lexigrove::GameScreen {
namespace {

using Utils::Constants;

constexpr std::uint32_t kEmpty = 0;
constexpr std::uint32_t kFirstLongLetter = 257;

// The one-byte letter b as a string that lives as long as the program.
std::string_view OneByteLetter(std::uint32_t b) {
  static const std::array<char, 256> bytes = [] {
    std::array<char, 256> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<char>(i);
    return all;
  }();
  return {&bytes[b], 1};
}

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Marks bits 0 .. count-1 and nothing else.
void SetFirstBits(std::vector<std::uint64_t>& bits, int count) {
  const std::size_t words = (static_cast<std::size_t>(count) + 63) / 64;
  bits.assign(words, ~std::uint64_t{0});
  if (count % 64 != 0) bits.back() = (std::uint64_t{1} << (count % 64)) - 1;
}

// First and last start of a line of `length` cells along one axis with the
// given step, on an axis whose last index is `maxIndex`.
void StartRange(int step, int length, int maxIndex, int& first, int& last) {
  first = step < 0 ? length - 1 : 0;
  last = step > 0 ? maxIndex - (length - 1) : maxIndex;
}

// Bit counts without a popcount instruction (portable builds have none):
// byte i of the result counts the marked bits of byte i of x.
constexpr std::uint64_t ByteCounts(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
}

// kSelectInByte[b][r]: the index of the r-th marked bit of the byte b.
constexpr auto kSelectInByte = [] {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (int b = 0; b < 256; ++b) {
    int r = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (b & (1 << bit))
        table[static_cast<std::size_t>(b)][static_cast<std::size_t>(r++)] = static_cast<std::uint8_t>(bit);
  }
  return table;
}();

// Marks bits first .. first+count-1.
void MarkRun(std::vector<std::uint64_t>& bits, int first, int count) {
  while (count > 0) {
    const int bit = first % 64;
    const int run = std::min(count, 64 - bit);
    const std::uint64_t ones = run == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << run) - 1);
    bits[static_cast<std::size_t>(first / 64)] |= ones << bit;
    first += run;
    count -= run;
  }
}

// Clears the k-th marked bit (k from 0) from word `from` on and returns its
// index; k must be below the number of bits marked there.
int TakeKthBit(std::vector<std::uint64_t>& bits, int k, std::size_t from = 0) {
  constexpr std::uint64_t kBytes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  for (std::size_t w = from;; ++w) {
    const std::uint64_t word = bits[w];
    // Byte i of prefix: the marked bits in bytes 0 .. i (at most 64).
    const std::uint64_t prefix = ByteCounts(word) * kBytes;
    const int count = static_cast<int>(prefix >> 56);
    if (k >= count) {
      k -= count;
      continue;
    }
    // The byte holding it: the number of bytes whose prefix is at most k.
    const std::uint64_t above =
        ((prefix | kHighBits) - static_cast<std::uint64_t>(k + 1) * kBytes) & kHighBits;
    const int byte = 8 - static_cast<int>(((above >> 7) * kBytes) >> 56);
    const int before = static_cast<int>(((prefix << 8) >> (8 * byte)) & 0xFF);
    const auto value = static_cast<std::size_t>((word >> (8 * byte)) & 0xFF);
    const int bit = 8 * byte + kSelectInByte[value][static_cast<std::size_t>(k - before)];
    bits[w] &= ~(std::uint64_t{1} << bit);
    return static_cast<int>(w) * 64 + bit;
  }
}

}  // namespace

GridGenerator::Step GridGenerator::StepOf(Direction direction) {
  switch (direction) {
    case Direction::UP:
      return {0, -1};
    case Direction::UP_LEFT:
      return {-1, -1};
    case Direction::UP_RIGHT:
      return {1, -1};
    case Direction::DOWN:
      return {0, 1};
    case Direction::DOWN_LEFT:
      return {-1, 1};
    case Direction::DOWN_RIGHT:
      return {1, 1};
    case Direction::LEFT:
      return {-1, 0};
    case Direction::RIGHT:
      return {1, 0};
    case Direction::NONE:
      break;
  }
  return {0, 0};
}

const std::vector<GridGenerator::Direction>& GridGenerator::PlacementDirections() {
  static const std::vector<Direction> directions = {
      Direction::UP,        Direction::UP_LEFT,    Direction::UP_RIGHT, Direction::DOWN,
      Direction::DOWN_LEFT, Direction::DOWN_RIGHT, Direction::LEFT,     Direction::RIGHT};
  return directions;
}

std::string GridGenerator::RemoveSpaces(const std::string& word) {
  std::string result;
  result.reserve(word.size());
  for (char c : word)
    if (c != ' ') result.push_back(c);
  return result;
}

std::vector<std::string> GridGenerator::SplitCharacters(const std::string& word) {
  std::vector<std::string> characters;
  for (char c : word) {
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (continuation && !characters.empty())
      characters.back().push_back(c);
    else
      characters.emplace_back(1, c);
  }
  return characters;
}

RawMap GridGenerator::BuildRawMap(int totalCols, int totalRows, std::vector<std::string> wordList,
                                  int numOfWordsToAdd, GridWordSink* sink) {
  LetterGrid grid;
  Generate(totalCols, totalRows, wordList, numOfWordsToAdd, sink, grid);
  return grid.ToRawMap();
}

// --- The letter grid ---

std::uint32_t LetterGrid::Encode(std::string_view letter) {
  if (letter == Constants::GRID_EMPTY_CHARACTER) return kEmpty;
  if (letter.size() == 1) return 1 + static_cast<unsigned char>(letter[0]);
  for (std::size_t i = 0; i < longLetters_.size(); ++i)
    if (longLetters_[i] == letter) return kFirstLongLetter + static_cast<std::uint32_t>(i);
  longLetters_.emplace_back(letter);
  return kFirstLongLetter + static_cast<std::uint32_t>(longLetters_.size() - 1);
}

std::string_view LetterGrid::Letter(int col, int row) const {
  const std::uint32_t id =
      cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)];
  if (id == kEmpty) return Constants::GRID_EMPTY_CHARACTER;
  if (id < kFirstLongLetter) return OneByteLetter(id - 1);
  return longLetters_[id - kFirstLongLetter];
}

RawMap LetterGrid::ToRawMap() const {
  RawMap map(static_cast<std::size_t>(rows_));
  for (int row = 0; row < rows_; ++row) {
    auto& cells = map[static_cast<std::size_t>(row)];
    cells.reserve(static_cast<std::size_t>(cols_));
    for (int col = 0; col < cols_; ++col) cells.emplace_back(Letter(col, row));
  }
  return map;
}

// --- Generation ---

void GridGenerator::Generate(int totalCols, int totalRows, const std::vector<std::string>& wordList,
                             int numOfWordsToAdd, GridWordSink* sink, LetterGrid& grid) {
  totalCols = std::max(totalCols, 0);
  totalRows = std::max(totalRows, 0);
  const int maxRow = totalRows - 1;
  const int maxCol = totalCols - 1;
  const int maxWordLength = std::min(totalRows, totalCols);
  grid.cols_ = totalCols;
  grid.rows_ = totalRows;
  grid.cells_.assign(static_cast<std::size_t>(totalRows) * static_cast<std::size_t>(totalCols), kEmpty);
  grid.longLetters_.clear();
  std::uint32_t* const cells = grid.cells_.data();
  const std::size_t cellWords = (grid.cells_.size() + 63) / 64;

  // Drawing entry k of the words left and removing it, the others keeping
  // their order, is taking the k-th word still marked.
  int wordsLeft = static_cast<int>(wordList.size());
  SetFirstBits(grid.wordsLeft_, wordsLeft);
  int placed = 0;
  while (placed < numOfWordsToAdd && wordsLeft > 0) {
    const int entry = TakeKthBit(grid.wordsLeft_, Engine::Random::Range(0, wordsLeft));
    --wordsLeft;
    const std::string& actualWord = wordList[static_cast<std::size_t>(entry)];
    std::string& wordWithoutSpaces = grid.wordWithoutSpaces_;
    wordWithoutSpaces.clear();
    for (char c : actualWord)
      if (c != ' ') wordWithoutSpaces.push_back(c);
    // Its letters: a lead byte with the continuation bytes after it.
    std::vector<std::uint32_t>& letters = grid.letters_;
    letters.clear();
    const std::size_t size = wordWithoutSpaces.size();
    for (std::size_t begin = 0; begin < size;) {
      std::size_t end = begin + 1;
      while (end < size && IsContinuation(wordWithoutSpaces[end])) ++end;
      letters.push_back(grid.Encode(std::string_view(wordWithoutSpaces).substr(begin, end - begin)));
      begin = end;
    }
    const int length = static_cast<int>(letters.size());
    if (length == 0 || length > maxWordLength) continue;

    // Directions left, in placement order; taking one keeps the others' order.
    Direction directions[8];
    int directionsLeft = 0;
    for (Direction d : PlacementDirections()) directions[directionsLeft++] = d;
    bool isPlaced = false;
    while (!isPlaced && directionsLeft > 0) {
      const int taken = Engine::Random::Range(0, directionsLeft);
      const Step step = StepOf(directions[taken]);
      std::copy(directions + taken + 1, directions + directionsLeft, directions + taken);
      --directionsLeft;
      int firstCol, lastCol, firstRow, lastRow;
      StartRange(step.col, length, maxCol, firstCol, lastCol);
      StartRange(step.row, length, maxRow, firstRow, lastRow);
      // The candidate starts, row by row and column by column within a row,
      // are bits over the cells of the board in the same order; drawing
      // candidate c takes the c-th start still marked.
      const int width = lastCol - firstCol + 1;
      int candidatesLeft = width * (lastRow - firstRow + 1);
      grid.candidatesLeft_.assign(cellWords, 0);
      for (int row = firstRow; row <= lastRow; ++row)
        MarkRun(grid.candidatesLeft_, row * totalCols + firstCol, width);
      const auto firstWord = static_cast<std::size_t>((firstRow * totalCols + firstCol) / 64);
      const int stride = step.row * totalCols + step.col;
      while (candidatesLeft > 0) {
        const int start =
            TakeKthBit(grid.candidatesLeft_, Engine::Random::Range(0, candidatesLeft), firstWord);
        --candidatesLeft;
        std::uint32_t* cell = cells + start;
        // Every letter is tested, without a branch per letter: the outcome is
        // the same as stopping at the first that does not fit.
        bool fits = true;
        for (int i = 0; i < length; ++i) {
          const std::uint32_t current = cell[static_cast<std::ptrdiff_t>(i) * stride];
          fits &= (current == kEmpty) | (current == letters[static_cast<std::size_t>(i)]);
        }
        if (!fits) continue;

        for (int i = 0; i < length; ++i)
          cell[static_cast<std::ptrdiff_t>(i) * stride] = letters[static_cast<std::size_t>(i)];
        const int startCol = start % totalCols;
        const int startRow = start / totalCols;
        const int endCol = startCol + (length - 1) * step.col;
        const int endRow = startRow + (length - 1) * step.row;
        if (sink) sink->OnWordAddedToGrid(actualWord, wordWithoutSpaces, startCol, startRow, endCol, endRow);
        ++placed;
        isPlaced = true;
        break;
      }
    }
  }

  const int alphabetSize = static_cast<int>(Constants::ALPHABET_ARRAY.size());
  std::array<std::uint32_t, std::tuple_size_v<decltype(Constants::ALPHABET_ARRAY)>> alphabet{};
  for (std::size_t i = 0; i < alphabet.size(); ++i) alphabet[i] = grid.Encode(Constants::ALPHABET_ARRAY[i]);
  for (std::uint32_t& value : grid.cells_)
    if (value == kEmpty) value = alphabet[static_cast<std::size_t>(Engine::Random::Range(0, alphabetSize))];
}

}  // namespace Lexigrove::GameScreen
