// The grid on screen: sizes and coordinates of the letter area for a board,
// the letters built from the generated map, and Clear undoing Show.
#include <gtest/gtest.h>

#include "support/BoardTestSupport.h"

namespace {

using Lexigrove::Testing::BoardFixture;
using Lexigrove::Testing::Plays;
using Lexigrove::Utils::Constants;

// Shows boards of several shapes, each test on its own BoardFixture, and reads the outcome back
// from the grid, its lines and its word bank. Expected sizes come from literal numbers, so the
// layout arithmetic is pinned down by value. Tests that reuse a board call Clear on both the grid
// and the bank, then run a frame before counting children or showing the next puzzle.
const std::vector<std::string> kWords = {"APPLE", "PEAR", "FIG", "PLUM", "KIWI", "LIME"};

TEST(BoardLayoutTest, TenByTenBoardHasItsCellSizeContainerAndLetterPositions) {
  BoardFixture board;
  board.ShowBoard(10, 10, kWords, 4);
  const auto& grid = *board.grid;

  EXPECT_FLOAT_EQ(grid.cellWH(), 1.36f);
  EXPECT_FLOAT_EQ(grid.halfCellWH(), 0.68f);
  EXPECT_FLOAT_EQ(grid.gridLettersAreaWidth(), 13.6f);
  EXPECT_FLOAT_EQ(grid.gridLettersAreaHeight(), 13.6f);
  EXPECT_EQ(grid.maxRow(), 9);
  EXPECT_EQ(grid.maxCol(), 9);
  EXPECT_EQ(grid.maxWordLength(), 10);
  // The container sits half the area to the left of and above its parent's origin (13.6 / 2 =
  // 6.8), which centres the letters and lets their own coordinates start at the top left corner.
  const Engine::Vec3 container = grid.gridLettersContainer()->transform.localPosition;
  EXPECT_FLOAT_EQ(container.x, -6.8f);
  EXPECT_FLOAT_EQ(container.y, 6.8f);
  // The selection lines share the container's frame.
  EXPECT_EQ(board.lines->transform().localPosition, container);

  const Engine::Vec3 first = board.Letter(0, 0).GetPos();
  EXPECT_FLOAT_EQ(first.x, 0.68f);
  EXPECT_FLOAT_EQ(first.y, -0.68f);
  // Cell centres run from half a cell in steps of one cell: 0.68 + 9 * 1.36 = 12.92, negative in y
  // because rows grow downwards.
  const Engine::Vec3 last = board.Letter(9, 9).GetPos();
  EXPECT_NEAR(last.x, 12.92f, 1e-5f);
  EXPECT_NEAR(last.y, -12.92f, 1e-5f);

  EXPECT_FLOAT_EQ(grid.gridLetterScale(), 1.36f / 2.27f);
  EXPECT_EQ(grid.gridLetterScaleVector(), Engine::Vec3(1.36f / 2.27f, 1.36f / 2.27f, 1.0f));
  EXPECT_EQ(board.Letter(4, 7).transform().localScale, grid.gridLetterScaleVector());
}

TEST(BoardLayoutTest, CellSizeFollowsTheColumnsAlone) {
  BoardFixture board;
  // Twelve rows by ten columns: the cell stays 1.36, so the height grows to 12 * 1.36 = 16.32 and
  // the container rises to half of that. A square board could not show which side sets the cell.
  board.ShowBoard(12, 10, kWords, 4);
  EXPECT_FLOAT_EQ(board.grid->gridLettersAreaWidth(), 13.6f);
  EXPECT_NEAR(board.grid->gridLettersAreaHeight(), 16.32f, 1e-5f);
  const Engine::Vec3 container = board.grid->gridLettersContainer()->transform.localPosition;
  EXPECT_NEAR(container.y, 8.16f, 1e-5f);
}

TEST(BoardLayoutTest, MapHoldsEveryLetterAtItsCellShowingThePlacedWords) {
  BoardFixture board;
  // Rows and columns differ in number so that a swapped index would show: the map is read as
  // [row][col], while Letter takes the column first.
  board.ShowBoard(7, 6, kWords, 5);
  const auto& map = board.grid->gridLettersMap();
  ASSERT_EQ(map.size(), 7u);
  for (int row = 0; row < 7; ++row) {
    ASSERT_EQ(map[row].size(), 6u);
    for (int col = 0; col < 6; ++col) {
      const auto& letter = *map[row][col];
      EXPECT_EQ(letter.GetCol(), col);
      EXPECT_EQ(letter.GetRow(), row);
      ASSERT_NE(letter.textLabel(), nullptr);
      EXPECT_EQ(letter.textLabel()->text, letter.GetLetter());
      EXPECT_EQ(letter.GetLetter().size(), 1u);
    }
  }
  // Every placed word reads from its start cell to its end cell.
  ASSERT_FALSE(board.bank->wordItemList().empty());
  for (const auto* word : board.bank->wordItemList()) {
    std::string read;
    const int length = static_cast<int>(word->wordWithoutSpaces().size());
    // Column step per letter: a five-letter word from column 6 back to column 2 gives -4 / 4 = -1.
    // A one-letter word has no step, and the length test keeps it from dividing by zero.
    const int dc = length > 1 ? (word->endCol() - word->startCol()) / (length - 1) : 0;
    const int dr = length > 1 ? (word->endRow() - word->startRow()) / (length - 1) : 0;
    for (int i = 0; i < length; ++i)
      read += board.Letter(word->startCol() + i * dc, word->startRow() + i * dr).GetLetter();
    EXPECT_EQ(read, word->wordWithoutSpaces());
  }
}

TEST(BoardLayoutTest, HighlightTurnsOnlyTheLabelWhite) {
  BoardFixture board;
  board.ShowBoard(6, 6, kWords, 4);
  auto& letter = board.Letter(2, 3);
  const Engine::Vec3 pos = letter.GetPos();
  const std::string text = letter.GetLetter();
  letter.Highlight();
  EXPECT_EQ(letter.textLabel()->color, Engine::Color::White());
  EXPECT_EQ(letter.GetPos(), pos);
  EXPECT_EQ(letter.GetLetter(), text);
  EXPECT_EQ(letter.transform().localScale, board.grid->gridLetterScaleVector());
}

TEST(BoardLayoutTest, ClearRestoresTheGridAndRemovesLettersAndLines) {
  BoardFixture board;
  Engine::Transform& gridTransform = board.grid->transform();
  // Set before ShowBoard and different from 1, so the check after Clear can tell a restored scale
  // from a plain reset.
  gridTransform.localScale = {0.75f, 0.75f, 1.0f};
  board.ShowBoard(8, 8, kWords, 6);
  const auto* word = board.bank->wordItemList().front();
  board.Drag(*word);
  board.Press(0, 0);  // a drag still in progress when the puzzle is left
  ASSERT_EQ(board.lines->selectionLineList().size(), 1u);

  gridTransform.localScale = {0.3f, 0.3f, 1.0f};  // as in the middle of a spin
  gridTransform.localRotation = -90.0f;
  board.grid->Clear();
  board.bank->Clear();
  EXPECT_EQ(gridTransform.localScale, Engine::Vec3(0.75f, 0.75f, 1.0f));
  EXPECT_EQ(gridTransform.localRotation, 0.0f);
  EXPECT_TRUE(board.grid->gridLettersMap().empty());
  EXPECT_FALSE(board.grid->isPointerDown());
  EXPECT_EQ(board.grid->cellWH(), 0.0f);
  EXPECT_EQ(board.grid->maxRow(), 0);
  EXPECT_EQ(board.lines->selectionLine(), nullptr);
  EXPECT_TRUE(board.lines->selectionLineList().empty());
  EXPECT_EQ(board.lines->lineWidth(), 0.0f);

  board.Frames(1);  // destruction takes effect at the end of the frame
  EXPECT_EQ(board.grid->gridLettersContainer()->childCount(), 0u);
  EXPECT_EQ(board.lines->gameObject()->childCount(), 0u);
  for (const auto& child : board.bank->gameObject()->children())
    EXPECT_EQ(child->GetComponent<Lexigrove::GameScreen::WordItem>(), nullptr) << "only the theme line stays";

  // A second puzzle builds afresh.
  board.ShowBoard(6, 6, kWords, 4);
  // One child per cell, 6 * 6; letters left over from the earlier 64 would raise the count.
  EXPECT_EQ(board.grid->gridLettersContainer()->childCount(), 36u);
}

TEST(BoardLayoutTest, EachGridStartsTheCorrectSoundSeriesAgain) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"APPLE", "PEAR", "FIG"}, 3);
  ASSERT_EQ(board.bank->wordItemList().size(), 3u);
  board.Drag(*board.Word("APPLE"));
  board.Drag(*board.Word("PEAR"));
  EXPECT_EQ(board.audio->currentSelectionCorrectIndex(), 2);
  board.grid->Clear();
  board.bank->Clear();
  board.Frames(1);
  // The history already holds selection_correct_1 from APPLE, which would spoil the count below. A
  // series that had not restarted would play selection_correct_3 for FIG.
  Engine::Audio::ClearHistory();
  board.ShowBoard(8, 8, {"APPLE", "PEAR", "FIG"}, 3);
  ASSERT_NE(board.Word("FIG"), nullptr);
  board.Drag(*board.Word("FIG"));
  EXPECT_EQ(Plays("selection_correct_1"), 1);
  EXPECT_EQ(Plays("selection_correct_3"), 0);
}

}  // namespace
