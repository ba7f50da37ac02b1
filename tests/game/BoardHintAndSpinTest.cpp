// The hint and the spin on the board: the hint's end points, the word it
// marks (waiting words included), its white letters and lines in draw
// order, a hint that ends the puzzle, and no hint while spinning; the spin's
// half turn with upright letters and shrinking lines, the layout it leaves
// (letters, lines and the word bank's cells turned by 180 degrees), refused
// presses, and a puzzle left in the middle of a spin.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "game/board/GridHighlightLines.h"
#include "game/board/HighlightLine.h"
#include "game/core/Helper.h"
#include "support/BoardTestSupport.h"

namespace {

using namespace Lexigrove;
using Testing::BoardFixture;
using Testing::Plays;

const std::vector<std::string> kLongWords = {"APPLE", "MANGO", "LEMON", "PEACH"};
const std::vector<std::string> kShortWords = {"FIG", "KIWI", "LIME", "PEAR", "PLUM", "DATE", "SLOE",
                                              "NUT", "YAM",  "PEA",  "OAT",  "RYE",  "BEAN", "CORN"};
// One spin: a quarter second of shrinking, half a second of turning, a
// quarter second of growing, and a frame for its end.
constexpr int kSpinFrames = 61;

void ExpectNear(Engine::Vec2 actual, Engine::Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The letters of a placed word, first to last.
std::vector<GameScreen::GridLetter*> LettersOf(const BoardFixture& board, const GameScreen::WordItem& word) {
  std::vector<GameScreen::GridLetter*> letters;
  // Spaces take no cell on the grid, so the length without them is the number of letters to
  // collect.
  const int n = static_cast<int>(word.wordWithoutSpaces().size());
  // The distance between the end cells divided by the number of steps gives -1, 0 or 1 per letter:
  // five letters from column 6 to column 2 give (2 - 6) / 4 = -1. A single letter has no steps,
  // and the check on n avoids a division by zero.
  const int dc = n > 1 ? (word.endCol() - word.startCol()) / (n - 1) : 0;
  const int dr = n > 1 ? (word.endRow() - word.startRow()) / (n - 1) : 0;
  for (int i = 0; i < n; ++i)
    letters.push_back(&board.Letter(word.startCol() + dc * i, word.startRow() + dr * i));
  return letters;
}
std::string Spelled(const std::vector<GameScreen::GridLetter*>& letters) {
  std::string text;
  for (const auto* letter : letters) text += letter->GetLetter();
  return text;
}
// An exact comparison, so a letter halfway through a colour change does not count as white.
bool IsWhite(const GameScreen::GridLetter& letter) {
  return letter.textLabel()->color == Engine::Color::White();
}

TEST(BoardHintTest, LineEndsArePushedOutwardEvenForASingleCell) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  // Cells are 1.36 wide and a point is a cell's centre, with y falling as rows go down: column 1
  // gives 1.5 * 1.36 = 2.04 and column 4 gives 4.5 * 1.36 = 6.12. On a diagonal the push of 0.1
  // applies to x and y separately.
  const auto diagonal = board.grid->GetLineStartEndPos(1, 1, 4, 4);
  ExpectNear(diagonal[0], {2.04f - 0.1f, -2.04f + 0.1f});
  ExpectNear(diagonal[1], {6.12f + 0.1f, -6.12f - 0.1f});
  // Going up, the start is the lower end: row 7 lies at -7.5 * 1.36 = -10.2 and is pushed further
  // down, row 2 at -3.4 is pushed further up.
  const auto up = board.grid->GetLineStartEndPos(3, 7, 3, 2);
  ExpectNear(up[0], {4.76f, -10.2f - 0.1f});
  ExpectNear(up[1], {4.76f, -3.4f + 0.1f});
  // One cell counts as RIGHT.
  const auto single = board.grid->GetLineStartEndPos(0, 0, 0, 0);
  ExpectNear(single[0], {0.68f - 0.1f, -0.68f});
  ExpectNear(single[1], {0.68f + 0.1f, -0.68f});
}

TEST(BoardHintTest, AHintFindsAWaitingWordAndTurnsItsLettersWhiteUnderALine) {
  BoardFixture board;
  board.ShowBoard(10, 10, kShortWords, 12, 5);
  // A copy, so the test keeps the words that were waiting at the start whatever the bank does to
  // its own list.
  const std::vector<GameScreen::WordItem*> waiting = board.bank->hiddenWordItemList();
  ASSERT_FALSE(waiting.empty());
  // Every shown word is found; their fades have not ended, so the waiting
  // words are still waiting, never shown.
  for (GameScreen::WordItem* word : board.bank->wordItemList())
    if (std::find(waiting.begin(), waiting.end(), word) == waiting.end()) board.Drag(*word);
  // The drags above left sounds and haptic requests behind; the counts at the end are meant for
  // the hint alone.
  Engine::Audio::ClearHistory();
  board.haptics.Reset();

  board.grid->HighlightRandomWord();
  const GameScreen::WordItem* hinted = nullptr;
  for (GameScreen::WordItem* word : waiting)
    if (word->isFound()) hinted = word;
  ASSERT_NE(hinted, nullptr) << "a waiting word is marked";
  EXPECT_FALSE(hinted->textLabel()->gameObject()->activeInHierarchy() && hinted->textLabel()->alpha() > 0.5f)
      << "it is never shown as a word to find";

  const auto letters = LettersOf(board, *hinted);
  const std::string spelled = Spelled(letters);
  // Either reading direction is accepted: the test does not rely on the start cell holding the
  // word's first letter.
  EXPECT_TRUE(spelled == hinted->wordWithoutSpaces() ||
              Utils::Helper::ReverseString(spelled) == hinted->wordWithoutSpaces());
  // Counted over the whole grid, because checking the hinted letters alone would miss a stray
  // white one elsewhere.
  int white = 0;
  for (const auto& row : board.grid->gridLettersMap())
    for (const auto* letter : row) white += IsWhite(*letter) ? 1 : 0;
  for (const auto* letter : letters) EXPECT_TRUE(IsWhite(*letter));
  EXPECT_EQ(white, static_cast<int>(letters.size())) << "only the hinted word's letters turn white";

  ASSERT_EQ(board.grid->highlightLines->highlightLineList().size(), 1u);
  const auto* line = board.grid->highlightLines->highlightLineList()[0]->line();
  const auto ends = board.grid->GetLineStartEndPos(hinted->startCol(), hinted->startRow(), hinted->endCol(),
                                                   hinted->endRow());
  ExpectNear({line->GetPosition(0).x, line->GetPosition(0).y}, ends[0]);
  ExpectNear({line->GetPosition(1).x, line->GetPosition(1).y}, ends[1]);
  EXPECT_FLOAT_EQ(line->startWidth, board.lines->lineWidth());
  // Its mark is the hint line: no selection line, no correct-selection sound.
  EXPECT_EQ(board.lines->selectionLineList().size(), board.bank->wordItemList().size() - waiting.size());
  EXPECT_EQ(Plays("highlighter"), 1);
  EXPECT_EQ(Plays("selection_correct_1") + Plays("selection_correct_2"), 0);
  EXPECT_EQ(board.haptics.selectionRequests(), 1);
}

TEST(BoardHintTest, ThreeHintsDrawThreeLinesInOrderAndTheLastWordEndsThePuzzle) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"MANGO", "LEMON", "PEACH"}, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(board.grid->isAllWordsFound());
    board.grid->HighlightRandomWord();
  }
  // A reference to the live list, so the size check after the refused hint sees a line added by
  // mistake.
  const auto& hintLines = board.grid->highlightLines->highlightLineList();
  ASSERT_EQ(hintLines.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hintLines[static_cast<std::size_t>(i)]->line()->sortingOrder, i);
  EXPECT_TRUE(board.bank->CheckIfAllWordsFound());
  EXPECT_TRUE(board.grid->isAllWordsFound()) << "the hint for the last word ends the puzzle";
  // Then neither the hint nor a drag nor a spin does anything.
  board.grid->HighlightRandomWord();
  EXPECT_EQ(hintLines.size(), 3u);
  board.grid->Spin();
  EXPECT_FALSE(board.grid->isSpinning());
  board.Press(0, 0);
  EXPECT_FALSE(board.grid->isPointerDown());
}

TEST(BoardHintTest, NoHintAndNoRandomNumberWhileTheGridSpins) {
  BoardFixture board;
  board.ShowBoard(8, 8, kLongWords, 4);
  board.grid->Spin();
  board.Frames(10);
  // Seeding twice shows whether the hint used the generator: a hidden draw would make next the
  // second number of the sequence and not the first.
  Engine::Random::Seed(42);
  board.grid->HighlightRandomWord();
  const int next = Engine::Random::Range(0, 1 << 30);
  Engine::Random::Seed(42);
  EXPECT_EQ(next, Engine::Random::Range(0, 1 << 30)) << "no random number was drawn";
  EXPECT_EQ(board.bank->GetUnfoundWord(), board.bank->wordItemList().front());
  EXPECT_TRUE(board.grid->highlightLines->highlightLineList().empty());
}

TEST(BoardSpinTest, TheCornerLetterEndsInTheOppositeCornerAndTwoSpinsRestoreTheLayout) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  // Copies the rows of pointers, not the letters, so it keeps the old arrangement while the
  // letters themselves move.
  const auto before = board.grid->gridLettersMap();
  GameScreen::GridLetter* corner = before[0][0];
  board.grid->Spin();
  EXPECT_TRUE(board.grid->isSpinning());
  EXPECT_EQ(Plays("click"), 1);
  EXPECT_EQ(board.haptics.selectionRequests(), 1);
  board.Frames(kSpinFrames);
  ASSERT_FALSE(board.grid->isSpinning());

  EXPECT_EQ(board.grid->gridLettersMap()[9][9], corner);
  EXPECT_EQ(corner->GetCol(), 9);
  EXPECT_EQ(corner->GetRow(), 9);
  // The centre of column 9 is 9.5 * 1.36 = 12.92.
  ExpectNear({corner->GetPos().x, corner->GetPos().y}, {12.92f, -12.92f});
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 10; ++col) {
      const auto* letter =
          board.grid->gridLettersMap()[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      // A half turn mirrors both axes: the cell at row 2, column 3 now holds the letter from row
      // 7, column 6.
      ASSERT_EQ(letter, before[static_cast<std::size_t>(9 - row)][static_cast<std::size_t>(9 - col)]);
      ASSERT_EQ(letter->GetCol(), col);
      ASSERT_EQ(letter->GetRow(), row);
    }
  const Engine::Transform& grid = board.grid->transform();
  // The turn lives on in the cells and not in the transform: the letters have new places, and the
  // grid is back at rotation 0 so the next spin starts from the same state.
  EXPECT_FLOAT_EQ(grid.localRotation, 0.0f);
  EXPECT_EQ(grid.localScale, board.grid->origScale);

  board.grid->Spin();
  board.Frames(kSpinFrames);
  EXPECT_EQ(board.grid->gridLettersMap(), before);
  ExpectNear({corner->GetPos().x, corner->GetPos().y}, {0.68f, -0.68f});
}

TEST(BoardSpinTest, MidSpinTheLettersStayUprightAndTheLinesShrinkWithTheGrid) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  // One dragged word and one hint, so that both kinds of line are on the board while it shrinks.
  board.Drag(*board.bank->wordItemList()[0]);
  board.grid->HighlightRandomWord();
  const float fullWidth = board.lines->lineWidth();
  board.grid->Spin();
  // At the end of the shrink: half size; then the turn runs.
  board.Frames(15);
  EXPECT_NEAR(board.grid->transform().localScale.x, 0.5f, 1e-4f);
  EXPECT_NEAR(board.lines->selectionLineList()[0]->line()->startWidth, fullWidth * 0.5f, 1e-4f);
  EXPECT_NEAR(board.grid->highlightLines->highlightLineList()[0]->line()->startWidth, fullWidth * 0.5f,
              1e-4f);
  for (int frame = 0; frame < 30; ++frame) {
    board.Frames(1);
    SCOPED_TRACE(frame);
    EXPECT_LT(board.grid->transform().localRotation, 0.0f);
    // rotation() is compared with 0 while the grid's localRotation is below 0, so each letter has
    // to turn against the grid by the same angle.
    for (const auto& row : board.grid->gridLettersMap())
      for (const auto* letter : row) ASSERT_NEAR(letter->transform().rotation(), 0.0f, 1e-3f);
  }
  // The full half turn is still on the transform here; it goes back to 0 when the spin ends, after
  // fifteen frames of growing and one more.
  EXPECT_NEAR(board.grid->transform().localRotation, -180.0f, 1e-3f);
  board.Frames(16);
  EXPECT_FALSE(board.grid->isSpinning());
  EXPECT_FLOAT_EQ(board.lines->selectionLineList()[0]->line()->startWidth, fullWidth);
}

TEST(BoardSpinTest, LinesAndWordCellsFollowTheirLettersAndAHintAfterASpinMarksTheRightLetters) {
  BoardFixture board;
  board.ShowBoard(9, 9, kLongWords, 4, 11);
  GameScreen::WordItem& found = *board.bank->wordItemList()[0];
  // Pointers to the letters, taken before the spin, so the checks after it can follow the same
  // letters to their new cells.
  const auto foundLetters = LettersOf(board, found);
  board.Drag(found);
  const auto* foundLine = board.lines->selectionLineList()[0]->line();
  // The line's points lie over its letters, the ends pushed 0.1 outward.
  const auto overLetters = [&](const Engine::LineRenderer& line, const GameScreen::GridLetter& first,
                               const GameScreen::GridLetter& last) {
    const auto ends =
        board.grid->GetLineStartEndPos(first.GetCol(), first.GetRow(), last.GetCol(), last.GetRow());
    ExpectNear({line.GetPosition(0).x, line.GetPosition(0).y}, ends[0]);
    ExpectNear({line.GetPosition(1).x, line.GetPosition(1).y}, ends[1]);
  };
  std::vector<std::string> spellings;
  // Taken from the grid and not from the words, so the comparison after the spin holds whichever
  // way a word reads.
  for (const auto* word : board.bank->wordItemList()) spellings.push_back(Spelled(LettersOf(board, *word)));

  board.grid->Spin();
  board.Frames(kSpinFrames);
  overLetters(*foundLine, *foundLetters.front(), *foundLetters.back());
  // The word bank's cells moved with the letters: each word still spells
  // itself from its first cell to its last, and can be found by dragging.
  for (std::size_t i = 0; i < spellings.size(); ++i)
    EXPECT_EQ(Spelled(LettersOf(board, *board.bank->wordItemList()[i])), spellings[i]);
  EXPECT_EQ(LettersOf(board, found), foundLetters);
  GameScreen::WordItem& second = *board.bank->wordItemList()[1];
  board.Drag(second);
  EXPECT_TRUE(second.isFound());

  board.grid->HighlightRandomWord();
  // The first two words were found by dragging, so the search for the hinted one starts at the
  // third.
  const GameScreen::WordItem* hinted =
      *std::find_if(board.bank->wordItemList().begin() + 2, board.bank->wordItemList().end(),
                    [](const GameScreen::WordItem* w) { return w->isFound(); });
  const auto hintedLetters = LettersOf(board, *hinted);
  for (const auto* letter : hintedLetters) EXPECT_TRUE(IsWhite(*letter));
  overLetters(*board.grid->highlightLines->highlightLineList()[0]->line(), *hintedLetters.front(),
              *hintedLetters.back());
}

TEST(BoardSpinTest, ASecondPressDuringTheSpinIsRefusedAndWorksAfterIt) {
  BoardFixture board;
  board.ShowBoard(8, 8, kLongWords, 4);
  const auto before = board.grid->gridLettersMap();
  board.grid->Spin();
  board.Frames(30);
  board.grid->Spin();
  board.Press(0, 0);
  EXPECT_FALSE(board.grid->isPointerDown()) << "no drag starts during a spin";
  EXPECT_EQ(Plays("click"), 1);
  // Completes the first spin's 61 frames exactly; a spin restarted by the second press would still
  // be running.
  board.Frames(kSpinFrames - 30);
  EXPECT_FALSE(board.grid->isSpinning());
  EXPECT_EQ(board.grid->gridLettersMap()[7][7], before[0][0]) << "one half turn, not two";
  board.grid->Spin();
  EXPECT_TRUE(board.grid->isSpinning());
  EXPECT_EQ(Plays("click"), 2);
}

TEST(BoardSpinTest, ClearDuringASpinStopsItAndRestoresScaleAndRotation) {
  BoardFixture board;
  // Set before the board is shown, so that the scale to be restored is not simply 1.
  board.grid->transform().localScale = {0.8f, 0.8f, 1.0f};
  board.ShowBoard(8, 8, kLongWords, 4);
  const GameScreen::WordItem& word = *board.bank->wordItemList()[0];
  const int startCol = word.startCol();
  board.grid->Spin();
  // Fifteen frames of shrinking and ten of turning, so both scale and rotation are away from their
  // resting values when Clear comes.
  board.Frames(25);
  board.bank->Clear();
  board.grid->Clear();
  const Engine::Transform& grid = board.grid->transform();
  EXPECT_EQ(grid.localScale, Engine::Vec3(0.8f, 0.8f, 1.0f));
  EXPECT_FLOAT_EQ(grid.localRotation, 0.0f);
  EXPECT_FALSE(board.grid->isSpinning());
  // As long as a whole spin, so anything left of the stopped one would have had time to change the
  // grid.
  board.Frames(kSpinFrames);
  EXPECT_EQ(grid.localScale, Engine::Vec3(0.8f, 0.8f, 1.0f)) << "the spin's end never runs";
  EXPECT_FLOAT_EQ(grid.localRotation, 0.0f);
  EXPECT_TRUE(board.grid->gridLettersMap().empty());
  (void)startCol;
}

}  // namespace
