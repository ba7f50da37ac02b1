// Letter selection: the direction of a drag, the run of letters it selects,
// the selection line's end points, the letter-select feedback, and what a
// released run finds in the word bank.
#include <gtest/gtest.h>

#include "support/BoardTestSupport.h"

namespace {

using Direction = Lexigrove::Utils::Constants::Direction;
using Lexigrove::GameScreen::GridManager;
using Lexigrove::Testing::BoardFixture;
using Lexigrove::Testing::Plays;
using Cells = std::vector<std::pair<int, int>>;

// Words of five letters or more: no run of two letters spells one of them.
const std::vector<std::string> kLongWords = {"APPLE", "MANGO", "LEMON", "PEACH"};

struct DirectionCase {
  int dCol, dRow;
  Direction expected;
};

TEST(BoardSelectionTest, DirectionFollowsTheAngleSectors) {
  // Around each boundary at 22.5 + k * 45 degrees; rows grow downwards.
  const DirectionCase cases[] = {
      {0, 0, Direction::RIGHT},      {1, 0, Direction::RIGHT},      {5, 2, Direction::RIGHT},
      {5, -2, Direction::RIGHT},     {7, 3, Direction::DOWN_RIGHT}, {7, -3, Direction::UP_RIGHT},
      {1, 1, Direction::DOWN_RIGHT}, {3, 7, Direction::DOWN_RIGHT}, {2, 5, Direction::DOWN},
      {0, 1, Direction::DOWN},       {-2, 5, Direction::DOWN},      {-3, 7, Direction::DOWN_LEFT},
      {-1, 1, Direction::DOWN_LEFT}, {-7, 3, Direction::DOWN_LEFT}, {-5, 2, Direction::LEFT},
      {-1, 0, Direction::LEFT},      {-5, -2, Direction::LEFT},     {-7, -3, Direction::UP_LEFT},
      {-1, -1, Direction::UP_LEFT},  {-3, -7, Direction::UP_LEFT},  {-2, -5, Direction::UP},
      {0, -1, Direction::UP},        {2, -5, Direction::UP},        {3, -7, Direction::UP_RIGHT},
      {1, -1, Direction::UP_RIGHT},  {5, 3, Direction::DOWN_RIGHT},  // about 31 degrees
      {1, 4, Direction::DOWN},                                       // about 76 degrees
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "delta (" << c.dCol << ", " << c.dRow << ")");
    EXPECT_EQ(GridManager::GetDirection(4, 5, 4 + c.dCol, 5 + c.dRow), c.expected);
  }
}

TEST(BoardSelectionTest, RunFollowsTheDirectionFromThePressedLetter) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);

  // About 31 degrees: a diagonal as long as the column distance, beyond the hovered row.
  board.Press(0, 0);
  board.MoveTo(5, 3);
  EXPECT_EQ(board.RunCells(), (Cells{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
  board.Release();

  // About 76 degrees: straight down the pressed column; the hovered column is ignored.
  board.Press(2, 2);
  board.MoveTo(3, 6);
  EXPECT_EQ(board.RunCells(), (Cells{{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}));
  board.Release();

  // Up and to the right: cut short at the top edge.
  board.Press(1, 2);
  board.MoveTo(4, 0);
  EXPECT_EQ(board.RunCells(), (Cells{{1, 2}, {2, 1}, {3, 0}}));
  board.Release();

  // Left along the pressed row; the hovered row is ignored.
  board.Press(6, 4);
  board.MoveTo(2, 5);
  EXPECT_EQ(board.RunCells(), (Cells{{6, 4}, {5, 4}, {4, 4}, {3, 4}, {2, 4}}));
  board.Release();
}

TEST(BoardSelectionTest, DiagonalStopsAtTheBottomEdgeOfAShortBoard) {
  BoardFixture board;
  board.ShowBoard(4, 8, {"FIG", "LIME", "PEAR"}, 3);
  board.Press(0, 0);
  board.MoveTo(5, 3);
  EXPECT_EQ(board.RunCells(), (Cells{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(BoardSelectionTest, PointerBeyondTheGridKeepsTheRunAtTheEdgeCell) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  const float rowY = board.Letter(7, 4).GetPos().y;
  board.Press(7, 4);
  board.MoveToWorld(board.WorldOf({40.0f, rowY, 0.0f}));
  EXPECT_EQ(board.grid->GetCurrentHoveredCol(), 9);
  EXPECT_EQ(board.RunCells(), (Cells{{7, 4}, {8, 4}, {9, 4}}));
  board.Release();

  const float colX = board.Letter(3, 5).GetPos().x;
  board.Press(3, 5);
  board.MoveToWorld(board.WorldOf({colX, -90.0f, 0.0f}));
  EXPECT_EQ(board.RunCells(), (Cells{{3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}}));
  board.Release();

  // Above and left of the area: the top-left cell.
  board.Press(2, 2);
  board.MoveToWorld(board.WorldOf({-5.0f, 5.0f, 0.0f}));
  EXPECT_EQ(board.RunCells(), (Cells{{2, 2}, {1, 1}, {0, 0}}));
}

TEST(BoardSelectionTest, LineEndsArePushedOutwardAlongTheDirection) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  struct Case {
    int startCol, startRow, endCol, endRow;
    Engine::Vec2 startShift, endShift;
    float capDegrees;
  };
  const Case cases[] = {
      {1, 1, 4, 1, {-0.1f, 0.0f}, {0.1f, 0.0f}, 0.0f},      // right
      {3, 6, 3, 2, {0.0f, -0.1f}, {0.0f, 0.1f}, 90.0f},     // up
      {5, 2, 3, 4, {0.1f, 0.1f}, {-0.1f, -0.1f}, -135.0f},  // down and to the left
      {2, 2, 6, 6, {-0.1f, 0.1f}, {0.1f, -0.1f}, -45.0f},   // down and to the right
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.startCol << ", " << c.startRow << ") to (" << c.endCol << ", "
                                    << c.endRow << ")");
    board.Press(c.startCol, c.startRow);
    board.MoveTo(c.endCol, c.endRow);
    const auto& line = *board.lines->selectionLine();
    const Engine::Vec3 start = board.Letter(c.startCol, c.startRow).GetPos();
    const Engine::Vec3 end = board.Letter(c.endCol, c.endRow).GetPos();
    const Engine::Vec3 p0 = line.line()->GetPosition(0);
    const Engine::Vec3 p1 = line.line()->GetPosition(1);
    EXPECT_NEAR(p0.x, start.x + c.startShift.x, 1e-5f);
    EXPECT_NEAR(p0.y, start.y + c.startShift.y, 1e-5f);
    EXPECT_NEAR(p1.x, end.x + c.endShift.x, 1e-5f);
    EXPECT_NEAR(p1.y, end.y + c.endShift.y, 1e-5f);
    EXPECT_EQ(line.capStart()->transform().localPosition, p0);
    EXPECT_EQ(line.capEnd()->transform().localPosition, p1);
    EXPECT_NEAR(line.capStart()->transform().localRotation, c.capDegrees, 1e-3f);
    board.Release();
  }
}

TEST(BoardSelectionTest, PointerBackOnTheStartCellDrawsAZeroLengthLine) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  board.Press(4, 4);
  board.MoveTo(7, 4);
  // Back on the first letter, a little off its centre.
  board.MoveToWorld(board.CellWorld(4, 4) + Engine::Vec3(0.3f, -0.2f, 0.0f));
  const auto& line = *board.lines->selectionLine()->line();
  EXPECT_EQ(line.GetPosition(0), board.Letter(4, 4).GetPos());
  EXPECT_EQ(line.GetPosition(1), board.Letter(4, 4).GetPos());
  EXPECT_EQ(board.RunCells(), (Cells{{4, 4}}));
}

TEST(BoardSelectionTest, LetterSelectFeedbackComesOncePerChangeOfTheRunsEnd) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  auto feedback = [&] {
    EXPECT_EQ(Plays("letter_select"), board.haptics.selectionRequests());
    return board.haptics.selectionRequests();
  };
  board.Press(0, 0);
  EXPECT_EQ(feedback(), 1);  // the pressed letter
  board.MoveToWorld(board.CellWorld(0, 0) + Engine::Vec3(0.2f, 0.0f, 0.0f));
  EXPECT_EQ(feedback(), 1);  // still on it
  board.MoveTo(1, 0);
  EXPECT_EQ(feedback(), 2);
  board.MoveTo(1, 0);
  EXPECT_EQ(feedback(), 2);
  board.MoveTo(4, 0);
  EXPECT_EQ(feedback(), 3);  // a jump over several letters is one change
  board.MoveTo(2, 0);
  EXPECT_EQ(feedback(), 4);  // shrinking counts too
  board.MoveTo(0, 0);
  EXPECT_EQ(feedback(), 5);
  board.Release();
  // A tap on one letter that spells nothing: the tick once, no wrong sound.
  board.Drag(6, 6, 6, 6);
  EXPECT_EQ(feedback(), 6);
  EXPECT_EQ(Plays("selection_wrong"), 0);
  // The next drag starts afresh: its first frame ticks for the pressed letter.
  board.Press(6, 6);
  EXPECT_EQ(feedback(), 7);
}

TEST(BoardSelectionTest, FeedbackFollowsTheSettings) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  board.vibration->ToggleIsVibrationOn();
  board.audio->ToggleIsSFXOn();
  Engine::Audio::ClearHistory();
  board.Drag(0, 0, 3, 0);
  EXPECT_EQ(board.haptics.selectionRequests(), 0);
  // Sounds are still issued, silently.
  ASSERT_EQ(Plays("letter_select"), 2);
  for (const auto& played : Engine::Audio::history()) EXPECT_EQ(played.volume, 0.0f);
}

TEST(BoardSelectionTest, WrongRunOfTwoLettersOrMoreBuzzesAndHidesTheLine) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  board.Drag(0, 0, 1, 0);
  EXPECT_EQ(Plays("selection_wrong"), 1);
  ASSERT_NE(board.lines->selectionLine(), nullptr);
  board.Frames(20);  // the line goes once its wrong-drag look is over
  EXPECT_FALSE(board.lines->selectionLine()->gameObject()->activeSelf());
  EXPECT_TRUE(board.lines->selectionLineList().empty());
  EXPECT_FALSE(board.grid->isPointerDown());
  EXPECT_EQ(board.grid->lastSelectedGridLetter(), nullptr);
}

TEST(BoardSelectionTest, RunFindsAWordForwardsOrBackwards) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"PLUM", "MANGO"}, 2);
  auto* plum = board.Word("PLUM");
  auto* mango = board.Word("MANGO");
  ASSERT_TRUE(plum && mango);

  board.Drag(plum->startCol(), plum->startRow(), plum->endCol(), plum->endRow());
  EXPECT_TRUE(plum->isFound());
  // From the last letter to the first: found by the reversed offer.
  board.Drag(mango->endCol(), mango->endRow(), mango->startCol(), mango->startRow());
  EXPECT_TRUE(mango->isFound());

  EXPECT_EQ(Plays("selection_correct_1"), 1);
  EXPECT_EQ(Plays("selection_correct_2"), 1);
  EXPECT_EQ(Plays("selection_wrong"), 0);
  ASSERT_EQ(board.lines->selectionLineList().size(), 2u);
  for (const auto* line : board.lines->selectionLineList()) EXPECT_TRUE(line->gameObject()->activeSelf());
  EXPECT_EQ(board.lines->selectionLine(), nullptr);
}

TEST(BoardSelectionTest, ForwardSpellingWinsOverTheReversedOne) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"TAB", "BAT"}, 2);
  auto* tab = board.Word("TAB");
  auto* bat = board.Word("BAT");
  ASSERT_TRUE(tab && bat);
  // BAT's cells read from its end spell TAB forwards, and BAT backwards.
  board.Drag(bat->endCol(), bat->endRow(), bat->startCol(), bat->startRow());
  EXPECT_TRUE(tab->isFound());
  EXPECT_FALSE(bat->isFound());
  // The same run again: TAB is found, so the reversed offer finds BAT.
  board.Drag(bat->endCol(), bat->endRow(), bat->startCol(), bat->startRow());
  EXPECT_TRUE(bat->isFound());
}

TEST(BoardSelectionTest, RepeatedEntriesAreFoundOneAfterTheOther) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"KIWI", "KIWI"}, 2);
  const auto& words = board.bank->wordItemList();
  ASSERT_EQ(words.size(), 2u);
  board.Drag(*words[0]);
  EXPECT_TRUE(words[0]->isFound());
  EXPECT_FALSE(words[1]->isFound());
  EXPECT_FALSE(board.grid->isAllWordsFound());
  board.Drag(*words[0]);
  EXPECT_TRUE(words[1]->isFound());
  EXPECT_TRUE(board.grid->isAllWordsFound());
}

TEST(BoardSelectionTest, LastWordEndsThePuzzleAndRefusesFurtherDrags) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"PEAR"}, 1);
  board.Drag(*board.Word("PEAR"));
  EXPECT_TRUE(board.grid->isAllWordsFound());
  const int ticks = board.haptics.selectionRequests();
  board.Press(0, 0);
  EXPECT_FALSE(board.grid->isPointerDown());
  EXPECT_EQ(board.haptics.selectionRequests(), ticks);
}

TEST(BoardSelectionTest, SkippedCheckEndsTheDragWithoutFindingAnything) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"PEAR", "PLUM"}, 2);
  auto* pear = board.Word("PEAR");
  board.Press(pear->startCol(), pear->startRow());
  board.MoveTo(pear->endCol(), pear->endRow());
  board.grid->OnPointerUp(true);
  EXPECT_FALSE(pear->isFound());
  EXPECT_FALSE(board.grid->isPointerDown());
  EXPECT_FALSE(board.lines->selectionLine()->gameObject()->activeSelf());
  EXPECT_EQ(Plays("selection_correct_1"), 0);
  EXPECT_EQ(Plays("selection_wrong"), 0);
  // A release when no drag runs is ignored.
  board.Release();
  EXPECT_EQ(Plays("selection_wrong"), 0);
}

}  // namespace
