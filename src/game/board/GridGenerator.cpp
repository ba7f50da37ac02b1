#include "game/board/GridGenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/Random.h"

// x86-64 processors count and select bits in one instruction each where they
// have the instructions for it; generation checks for them as it runs.
#if (defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))) && !defined(__EMSCRIPTEN__)
#define LEXIGROVE_BIT_INSTRUCTIONS 1
#define LEXIGROVE_BIT_TARGET __attribute__((target("popcnt,bmi,bmi2")))
#else
#define LEXIGROVE_BIT_INSTRUCTIONS 0
#endif

namespace Lexigrove::GameScreen {
namespace {

using Utils::Constants;
using Direction = Constants::Direction;

constexpr std::uint32_t kEmpty = 0;
constexpr std::uint32_t kFirstLongLetter = 257;

constexpr std::array<Direction, 8> kPlacementOrder = {
    Direction::UP,        Direction::UP_LEFT,    Direction::UP_RIGHT, Direction::DOWN,
    Direction::DOWN_LEFT, Direction::DOWN_RIGHT, Direction::LEFT,     Direction::RIGHT};

constexpr GridGenerator::Step StepFor(Direction direction) {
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

// The steps of the directions in placement order.
constexpr auto kPlacementSteps = [] {
  std::array<GridGenerator::Step, kPlacementOrder.size()> steps{};
  for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = StepFor(kPlacementOrder[i]);
  return steps;
}();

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

// The id of a one-byte letter; the empty cell's character stands for the empty cell.
std::uint32_t OneByteId(char c) {
  const bool empty = Constants::GRID_EMPTY_CHARACTER.size() == 1 && c == Constants::GRID_EMPTY_CHARACTER[0];
  return empty ? kEmpty : 1 + static_cast<unsigned char>(c);
}

// OneByteId with the empty cell's character looked up once.
struct OneByteIds {
  int emptyByte = Constants::GRID_EMPTY_CHARACTER.size() == 1
                      ? static_cast<unsigned char>(Constants::GRID_EMPTY_CHARACTER[0])
                      : -1;
  std::uint32_t operator()(char c) const {
    const auto byte = static_cast<unsigned char>(c);
    return byte == emptyByte ? kEmpty : 1u + byte;
  }
};

// First and last start of a line of `length` cells along one axis with the
// given step, on an axis whose last index is `maxIndex`.
// (Masks, not branches: the step's sign is as likely one way as another.)
void StartRange(int step, int length, int maxIndex, int& first, int& last) {
  const int span = length - 1;
  first = span & -static_cast<int>(step < 0);
  last = maxIndex - (span & -static_cast<int>(step > 0));
}

// --- Bits ---

// Marks bits 0 .. count-1 and nothing else.
void SetFirstBits(std::vector<std::uint64_t>& bits, int count) {
  const std::size_t words = (static_cast<std::size_t>(count) + 63) / 64;
  bits.assign(words, ~std::uint64_t{0});
  if (count % 64 != 0) bits.back() = (std::uint64_t{1} << (count % 64)) - 1;
}

// Bit counts without a popcount instruction (portable builds have none):
// byte i of the result counts the marked bits of byte i of x.
constexpr std::uint64_t ByteCounts(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
}

constexpr std::uint64_t kBytes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Bit operations by arithmetic, for every processor.
struct PortableBits {
  static constexpr bool kOneInstruction = false;
  static int Count(std::uint64_t x) { return static_cast<int>((ByteCounts(x) * kBytes) >> 56); }
  static int Select(std::uint64_t word, int k);
};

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

// The index of the k-th marked bit of word (k from 0, below its count).
int PortableBits::Select(std::uint64_t word, int k) {
  // Byte i of prefix: the marked bits in bytes 0 .. i (at most 64).
  const std::uint64_t prefix = ByteCounts(word) * kBytes;
  // The byte holding it: the number of bytes whose prefix is at most k.
  const std::uint64_t above = ((prefix | kHighBits) - static_cast<std::uint64_t>(k + 1) * kBytes) & kHighBits;
  const int byte = 8 - static_cast<int>(((above >> 7) * kBytes) >> 56);
  const int before = static_cast<int>(((prefix << 8) >> (8 * byte)) & 0xFF);
  const auto value = static_cast<std::size_t>((word >> (8 * byte)) & 0xFF);
  return 8 * byte + kSelectInByte[value][static_cast<std::size_t>(k - before)];
}

#if LEXIGROVE_BIT_INSTRUCTIONS
// Bit operations by the instructions that x86-64 processors from about 2013 on
// have for them: a count, and a deposit that finds the k-th marked bit.
// Only code that checked the processor for them runs these.
struct BitInstructions {
  static constexpr bool kOneInstruction = true;
  LEXIGROVE_BIT_TARGET static int Count(std::uint64_t x) { return __builtin_popcountll(x); }
  LEXIGROVE_BIT_TARGET static int Select(std::uint64_t word, int k) {
    return __builtin_ctzll(__builtin_ia32_pdep_di(std::uint64_t{1} << k, word));
  }
};

bool ProcessorHasBitInstructions() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2");
  }();
  return has;
}
#endif

// Clears the k-th marked bit (k from 0) from word `from` on and returns its
// index; k must be below the number of bits marked there.
template <class BitOps>
int TakeKthBit(std::vector<std::uint64_t>& bits, int k, std::size_t from = 0) {
  for (std::size_t w = from;; ++w) {
    const int count = BitOps::Count(bits[w]);
    if (k >= count) {
      k -= count;
      continue;
    }
    const int bit = BitOps::Select(bits[w], k);
    bits[w] &= ~(std::uint64_t{1} << bit);
    return static_cast<int>(w) * 64 + bit;
  }
}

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

// --- Sets of cells ---

// The starts of one direction for a word: rows firstRow .. firstRow + rows - 1,
// columns firstCol .. firstCol + width - 1 of a board `cols` wide.
struct Starts {
  int firstRow;
  int rows;
  int firstCol;
  int width;
  int cols;
  int stride;  // from one letter's cell to the next
};

// The starts of a word of `length` letters going `step` on a cols x rows board.
Starts StartsOf(GridGenerator::Step step, int length, int cols, int rows) {
  int firstCol, lastCol, firstRow, lastRow;
  StartRange(step.col, length, cols - 1, firstCol, lastCol);
  StartRange(step.row, length, rows - 1, firstRow, lastRow);
  return {firstRow, lastRow - firstRow + 1,    firstCol, lastCol - firstCol + 1,
          cols,     step.row * cols + step.col};
}

// The letters held by the cells, as one set of cells per letter id, shared by
// both kinds of sets; only the letters of the last grid are cleared.
void ResetLetterCells(GridWorkspace& work, std::size_t words) {
  if (words != work.words || work.letterCells.size() < kFirstLongLetter * words) {
    work.words = words;
    work.letterCells.assign(kFirstLongLetter * words, 0);
    work.lettersHeld.assign((kFirstLongLetter + 63) / 64, 0);
  } else {
    for (std::size_t w = 0; w < work.lettersHeld.size(); ++w) {
      for (std::uint64_t bits = work.lettersHeld[w]; bits != 0; bits &= bits - 1) {
        const std::size_t id = 64 * w + static_cast<std::size_t>(std::countr_zero(bits));
        std::fill_n(work.letterCells.begin() + static_cast<std::ptrdiff_t>(id * words), words, 0);
      }
      work.lettersHeld[w] = 0;
    }
  }
}

void MarkLetterCell(GridWorkspace& work, std::uint32_t id, int cell) {
  work.letterCells[static_cast<std::size_t>(id) * work.words + static_cast<std::size_t>(cell / 64)] |=
      std::uint64_t{1} << (cell % 64);
  work.lettersHeld[id / 64] |= std::uint64_t{1} << (id % 64);
}

// Boards of up to 128 cells: every set is two 64-bit halves, worked on as
// one 128-bit integer, and a set of starts is a run of columns repeated down
// the rows by one multiplication.
template <class Ops>
class SmallCellSets {
 public:
  using BitOps = Ops;
  static constexpr int kMaxCells = 128;

  SmallCellSets(GridWorkspace& work, int cols, int rows) : work_(work) {
    ResetLetterCells(work, 2);
    const int cells = cols * rows;
    Store(empty_, cells == kMaxCells ? ~Bits{0} : (Bits{1} << cells) - 1);
    if (work.patternCols != cols || work.patternRows != rows) {
      work.patternCols = cols;
      work.patternRows = rows;
      work.cellRows.resize(static_cast<std::size_t>(cells));
      for (int cell = 0; cell < cells; ++cell)
        work.cellRows[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(cell / cols);
      // The set of starts of every direction and length: a run of columns
      // repeated down the rows (bit r * cols for each row r) by one multiplication.
      work.startSets.assign(2 * kPlacementSteps.size() * kLengthSlots, 0);
      for (std::size_t d = 0; d < kPlacementSteps.size(); ++d)
        for (int n = 1; n <= std::min({cols, rows, kMaxLength}); ++n) {
          const Starts starts = StartsOf(kPlacementSteps[d], n, cols, rows);
          Bits rowsPattern = 0;
          for (int row = 0; row < starts.rows; ++row) rowsPattern |= Bits{1} << (row * cols);
          const Bits run = starts.width == kMaxCells ? ~Bits{0} : (Bits{1} << starts.width) - 1;
          Store(&work.startSets[StartSet(d, n)],
                (run << (starts.firstRow * starts.cols + starts.firstCol)) * rowsPattern);
        }
    }
  }

  // The cells where each letter of the next word fits: empty or holding it.
  void BeginWord(const std::uint32_t* letters, int length) {
    const Bits empty = Load(empty_);
    for (int i = 0; i < length; ++i)
      letterFits_[i] = empty | Load(&work_.letterCells[2 * static_cast<std::size_t>(letters[i])]);
  }

  // Makes the starts the candidates and works out where the word begun fits;
  // false when it fits at none of them.
  bool Prepare(std::size_t direction, const Starts& starts, const std::uint32_t* /*letters*/, int length) {
    const Bits candidates = Load(&work_.startSets[StartSet(direction, length)]);
    // Letter i fits the cell i steps on from the start, so the cells where
    // it fits are moved back by i steps onto the starts.
    Bits fitting = candidates;
    if (starts.stride >= 0)
      for (int i = 0; i < length; ++i) fitting &= letterFits_[i] >> (i * starts.stride);
    else
      for (int i = 0; i < length; ++i) fitting &= letterFits_[i] << (i * -starts.stride);
    if (fitting == 0) return false;
    Store(candidates_, candidates);
    Store(fitting_, fitting);
    starts_ = starts;
    return true;
  }

  // Draws candidates with draw(n) for n = the candidates left, taking each
  // drawn one out, until one where the word fits; returns its cell.
  template <class Draw>
  int Choose(int candidatesLeft, Draw&& draw) {
    if constexpr (BitOps::kOneInstruction)
      return ChooseBySelecting(candidatesLeft, draw);
    else
      return ChooseByRanks(candidatesLeft, draw);
  }

  template <class Draw>
  int ChooseBySelecting(int candidatesLeft, Draw& draw) {
    // Each draw finds its candidate in one instruction. The halves stay in
    // registers, and which half a draw falls in is a mask, not a branch: it
    // is as likely one way as the other.
    std::uint64_t low = candidates_[0];
    std::uint64_t high = candidates_[1];
    const std::uint64_t lowFitting = fitting_[0];
    const std::uint64_t highFitting = fitting_[1];
    int lowCount = BitOps::Count(low);
    for (;; --candidatesLeft) {
      const int k = draw(candidatesLeft);
      const std::uint64_t inHigh = std::uint64_t{0} - static_cast<std::uint64_t>(k >= lowCount);
      const int bit =
          BitOps::Select((high & inHigh) | (low & ~inHigh), k - (lowCount & static_cast<int>(inHigh)));
      const std::uint64_t taken = std::uint64_t{1} << bit;
      if ((((highFitting & inHigh) | (lowFitting & ~inHigh)) & taken) != 0)
        return static_cast<int>(inHigh & 64) + bit;
      low ^= taken & ~inHigh;
      high ^= taken & inHigh;
      lowCount -= static_cast<int>(~inHigh & 1);
    }
  }

  template <class Draw>
  int ChooseByRanks(int candidatesLeft, Draw& draw) {
    // Few fitting starts (where most draws are made): only their ranks among
    // the candidates left are followed, one per byte of one word or two. A
    // draw equal to a rank is that start; a draw that hits none takes out a
    // start ranked below every rank above it.
    constexpr int kLanes = 16;
    if (PortableBits::Count(fitting_[0]) + PortableBits::Count(fitting_[1]) <= kLanes) {
      // Row-major rank among the starts: row * width + col - offset.
      const int offset = starts_.firstRow * starts_.width + starts_.firstCol;
      const int narrowing = starts_.width - starts_.cols;
      std::uint8_t bytes[2 * 8] = {};
      int lane = 0;
      for (int half = 0; half < 2; ++half)
        for (std::uint64_t bits = fitting_[half]; bits != 0; bits &= bits - 1) {
          const int cell = 64 * half + std::countr_zero(bits);
          bytes[lane++] = static_cast<std::uint8_t>(
              work_.cellRows[static_cast<std::size_t>(cell)] * narrowing + cell - offset);
        }
      std::uint64_t ranks[2];
      std::memcpy(ranks, bytes, sizeof ranks);
      // The high bit of each byte in use.
      const std::uint64_t lanes[2] = {lane >= 8 ? kHighBits : kHighBits >> (8 * (8 - lane)),
                                      lane <= 8 ? 0 : kHighBits >> (8 * (16 - lane))};
      // Every rank and every draw is below 128, so the bytes never borrow
      // from each other.
      if (lane <= 8) {
        for (;; --candidatesLeft) {
          const auto drawn = static_cast<std::uint64_t>(draw(candidatesLeft));
          const std::uint64_t atLeast = ((ranks[0] | kHighBits) - drawn * kBytes) & lanes[0];
          const std::uint64_t above = ((ranks[0] | kHighBits) - (drawn + 1) * kBytes) & lanes[0];
          if (atLeast != above) return FittingStart(std::countr_zero(atLeast ^ above) / 8);
          ranks[0] -= above >> 7;
        }
      }
      for (;; --candidatesLeft) {
        const auto drawn = static_cast<std::uint64_t>(draw(candidatesLeft));
        const std::uint64_t atLeast0 = ((ranks[0] | kHighBits) - drawn * kBytes) & lanes[0];
        const std::uint64_t atLeast1 = ((ranks[1] | kHighBits) - drawn * kBytes) & lanes[1];
        const std::uint64_t above0 = ((ranks[0] | kHighBits) - (drawn + 1) * kBytes) & lanes[0];
        const std::uint64_t above1 = ((ranks[1] | kHighBits) - (drawn + 1) * kBytes) & lanes[1];
        const std::uint64_t hit0 = atLeast0 ^ above0;
        const std::uint64_t hit1 = atLeast1 ^ above1;
        if ((hit0 | hit1) != 0)
          return FittingStart(hit0 != 0 ? std::countr_zero(hit0) / 8 : 8 + std::countr_zero(hit1) / 8);
        ranks[0] -= above0 >> 7;
        ranks[1] -= above1 >> 7;
      }
    }
    // Many fitting starts (a hit comes soon): the candidates themselves.
    lowPrefix_ = ByteCounts(candidates_[0]) * kBytes;
    highPrefix_ = ByteCounts(candidates_[1]) * kBytes;
    for (;; --candidatesLeft) {
      const int start = Take(draw(candidatesLeft));
      if (Fits(start)) return start;
    }
  }

  // The cell of the k-th fitting start (k from 0).
  int FittingStart(int k) const {
    const int lowCount = PortableBits::Count(fitting_[0]);
    return k < lowCount ? PortableBits::Select(fitting_[0], k)
                        : 64 + PortableBits::Select(fitting_[1], k - lowCount);
  }

  // Takes the k-th candidate left and returns its cell. The running bit
  // counts of each half's bytes are kept from one draw to the next.
  int Take(int k) {
    const int lowCount = static_cast<int>(lowPrefix_ >> 56);
    const bool high = k >= lowCount;
    const int rank = high ? k - lowCount : k;
    const std::uint64_t prefix = high ? highPrefix_ : lowPrefix_;
    const std::uint64_t word = high ? candidates_[1] : candidates_[0];
    // The byte holding it: the first whose running count exceeds the rank.
    const std::uint64_t above =
        ((prefix | kHighBits) - static_cast<std::uint64_t>(rank + 1) * kBytes) & kHighBits;
    const int byte = std::countr_zero(above) / 8;
    const int before = static_cast<int>(((prefix << 8) >> (8 * byte)) & 0xFF);
    const auto value = static_cast<std::size_t>((word >> (8 * byte)) & 0xFF);
    const int bit = 8 * byte + kSelectInByte[value][static_cast<std::size_t>(rank - before)];
    const std::uint64_t newWord = word & ~(std::uint64_t{1} << bit);
    const std::uint64_t newPrefix = prefix - (kBytes << (8 * byte));
    candidates_[0] = high ? candidates_[0] : newWord;
    candidates_[1] = high ? newWord : candidates_[1];
    lowPrefix_ = high ? lowPrefix_ : newPrefix;
    highPrefix_ = high ? newPrefix : highPrefix_;
    return (high ? 64 : 0) + bit;
  }

  bool Fits(int start) const { return (fitting_[start / 64] >> (start % 64)) & 1; }

  void Mark(std::uint32_t id, int cell) {
    if (id == kEmpty) return;  // the empty cell's character written by a word leaves the cell empty
    empty_[cell / 64] &= ~(std::uint64_t{1} << (cell % 64));
    MarkLetterCell(work_, id, cell);
  }

  // Calls f with each empty cell in row-major order.
  template <class F>
  void ForEachEmpty(F&& f) const {
    for (int half = 0; half < 2; ++half)
      for (std::uint64_t bits = empty_[half]; bits != 0; bits &= bits - 1)
        f(64 * half + std::countr_zero(bits));
  }

 private:
  __extension__ typedef unsigned __int128 Bits;
  static Bits Load(const std::uint64_t* halves) { return halves[0] | (static_cast<Bits>(halves[1]) << 64); }
  static void Store(std::uint64_t* halves, Bits bits) {
    halves[0] = static_cast<std::uint64_t>(bits);
    halves[1] = static_cast<std::uint64_t>(bits >> 64);
  }

  GridWorkspace& work_;
  std::uint64_t empty_[2] = {};
  std::uint64_t candidates_[2] = {};
  std::uint64_t fitting_[2] = {};
  std::uint64_t lowPrefix_ = 0;   // byte i: the candidates in bytes 0 .. i of the low half,
  std::uint64_t highPrefix_ = 0;  // and of the high half
  Starts starts_{};
  // A word is at most as long as the shorter side, and a side of a board of
  // 128 cells or fewer is at most 11 cells when the other is longer.
  static constexpr int kMaxLength = 11;
  Bits letterFits_[kMaxLength] = {};

  // Where the starts of direction d for a word of n letters are kept.
  static constexpr std::size_t kLengthSlots = kMaxLength + 1;
  static std::size_t StartSet(std::size_t d, int n) {
    return 2 * (d * kLengthSlots + static_cast<std::size_t>(n));
  }
};

// Boards of any size: the sets are words in the workspace.
template <class Ops>
class LargeCellSets {
 public:
  using BitOps = Ops;
  LargeCellSets(GridWorkspace& work, int cols, int rows) : work_(work) {
    const int cells = cols * rows;
    words_ = (static_cast<std::size_t>(cells) + 63) / 64;
    ResetLetterCells(work, words_);
    SetFirstBits(work.empty, cells);
    work.candidates.resize(words_);
    work.fitting.resize(words_);
  }

  void BeginWord(const std::uint32_t*, int) {}

  bool Prepare(std::size_t /*direction*/, const Starts& starts, const std::uint32_t* letters, int length) {
    std::fill(work_.candidates.begin(), work_.candidates.end(), 0);
    for (int row = starts.firstRow; row < starts.firstRow + starts.rows; ++row)
      MarkRun(work_.candidates, row * starts.cols + starts.firstCol, starts.width);
    firstWord_ = static_cast<std::size_t>((starts.firstRow * starts.cols + starts.firstCol) / 64);
    std::copy(work_.candidates.begin(), work_.candidates.end(), work_.fitting.begin());
    std::uint64_t any = 1;
    for (int i = 0; i < length && any; ++i) {
      const std::uint64_t* own = work_.letterCells.data() + letters[i] * words_;
      any = 0;
      for (std::size_t w = firstWord_; w < words_; ++w) {
        work_.fitting[w] &= ShiftedFit(own, w, i * starts.stride);
        any |= work_.fitting[w];
      }
    }
    return any != 0;
  }

  template <class Draw>
  int Choose(int candidatesLeft, Draw&& draw) {
    for (;; --candidatesLeft) {
      const int start = TakeKthBit<BitOps>(work_.candidates, draw(candidatesLeft), firstWord_);
      if (Fits(start)) return start;
    }
  }

  bool Fits(int start) const {
    return (work_.fitting[static_cast<std::size_t>(start / 64)] >> (start % 64)) & 1;
  }

  void Mark(std::uint32_t id, int cell) {
    if (id == kEmpty) return;
    work_.empty[static_cast<std::size_t>(cell / 64)] &= ~(std::uint64_t{1} << (cell % 64));
    MarkLetterCell(work_, id, cell);
  }

  template <class F>
  void ForEachEmpty(F&& f) const {
    for (std::size_t w = 0; w < words_; ++w)
      for (std::uint64_t bits = work_.empty[w]; bits != 0; bits &= bits - 1)
        f(static_cast<int>(w) * 64 + std::countr_zero(bits));
  }

 private:
  // Word w of the cells where a letter fits (empty, or holding the letter
  // itself: `own`), moved by `shift` cells: bit i of the result is bit
  // i + shift of the set; cells off the board count as not fitting.
  std::uint64_t ShiftedFit(const std::uint64_t* own, std::size_t w, int shift) const {
    const auto source = static_cast<std::ptrdiff_t>(w) + (shift >> 6);  // shift >> 6 rounds down
    const int bit = shift & 63;
    const auto at = [&](std::ptrdiff_t i) {
      return i >= 0 && i < static_cast<std::ptrdiff_t>(words_)
                 ? work_.empty[static_cast<std::size_t>(i)] | own[static_cast<std::size_t>(i)]
                 : std::uint64_t{0};
    };
    const std::uint64_t low = at(source) >> bit;
    return bit == 0 ? low : low | (at(source + 1) << (64 - bit));
  }

  GridWorkspace& work_;
  std::size_t words_ = 0;
  std::size_t firstWord_ = 0;
};

// The fill letters as ids: one-byte letters have fixed ids, so the table is
// made once; a longer letter (none today) makes it per grid.
struct Alphabet {
  std::array<std::uint32_t, std::tuple_size_v<decltype(Constants::ALPHABET_ARRAY)>> ids{};
  bool oneByte = true;
};
const Alphabet& OneByteAlphabet() {
  static const Alphabet alphabet = [] {
    Alphabet made;
    for (std::size_t i = 0; i < made.ids.size(); ++i) {
      const std::string& letter = Constants::ALPHABET_ARRAY[i];
      made.oneByte = made.oneByte && letter.size() == 1;
      made.ids[i] = letter.size() == 1 ? OneByteId(letter[0]) : kEmpty;
    }
    return made;
  }();
  return alphabet;
}

}  // namespace

GridGenerator::Step GridGenerator::StepOf(Direction direction) {
  return StepFor(direction);
}

const std::vector<GridGenerator::Direction>& GridGenerator::PlacementDirections() {
  static const std::vector<Direction> directions(kPlacementOrder.begin(), kPlacementOrder.end());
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

RawMap GridGenerator::BuildRawMap(int totalCols, int totalRows, const std::vector<std::string>& wordList,
                                  int numOfWordsToAdd, GridWordSink* sink) {
  LetterGrid grid;
  Generate(totalCols, totalRows, wordList, numOfWordsToAdd, sink, grid);
  return grid.ToRawMap();
}

// --- The letter grid ---

std::uint32_t LetterGrid::Encode(std::string_view letter) {
  if (letter.size() == 1) return OneByteId(letter[0]);
  if (letter == Constants::GRID_EMPTY_CHARACTER) return kEmpty;
  for (std::size_t i = 0; i < longLetters_.size(); ++i)
    if (longLetters_[i] == letter) return kFirstLongLetter + static_cast<std::uint32_t>(i);
  longLetters_.emplace_back(letter);
  const auto id = kFirstLongLetter + static_cast<std::uint32_t>(longLetters_.size() - 1);
  work_.letterCells.resize((static_cast<std::size_t>(id) + 1) * work_.words, 0);
  work_.lettersHeld.resize(static_cast<std::size_t>(id) / 64 + 1, 0);
  return id;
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

struct GridPlacement {
  using Step = GridGenerator::Step;
  // Generation over one kind of set of cells (small boards in registers,
  // others in the workspace).
  template <class CellSets>
  static void Place(int totalCols, int totalRows, const std::vector<std::string>& wordList,
                    int numOfWordsToAdd, GridWordSink* sink, LetterGrid& grid);
};

namespace {

bool bitInstructionsAllowed = true;

#if LEXIGROVE_BIT_INSTRUCTIONS
// Generation compiled, with everything it calls, for the processor's bit instructions.
template <template <class> class CellSets>
LEXIGROVE_BIT_TARGET __attribute__((flatten)) void PlaceWithBitInstructions(
    int totalCols, int totalRows, const std::vector<std::string>& wordList, int numOfWordsToAdd,
    GridWordSink* sink, LetterGrid& grid) {
  GridPlacement::Place<CellSets<BitInstructions>>(totalCols, totalRows, wordList, numOfWordsToAdd, sink,
                                                  grid);
}
#endif

}  // namespace

bool GridGenerator::AllowBitInstructions(bool allowed) {
  bitInstructionsAllowed = allowed;
#if LEXIGROVE_BIT_INSTRUCTIONS
  return allowed && ProcessorHasBitInstructions();
#else
  return false;
#endif
}

void GridGenerator::Generate(int totalCols, int totalRows, const std::vector<std::string>& wordList,
                             int numOfWordsToAdd, GridWordSink* sink, LetterGrid& grid) {
  totalCols = std::max(totalCols, 0);
  totalRows = std::max(totalRows, 0);
  const bool small = totalCols * totalRows <= SmallCellSets<PortableBits>::kMaxCells;
#if LEXIGROVE_BIT_INSTRUCTIONS
  if (bitInstructionsAllowed && ProcessorHasBitInstructions()) {
    if (small)
      PlaceWithBitInstructions<SmallCellSets>(totalCols, totalRows, wordList, numOfWordsToAdd, sink, grid);
    else
      PlaceWithBitInstructions<LargeCellSets>(totalCols, totalRows, wordList, numOfWordsToAdd, sink, grid);
    return;
  }
#endif
  if (small)
    GridPlacement::Place<SmallCellSets<PortableBits>>(totalCols, totalRows, wordList, numOfWordsToAdd, sink,
                                                      grid);
  else
    GridPlacement::Place<LargeCellSets<PortableBits>>(totalCols, totalRows, wordList, numOfWordsToAdd, sink,
                                                      grid);
}

template <class CellSets>
void GridPlacement::Place(int totalCols, int totalRows, const std::vector<std::string>& wordList,
                          int numOfWordsToAdd, GridWordSink* sink, LetterGrid& grid) {
  const int maxWordLength = std::min(totalRows, totalCols);
  grid.cols_ = totalCols;
  grid.rows_ = totalRows;
  // Every cell is written below, by a word or by the fill.
  grid.cells_.resize(static_cast<std::size_t>(totalRows) * static_cast<std::size_t>(totalCols));
  grid.longLetters_.clear();
  std::uint32_t* const cells = grid.cells_.data();
  GridWorkspace& work = grid.work_;
  CellSets sets(work, totalCols, totalRows);
  const OneByteIds ids;

  // Drawing entry k of the words left and removing it, the others keeping
  // their order, is taking the k-th word still marked.
  int wordsLeft = static_cast<int>(wordList.size());
  SetFirstBits(work.wordsLeft, wordsLeft);
  int placed = 0;
  while (placed < numOfWordsToAdd && wordsLeft > 0) {
    const int entry =
        TakeKthBit<typename CellSets::BitOps>(work.wordsLeft, Engine::Random::Range(0, wordsLeft));
    --wordsLeft;
    const std::string& actualWord = wordList[static_cast<std::size_t>(entry)];
    // The word without spaces, and its letters: each a lead byte with the
    // continuation bytes after it (the first byte always begins one).
    std::string& wordWithoutSpaces = work.wordWithoutSpaces;
    wordWithoutSpaces.resize(actualWord.size());
    char* const bytes = wordWithoutSpaces.data();
    std::size_t size = 0;
    bool oneByteLetters = true;
    for (const char c : actualWord) {
      if (c == ' ') continue;
      oneByteLetters &= !(static_cast<unsigned char>(c) & 0x80);
      bytes[size++] = c;
    }
    wordWithoutSpaces.resize(size);
    work.letters.resize(size);
    std::uint32_t* const letters = work.letters.data();
    int length = 0;
    if (oneByteLetters) {
      length = static_cast<int>(size);
      if (length == 0 || length > maxWordLength) continue;
      for (std::size_t i = 0; i < size; ++i) letters[i] = ids(bytes[i]);
    } else {
      for (std::size_t i = 0; i < size; ++i) length += i == 0 || !IsContinuation(bytes[i]);
      if (length == 0 || length > maxWordLength) continue;
      length = 0;
      for (std::size_t begin = 0; begin < size;) {
        std::size_t end = begin + 1;
        while (end < size && IsContinuation(bytes[end])) ++end;
        letters[length++] = end == begin + 1
                                ? ids(bytes[begin])
                                : grid.Encode(std::string_view(wordWithoutSpaces).substr(begin, end - begin));
        begin = end;
      }
    }

    sets.BeginWord(letters, length);
    // Directions left, in placement order, four bits each (entry i in bits
    // 4i .. 4i+3); taking one keeps the others' order.
    static_assert(kPlacementOrder.size() * 4 <= 32);
    std::uint32_t directions = 0x76543210u;
    int directionsLeft = static_cast<int>(kPlacementOrder.size());
    bool isPlaced = false;
    while (!isPlaced && directionsLeft > 0) {
      const int taken = 4 * Engine::Random::Range(0, directionsLeft);
      const std::size_t direction = (directions >> taken) & 0xF;
      const Step step = kPlacementSteps[direction];
      const std::uint32_t before = directions & ((std::uint32_t{1} << taken) - 1);
      directions = before | ((directions >> 4) & ~((std::uint32_t{1} << taken) - 1));
      --directionsLeft;
      // The candidate starts, row by row and column by column within a row,
      // are bits over the cells of the board in the same order; drawing
      // candidate c takes the c-th start still marked.
      const Starts starts = StartsOf(step, length, totalCols, totalRows);
      int candidatesLeft = starts.width * starts.rows;
      if (!sets.Prepare(direction, starts, letters, length)) {
        // Every start is drawn in turn and none fits: the draws are made,
        // their values are not needed.
        Engine::Random::SkipCountdown(candidatesLeft);
        continue;
      }
      // A start where the word fits comes up before the candidates run out.
      int start = 0;
      Engine::Random::InOneRun([&](auto&& range) {
        start = sets.Choose(candidatesLeft, [&](int left) { return range(0, left); });
      });
      for (int i = 0; i < length; ++i) {
        const int cell = start + i * starts.stride;
        const std::uint32_t letter = letters[i];
        cells[cell] = letter;
        sets.Mark(letter, cell);
      }
      const int startCol = start % totalCols;
      const int startRow = start / totalCols;
      const int endCol = startCol + (length - 1) * step.col;
      const int endRow = startRow + (length - 1) * step.row;
      if (sink) sink->OnWordAddedToGrid(actualWord, wordWithoutSpaces, startCol, startRow, endCol, endRow);
      ++placed;
      isPlaced = true;
    }
  }

  // One draw per empty cell, row by row.
  Alphabet alphabet = OneByteAlphabet();
  if (!alphabet.oneByte)
    for (std::size_t i = 0; i < alphabet.ids.size(); ++i)
      alphabet.ids[i] = grid.Encode(Constants::ALPHABET_ARRAY[i]);
  constexpr int alphabetSize = static_cast<int>(std::tuple_size_v<decltype(Constants::ALPHABET_ARRAY)>);
  Engine::Random::InOneRun([&](auto&& range) {
    sets.ForEachEmpty(
        [&](int cell) { cells[cell] = alphabet.ids[static_cast<std::size_t>(range(0, alphabetSize))]; });
  });
}

}  // namespace Lexigrove::GameScreen
