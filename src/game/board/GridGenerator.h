#pragma once
// Generation of a puzzle's letter grid: words drawn at random from a word
// list are placed in straight lines in eight directions, each placed word is
// reported at the moment it is placed, and the free cells get random capitals.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Constants.h"

namespace Lexigrove::GameScreen {

// Row-major letter table: map[row][col], row 0 at the top, each cell one
// character (one UTF-8 code point).
using RawMap = std::vector<std::vector<std::string>>;

// Receives each word as it is placed; the word bank implements it.
class GridWordSink {
 public:
  virtual ~GridWordSink() = default;
  // (startCol, startRow) holds the first letter of wordWithoutSpaces,
  // (endCol, endRow) its last.
  virtual void OnWordAddedToGrid(const std::string& actualWord, const std::string& wordWithoutSpaces,
                                 int startCol, int startRow, int endCol, int endRow) = 0;
};

// The working space of generation, kept with the grid so that generating
// again allocates nothing once it has grown to the board and the word list.
// A set of cells is a bit set of `words` 64-bit words, bit i for cell i in
// row-major order.
struct GridWorkspace {
  std::size_t words = 0;
  std::vector<std::uint64_t> letterCells;  // per letter id, from id * words: the cells holding it
  std::vector<std::uint64_t> lettersHeld;  // bit id: some cell holds letter id
  std::vector<std::uint64_t> wordsLeft;    // bit i: entry i of the word list can still be drawn
  std::vector<std::uint64_t> empty;        // boards of any size: the cells still empty,
  std::vector<std::uint64_t> candidates;   // the starts of the direction not yet drawn
  std::vector<std::uint64_t> fitting;      // and the starts where the word fits
  std::vector<std::uint8_t> cellRows;      // small boards: the row of each cell
  std::vector<std::uint64_t> startSets;    // small boards: the starts of direction d for a word of n letters
  int patternCols = -1;                    // the board whose rows and starts are kept
  int patternRows = -1;
  std::vector<std::uint32_t> letters;  // the word's letters as ids
  std::string wordWithoutSpaces;
};

// A generated grid in one block. Cells hold letter ids: 0 is the empty cell,
// 1 + b the one-byte letter b, and larger ids the longer letters.
// How generation writes a grid (the generator's own code).
struct GridPlacement;

class LetterGrid {
 public:
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  // The letter in (col, row) as UTF-8 (GRID_EMPTY_CHARACTER for an empty cell).
  std::string_view Letter(int col, int row) const;
  // The grid as a raw map.
  std::vector<std::vector<std::string>> ToRawMap() const;

 private:
  friend struct GridPlacement;
  std::uint32_t Encode(std::string_view letter);

  int cols_ = 0;
  int rows_ = 0;
  std::vector<std::uint32_t> cells_;      // row-major letter ids
  std::vector<std::string> longLetters_;  // letters of more than one byte, by id - kFirstLongLetter
  GridWorkspace work_;
};

class GridGenerator {
 public:
  using Direction = Utils::Constants::Direction;

  struct Step {
    int col;
    int row;
  };
  // Column and row step of a direction (row -1 goes towards the top); {0, 0} for NONE.
  static Step StepOf(Direction direction);
  // The order in which directions are offered to a word.
  static const std::vector<Direction>& PlacementDirections();

  // Builds the raw map of totalRows x totalCols cells (note: columns first),
  // placing up to numOfWordsToAdd words drawn from wordList and reporting each
  // to sink (which may be null). Draws from Engine::Random, in this order: for
  // each word its index in the remaining list, then per direction tried its
  // index in the remaining directions, then per start tried its index in the
  // remaining starts; finally one draw in [0, 26) per free cell, row by row.
  static RawMap BuildRawMap(int totalCols, int totalRows, const std::vector<std::string>& wordList,
                            int numOfWordsToAdd, GridWordSink* sink);
  // The same generation, with the same draws in the same order and the same
  // grid for the same draws, into grid; the word list is left as it is.
  static void Generate(int totalCols, int totalRows, const std::vector<std::string>& wordList,
                       int numOfWordsToAdd, GridWordSink* sink, LetterGrid& grid);
  // Whether generation may use the processor's instructions for counting and
  // selecting bits where it has them (allowed from the start; the grids are
  // the same either way). Returns whether it now uses them.
  static bool AllowBitInstructions(bool allowed);

  // The word without its spaces (U+0020); nothing else changes.
  static std::string RemoveSpaces(const std::string& word);
  // The word split into one-character strings (UTF-8 code points).
  static std::vector<std::string> SplitCharacters(const std::string& word);
};

}  // namespace Lexigrove::GameScreen
