/*
 * Runs GridGenerator::BuildRawMap on many boards and checks both the map it returns and the words
 * it reports to a RecordingSink. Random numbers come from the shared Engine::Random, which a test
 * either scripts, to choose the draws and record their bounds, or seeds, to repeat a sequence.
 * ExpectSoundGrid holds the rules for a finished grid, while PlainGeneration is a second, simple
 * implementation that must agree with the real one. The order of draws is thus part of the tested
 * behaviour: changing it fails tests even when the grids are still sound.
 */
#include "game/board/GridGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/Random.h"
#include "game/core/Constants.h"

namespace {

using Lexigrove::GameScreen::GridGenerator;
using Lexigrove::GameScreen::GridWordSink;
using Lexigrove::GameScreen::RawMap;

// The defaulted comparison lets whole lists of reports be compared at once, including the order in
// which the words were placed.
struct Placed {
  std::string actualWord;
  std::string wordWithoutSpaces;
  int startCol, startRow, endCol, endRow;
  bool operator==(const Placed&) const = default;
};

class RecordingSink : public GridWordSink {
 public:
  void OnWordAddedToGrid(const std::string& actualWord, const std::string& wordWithoutSpaces, int startCol,
                         int startRow, int endCol, int endRow) override {
    words.push_back({actualWord, wordWithoutSpaces, startCol, startRow, endCol, endRow});
  }
  std::vector<Placed> words;
};

// Replaces the shared generator for one test: answers from a queue (0 once it
// is empty) and records every draw's bounds.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::deque<int> answers = {}) : answers_(std::move(answers)) {
    // The script keeps a pointer to this object, so the object must stay where it is until its
    // destructor clears the script.
    Engine::Random::SetScript([this](int min, int max) {
      calls.emplace_back(min, max);
      if (answers_.empty()) return min;
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  ~ScriptedRandom() { Engine::Random::SetScript({}); }
  std::vector<std::pair<int, int>> calls;

 private:
  std::deque<int> answers_;
};

// Fixes the sequence for one scope and then reseeds from the system, so that later tests do not
// inherit the fixed sequence.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) { Engine::Random::Seed(seed); }
  ~SeededRandom() { Engine::Random::SeedFromSystem(); }
};

// Checks what every generated grid must satisfy.
void ExpectSoundGrid(const RawMap& map, int rows, int cols, const std::vector<Placed>& words) {
  // A failing ASSERT leaves only this helper, not the test that called it. A caller that loops has
  // to check for failures itself.
  ASSERT_EQ(map.size(), static_cast<std::size_t>(rows));
  for (const auto& row : map) {
    ASSERT_EQ(row.size(), static_cast<std::size_t>(cols));
    for (const auto& cell : row) {
      // "*" marks a free cell during generation, and each one must have been replaced by a fill
      // letter. Words containing "*" would upset this check, so the lists passed here have none.
      ASSERT_NE(cell, "*");
      ASSERT_EQ(GridGenerator::SplitCharacters(cell).size(), 1u) << cell;
    }
  }
  // The shorter side limits words in all directions, also those that would run along the longer
  // side.
  const int maxWordLength = std::min(rows, cols);
  for (const auto& word : words) {
    EXPECT_EQ(word.wordWithoutSpaces, GridGenerator::RemoveSpaces(word.actualWord));
    const auto letters = GridGenerator::SplitCharacters(word.wordWithoutSpaces);
    const int length = static_cast<int>(letters.size());
    ASSERT_GE(length, 1);
    ASSERT_LE(length, maxWordLength) << word.actualWord;
    const int dc = word.endCol - word.startCol;
    const int dr = word.endRow - word.startRow;
    // The end lies length - 1 steps of one table direction from the start.
    bool matchesDirection = false;
    // With one letter both differences are 0, so the first direction already matches and just one
    // cell is compared.
    for (const auto direction : GridGenerator::PlacementDirections()) {
      const auto step = GridGenerator::StepOf(direction);
      if (step.col * (length - 1) == dc && step.row * (length - 1) == dr) {
        matchesDirection = true;
        // Every placed word reads from its start to its end cell in the final
        // grid, so cells shared by two words hold the same letter.
        for (int i = 0; i < length; ++i) {
          const int col = word.startCol + i * step.col;
          const int row = word.startRow + i * step.row;
          ASSERT_TRUE(col >= 0 && col < cols && row >= 0 && row < rows) << word.actualWord;
          EXPECT_EQ(map[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)],
                    letters[static_cast<std::size_t>(i)])
              << word.actualWord << " letter " << i;
        }
        break;
      }
    }
    EXPECT_TRUE(matchesDirection) << word.actualWord;
  }
}

// Holds the awkward entries on purpose: CAT twice, phrases with a space, an empty entry and one of
// only spaces, which both have no letters left, and RHINOCEROS, whose ten letters need both sides
// to be at least 10.
const std::vector<std::string> kMixedWords = {
    "CAT",   "DOG",   "ICE CREAM", "A",          "OWL", "ZEBRA", "EEL",      "EMU",   "BEE", "TIGER",
    "LION",  "ANT",   "MONKEY",    "RHINOCEROS", "YAK", "CAT",   "GOAT",     "",      "   ", "SEA LION",
    "HIPPO", "PANDA", "ELK",       "BAT",        "RAT", "HEN",   "KANGAROO", "OTTER", "APE", "ARMADILLO"};

TEST(GridGeneratorTest, EveryPlacedWordReadsStraightFromStartToEndOverManySeedsAndSizes) {
  for (int rows = 1; rows <= 12; ++rows) {
    for (int cols = 1; cols <= 12; ++cols) {
      for (std::uint64_t seed = 0; seed < 6; ++seed) {
        // Gives each combination its own seed: rows * 13 + cols differs for each pair, since cols
        // is at most 12, and its largest value, 12 * 13 + 12 = 168, stays below the step of 1000.
        SeededRandom random(seed * 1000 + static_cast<std::uint64_t>(rows * 13 + cols));
        RecordingSink sink;
        // Requests 0, 3, 6, 9, 12 and 15 words, so asking for none is covered as well.
        const int requested = static_cast<int>(seed * 3);
        const RawMap map = GridGenerator::BuildRawMap(cols, rows, kMixedWords, requested, &sink);
        ASSERT_LE(sink.words.size(), static_cast<std::size_t>(requested));
        ExpectSoundGrid(map, rows, cols, sink.words);
        // Stops at the first bad board and names it; otherwise one mistake could be reported for
        // hundreds of boards.
        if (HasFatalFailure() || HasFailure()) {
          ADD_FAILURE() << "rows " << rows << " cols " << cols << " seed " << seed;
          return;
        }
      }
    }
  }
}

// Generation as plainly as it can be written: lists of words, directions and
// starts, each draw taking and removing one entry.
RawMap PlainGeneration(int cols, int rows, std::vector<std::string> words, int count,
                       std::vector<Placed>& placed) {
  RawMap map(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols), "*"));
  const int maxLength = std::min(rows, cols);
  int added = 0;
  while (added < count && !words.empty()) {
    const auto entry = words.begin() + Engine::Random::Range(0, static_cast<int>(words.size()));
    const std::string actualWord = *entry;
    // The entry leaves the list whether or not the word can be placed, so the loop ends even if
    // nothing fits.
    words.erase(entry);
    const std::string withoutSpaces = GridGenerator::RemoveSpaces(actualWord);
    const auto letters = GridGenerator::SplitCharacters(withoutSpaces);
    const int length = static_cast<int>(letters.size());
    // A word with no letters or too many costs one draw only; no direction or start is drawn for
    // it.
    if (length == 0 || length > maxLength) continue;
    // A fresh list for each word, because directions are erased from it as they are tried.
    auto directions = GridGenerator::PlacementDirections();
    bool isPlaced = false;
    while (!isPlaced && !directions.empty()) {
      const auto direction =
          directions.begin() + Engine::Random::Range(0, static_cast<int>(directions.size()));
      // The step must be read before the erase on the next line, which invalidates the iterator.
      const auto step = GridGenerator::StepOf(*direction);
      directions.erase(direction);
      // Lists only starts from which the whole word stays on the board, row by row. Four letters
      // on 5 rows start in rows 3 to 4 going up and in rows 0 to 1 going down.
      std::vector<std::pair<int, int>> starts;
      for (int row = step.row < 0 ? length - 1 : 0; row <= (step.row > 0 ? rows - length : rows - 1); ++row)
        for (int col = step.col < 0 ? length - 1 : 0; col <= (step.col > 0 ? cols - length : cols - 1); ++col)
          starts.emplace_back(col, row);
      while (!isPlaced && !starts.empty()) {
        const auto start = starts.begin() + Engine::Random::Range(0, static_cast<int>(starts.size()));
        // Copies the pair, so col and row stay valid after the erase.
        const auto [col, row] = *start;
        starts.erase(start);
        const auto cell = [&](int i) -> std::string& {
          return map[static_cast<std::size_t>(row + i * step.row)]
                    [static_cast<std::size_t>(col + i * step.col)];
        };
        // A cell is usable if it is free or already holds the same letter. A word's own "*" looks
        // like a free cell, so a later word may cover it, and if none does the final fill replaces
        // it.
        bool fits = true;
        for (int i = 0; i < length && fits; ++i)
          fits = cell(i) == "*" || cell(i) == letters[static_cast<std::size_t>(i)];
        if (!fits) continue;
        for (int i = 0; i < length; ++i) cell(i) = letters[static_cast<std::size_t>(i)];
        placed.push_back({actualWord, withoutSpaces, col, row, col + (length - 1) * step.col,
                          row + (length - 1) * step.row});
        ++added;
        isPlaced = true;
      }
    }
  }
  // Filling waits until all words are done and goes row by row with one draw per free cell. Any
  // other order would give different letters for the same seed.
  for (auto& line : map)
    for (auto& cell : line)
      if (cell == "*")
        cell = Lexigrove::Utils::Constants::ALPHABET_ARRAY[static_cast<std::size_t>(
            Engine::Random::Range(0, 26))];
  return map;
}

TEST(GridGeneratorTest, ASeedGivesTheGridOfThePlainListsWithTheSameDraws) {
  // Boards in one word of cells, in two (both halves, the full 128) and in
  // more; few fitting starts and many; letters of several bytes and the
  // empty cell's own character inside words.
  std::vector<std::string> words = kMixedWords;
  words.insert(words.end(), {"ÄPFEL", "ÉTÉ", "A*B", "**", "Ω", "ZÜRICH SEE", "EELEEL", "LEEL", "ELE"});
  // Each pair is rows, then columns, while BuildRawMap takes columns first. 8 x 8 gives 64 cells,
  // 8 x 16 and 16 x 8 give 128, 9 x 14 gives 126, and 12 x 12 gives 144.
  const std::pair<int, int> boards[] = {{3, 3},  {8, 8},  {10, 10}, {10, 11}, {11, 10}, {8, 16},
                                        {16, 8}, {9, 14}, {12, 12}, {1, 12},  {12, 1},  {20, 17}};
  // With the processor's bit instructions where it has them, and without.
  struct AllowedAgain {
    // Done in a destructor because a failing ASSERT returns from the test early, and the switch
    // would otherwise stay off for later tests.
    ~AllowedAgain() { GridGenerator::AllowBitInstructions(true); }
  } allowedAgain;
  for (const bool bitInstructions : {true, false}) {
    GridGenerator::AllowBitInstructions(bitInstructions);
    for (const auto& [rows, cols] : boards) {
      for (std::uint64_t seed = 0; seed < 40; ++seed) {
        // Asks for 0, 6, 12 or 18 words.
        const int count = static_cast<int>(seed % 4) * 6;
        RecordingSink sink;
        std::vector<Placed> expectedWords;
        Engine::Random::Seed(seed);
        const RawMap map = GridGenerator::BuildRawMap(cols, rows, words, count, &sink);
        // One more draw after generation shows where the sequence stands. It equals the draw after
        // PlainGeneration if both used up the same numbers, and the wide range makes a chance
        // match unlikely.
        const int next = Engine::Random::Range(0, 1 << 30);
        Engine::Random::Seed(seed);
        const RawMap expected = PlainGeneration(cols, rows, words, count, expectedWords);
        ASSERT_EQ(map, expected) << rows << " x " << cols << " seed " << seed;
        ASSERT_EQ(sink.words, expectedWords) << rows << " x " << cols << " seed " << seed;
        ASSERT_EQ(next, Engine::Random::Range(0, 1 << 30)) << rows << " x " << cols << " seed " << seed;
      }
    }
  }
  Engine::Random::SeedFromSystem();
}

TEST(GridGeneratorTest, DrawsWordDirectionStartThenOneLetterPerFreeCellInThatOrder) {
  // 3 x 3 grid. Words: XYZW is drawn first and dropped (too long, no further
  // draws); CAT goes RIGHT from the second start of its list, (0,1); AB goes UP:
  // its first start (0,1) clashes with C, the next remaining one, (1,1), shares
  // the A of CAT. Then the five free cells are filled row by row.
  ScriptedRandom random({2, 1, 7, 1, 0, 0, 0, 0, 0, 1, 2, 3, 4});
  RecordingSink sink;
  const RawMap map = GridGenerator::BuildRawMap(3, 3, {"AB", "CAT", "XYZW"}, 2, &sink);
  // The bounds shrink as entries are used up: 3 words, then 2, then 1. Two letters going up on 3 x
  // 3 have 3 columns times rows 1 and 2, so 6 starts, and 5 after the clash.
  const std::vector<std::pair<int, int>> expectedCalls = {{0, 3},  {0, 2},  {0, 8}, {0, 3},  {0, 1},
                                                          {0, 8},  {0, 6},  {0, 5}, {0, 26}, {0, 26},
                                                          {0, 26}, {0, 26}, {0, 26}};
  EXPECT_EQ(random.calls, expectedCalls);
  EXPECT_EQ(sink.words, (std::vector<Placed>{{"CAT", "CAT", 0, 1, 2, 1}, {"AB", "AB", 1, 1, 1, 0}}));
  // The B in the middle of the first row belongs to AB. The fill answers 0 to 4 give A and B
  // beside it and C, D, E in the last row.
  EXPECT_EQ(map, (RawMap{{"A", "B", "B"}, {"C", "A", "T"}, {"C", "D", "E"}}));
}

TEST(GridGeneratorTest, AWordThatFitsNowhereTriesEveryDirectionAndIsDropped) {
  ScriptedRandom random;  // always the first entry
  RecordingSink sink;
  // A takes the only cell after the draws for word, direction and start. B then goes through all
  // eight directions, each with that one start, and clashes each time. No fill draw follows,
  // because no cell is free.
  const RawMap map = GridGenerator::BuildRawMap(1, 1, {"A", "B"}, 2, &sink);
  std::vector<std::pair<int, int>> expectedCalls = {{0, 2}, {0, 8}, {0, 1}, {0, 1}};
  for (int left = 8; left >= 1; --left) {
    expectedCalls.emplace_back(0, left);
    expectedCalls.emplace_back(0, 1);  // each direction offers the one cell
  }
  EXPECT_EQ(random.calls, expectedCalls);
  EXPECT_EQ(sink.words, (std::vector<Placed>{{"A", "A", 0, 0, 0, 0}}));
  EXPECT_EQ(map, (RawMap{{"A"}}));
}

TEST(GridGeneratorTest, CandidateStartsFollowTheDirectionTable) {
  // A 4-letter word on a 5 x 6 grid (5 rows, 6 columns): maxCol 5, maxRow 4.
  // With every draw answering "the last one", each direction's last candidate
  // is its last start row and, within it, its last start column.
  struct Case {
    int directionDraw;  // index into the remaining list of eight
    int startCol, startRow, endCol, endRow;
    // The number of start columns times the number of start rows, which must be the upper bound of
    // the third draw.
    int candidates;
  };
  const Case cases[] = {
      {0, 5, 4, 5, 1, 6 * 2},  // UP: cols 0..5, rows 3..4
      {1, 5, 4, 2, 1, 3 * 2},  // UP_LEFT: cols 3..5, rows 3..4
      {2, 2, 4, 5, 1, 3 * 2},  // UP_RIGHT: cols 0..2, rows 3..4
      {3, 5, 1, 5, 4, 6 * 2},  // DOWN: cols 0..5, rows 0..1
      {4, 5, 1, 2, 4, 3 * 2},  // DOWN_LEFT: cols 3..5, rows 0..1
      {5, 2, 1, 5, 4, 3 * 2},  // DOWN_RIGHT: cols 0..2, rows 0..1
      {6, 5, 4, 2, 4, 3 * 5},  // LEFT: cols 3..5, rows 0..4
      {7, 2, 4, 5, 4, 3 * 5},  // RIGHT: cols 0..2, rows 0..4
  };
  for (const Case& c : cases) {
    // The answers pick the only word, the wanted direction and the last candidate.
    ScriptedRandom random({0, c.directionDraw, c.candidates - 1});
    RecordingSink sink;
    GridGenerator::BuildRawMap(6, 5, {"WORD"}, 1, &sink);
    ASSERT_EQ(sink.words.size(), 1u) << c.directionDraw;
    EXPECT_EQ(sink.words[0], (Placed{"WORD", "WORD", c.startCol, c.startRow, c.endCol, c.endRow}))
        << c.directionDraw;
    // More draws follow for the 26 cells that WORD leaves free, so only a minimum is required.
    ASSERT_GE(random.calls.size(), 3u);
    EXPECT_EQ(random.calls[2], std::make_pair(0, c.candidates)) << c.directionDraw;
  }
}

// The first five words have 9 to 11 letters. Those of 9 and 10 would fit down a column of 10 rows,
// but the limit is the shorter side, 8, so they must be dropped.
TEST(GridGeneratorTest, WordsLongerThanTheShorterSideAreNeverPlaced) {
  const std::vector<std::string> words = {"ELEPHANTS",  "CROCODILE", "BUTTERFLY", "CATERPILLAR",
                                          "ALLIGATORS", "OWL",       "GOOSE",     "HERON"};
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    SeededRandom random(seed);
    RecordingSink sink;
    const RawMap map = GridGenerator::BuildRawMap(8, 10, words, 8, &sink);  // 10 rows, 8 columns
    ExpectSoundGrid(map, 10, 8, sink.words);
    // The three short words must be placed for each seed: a word is given up only after all
    // directions and starts have failed, and so few letters cannot block a board of 80 cells.
    EXPECT_EQ(sink.words.size(), 3u);
    for (const auto& word : sink.words) EXPECT_LE(word.wordWithoutSpaces.size(), 8u) << word.actualWord;
  }
}

// ICECREAM has exactly 8 letters and just fits. If the space were counted, the length would be 9
// and the phrase would be dropped.
TEST(GridGeneratorTest, PhrasesLoseTheirSpacesOnTheGridAndKeepThemInTheReport) {
  SeededRandom random(7);
  RecordingSink sink;
  const RawMap map = GridGenerator::BuildRawMap(8, 8, {"ICE CREAM"}, 1, &sink);
  ASSERT_EQ(sink.words.size(), 1u);
  EXPECT_EQ(sink.words[0].actualWord, "ICE CREAM");
  EXPECT_EQ(sink.words[0].wordWithoutSpaces, "ICECREAM");
  ExpectSoundGrid(map, 8, 8, sink.words);
}

// The end lies length - 1 = 0 steps from the start, whatever direction is drawn.
TEST(GridGeneratorTest, AOneLetterWordStartsAndEndsOnOneCell) {
  SeededRandom random(3);
  RecordingSink sink;
  GridGenerator::BuildRawMap(4, 4, {"Q"}, 1, &sink);
  ASSERT_EQ(sink.words.size(), 1u);
  EXPECT_EQ(sink.words[0].startCol, sink.words[0].endCol);
  EXPECT_EQ(sink.words[0].startRow, sink.words[0].endRow);
}

// Twelve words are wanted but three exist; generation has to stop when the list runs out.
TEST(GridGeneratorTest, AShortListPlacesWhatFitsWithoutError) {
  SeededRandom random(11);
  RecordingSink sink;
  const RawMap map = GridGenerator::BuildRawMap(10, 10, {"FIG", "PEAR", "PLUM"}, 12, &sink);
  EXPECT_EQ(sink.words.size(), 3u);
  ExpectSoundGrid(map, 10, 10, sink.words);
}

// Covers an empty list, a count of zero, a negative count, which places nothing, and words longer
// than the shorter side of 3.
TEST(GridGeneratorTest, NothingToPlaceGivesOnlyFillLetters) {
  struct Case {
    std::vector<std::string> words;
    int count;
  };
  for (const Case& c :
       {Case{{}, 5}, Case{{"CAT", "DOG"}, 0}, Case{{"CAT"}, -3}, Case{{"LONGWORD", "ELEPHANT"}, 2}}) {
    ScriptedRandom random;
    RecordingSink sink;
    const RawMap map = GridGenerator::BuildRawMap(4, 3, c.words, c.count, &sink);
    EXPECT_TRUE(sink.words.empty());
    // The script answers 0 to each draw, so all 12 cells get the first letter of the alphabet.
    EXPECT_EQ(map, RawMap(3, std::vector<std::string>(4, "A")));
    const auto fills = std::count(random.calls.begin(), random.calls.end(), std::make_pair(0, 26));
    EXPECT_EQ(fills, 12);
  }
}

// Without rows the map itself is empty; without columns it keeps its two rows, each empty. The
// longest permitted word then has 0 letters, so even "A" is dropped.
TEST(GridGeneratorTest, ABoardWithoutRowsOrColumnsHasNoCells) {
  SeededRandom random(1);
  RecordingSink sink;
  EXPECT_TRUE(GridGenerator::BuildRawMap(5, 0, {"A"}, 1, &sink).empty());
  EXPECT_EQ(GridGenerator::BuildRawMap(0, 2, {"A"}, 1, &sink), RawMap(2));
  EXPECT_TRUE(sink.words.empty());
}

// These accented letters take two bytes each in UTF-8. Counted in bytes, "ÜÖ" would have length 4
// and be dropped from a 2 x 2 board.
TEST(GridGeneratorTest, OneCharacterIsOneCodePoint) {
  EXPECT_EQ(GridGenerator::SplitCharacters("ÄBÇ"), (std::vector<std::string>{"Ä", "B", "Ç"}));
  ScriptedRandom random;
  RecordingSink sink;
  const RawMap map = GridGenerator::BuildRawMap(2, 2, {"ÜÖ"}, 1, &sink);  // UP from (0,1)
  ASSERT_EQ(sink.words.size(), 1u);
  EXPECT_EQ(map[1][0], "Ü");
  EXPECT_EQ(map[0][0], "Ö");
}

}  // namespace
