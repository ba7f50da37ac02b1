// Selection lines: the colour cycle and draw order of found-word lines, reuse
// of the line of a wrong drag, widths that follow the grid's scale, caps
// turned along the line, and the 180-degree flip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/core/Helper.h"
#include "support/BoardTestSupport.h"

namespace {

using Lexigrove::GameScreen::GridSelectionLines;
using Lexigrove::Testing::BoardFixture;
using Lexigrove::Utils::Helper;

// Drives the selection lines either through the grid, with Press, MoveTo and Release, or by
// calling the lines object's own handlers to control the end points. A press provides a current
// line, and a correct selection moves it into the found-word list. A wrong release keeps it as the
// current line while a short timed look plays, then hides it for the next press to use again.
// Width updates and the flip reach the listed lines and leave the current one alone.
const std::vector<std::string> kLongWords = {"APPLE", "MANGO", "LEMON", "PEACH"};

TEST(BoardLinesTest, FoundWordLinesCycleThroughFiveColoursAndDrawInOrder) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  const char* expected[] = {"#8ac437", "#ab3af3", "#ffbd07", "#178cc3", "#f04e51", "#8ac437", "#ab3af3"};
  // OnCorrectSelection is called without a word having been spelled, so seven lines can be made on
  // a board of four words. Seven go past the five colours: the lines at index 5 and 6 repeat the
  // first two.
  for (int i = 0; i < 7; ++i) {
    board.lines->OnPointerDown(board.Letter(i, 0).GetPos());
    board.lines->OnCorrectSelection();
  }
  const auto& found = board.lines->selectionLineList();
  ASSERT_EQ(found.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const Engine::Color color = Helper::StringToColor(expected[i]);
    EXPECT_EQ(found[i]->line()->startColor, color);
    EXPECT_EQ(found[i]->line()->endColor, color);
    EXPECT_EQ(found[i]->capStart()->color, color);
    EXPECT_EQ(found[i]->capEnd()->color, color);
    EXPECT_EQ(found[i]->line()->sortingOrder, i);
    EXPECT_EQ(found[i]->capEnd()->sortingOrder, i);
  }
  // The colour index wraps, 7 % 5 = 2, while the sort order keeps counting, so a later line draws
  // over the earlier ones.
  EXPECT_EQ(board.lines->currentLineColorIndex(), 2);
  EXPECT_EQ(board.lines->currentLineSortOrderIndex(), 7);
}

TEST(BoardLinesTest, WrongDragThenRightDragShareOneLineAndColour) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"MANGO", "LEMON"}, 2);
  board.Drag(0, 0, 1, 0);  // two letters spell no word
  auto* wrongLine = board.lines->selectionLine();
  ASSERT_NE(wrongLine, nullptr);
  board.Frames(20);  // the wrong drag's look is over
  EXPECT_FALSE(wrongLine->gameObject()->activeSelf());

  auto* mango = board.Word("MANGO");
  board.Press(mango->startCol(), mango->startRow());
  EXPECT_EQ(board.lines->selectionLine(), wrongLine);  // shown again, not a new one
  EXPECT_TRUE(wrongLine->gameObject()->activeSelf());
  board.MoveTo(mango->endCol(), mango->endRow());
  board.Release();

  ASSERT_EQ(board.lines->selectionLineList().size(), 1u);
  EXPECT_EQ(board.lines->selectionLineList()[0], wrongLine);
  // The wrong drag used up neither a colour nor a place in the draw order: the found word still
  // gets the first of each.
  EXPECT_EQ(wrongLine->line()->startColor, Helper::StringToColor("#8ac437"));
  EXPECT_EQ(wrongLine->line()->sortingOrder, 0);
  EXPECT_EQ(board.lines->gameObject()->childCount(), 1u);
  // The next drag gets a new line in the next colour.
  board.Press(0, 0);
  ASSERT_NE(board.lines->selectionLine(), nullptr);
  EXPECT_NE(board.lines->selectionLine(), wrongLine);
  EXPECT_EQ(board.lines->selectionLine()->line()->startColor, Helper::StringToColor("#ab3af3"));
  EXPECT_EQ(board.lines->selectionLine()->line()->sortingOrder, 1);
}

TEST(BoardLinesTest, AWrongDragsLineTurnsTheErrorColourShakesAndFadesThenGoes) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"MANGO", "LEMON"}, 2);
  const Engine::Color own = Helper::StringToColor("#8ac437");
  const Engine::Color error = Helper::StringToColor(GridSelectionLines::WRONG_LINE_COLOR_STRING);
  board.Drag(0, 0, 2, 0);
  auto* line = board.lines->selectionLine();
  ASSERT_NE(line, nullptr);
  // Read before a frame passes: the swing is measured from here, and the line must be back here
  // once it is hidden.
  const Engine::Vec3 rest = line->transform().localPosition;
  EXPECT_TRUE(line->gameObject()->activeSelf()) << "the line stays for its look";
  EXPECT_EQ(line->line()->startColor, error);
  EXPECT_EQ(line->capEnd()->color, error);

  // Part way: it has swung across itself (not along: the drag is along a row) and begun to thin.
  const float width = board.lines->lineWidth();
  // The line may be near its rest position on a given frame, so the largest offset over ten frames
  // is kept instead of the last one.
  float furthest = 0.0f;
  for (int frame = 0; frame < 10; ++frame) {
    board.Frames(1);
    furthest = std::max(furthest, std::fabs(line->transform().localPosition.y - rest.y));
    EXPECT_FLOAT_EQ(line->transform().localPosition.x, rest.x);
  }
  EXPECT_GT(furthest, 0.05f);
  EXPECT_LT(line->line()->startWidth, width);
  EXPECT_LT(line->capEnd()->transform().localScale.x, line->gridLetterScaleVector().x);
  EXPECT_TRUE(line->gameObject()->activeSelf());

  // The ten frames of the loop and these seven make 17 since the release, by which point the look
  // must have ended. Tests that only need it to be over wait 20.
  board.Frames(7);  // 0.28 s after the release
  EXPECT_FALSE(line->gameObject()->activeSelf());
  EXPECT_EQ(line->transform().localPosition, rest);
  EXPECT_EQ(line->line()->startWidth, width) << "and its own width";
  EXPECT_EQ(line->line()->startColor, own) << "hidden with its own colour back";
  EXPECT_EQ(line->capStart()->color, own);
  EXPECT_TRUE(board.lines->selectionLineList().empty());
  EXPECT_EQ(board.lines->currentLineColorIndex(), 0);
}

TEST(BoardLinesTest, APressDuringAWrongDragsLookEndsItAndTheNextDragIsUntouched) {
  BoardFixture board;
  board.ShowBoard(8, 8, {"MANGO", "LEMON"}, 2);
  board.Drag(0, 0, 2, 0);
  auto* line = board.lines->selectionLine();
  ASSERT_NE(line, nullptr);
  const Engine::Vec3 rest = line->transform().localPosition;
  // Five frames leave the look unfinished, so the press has to put back the line's colour and
  // place before the line serves the next drag.
  board.Frames(5);  // mid-look

  auto* mango = board.Word("MANGO");
  board.Press(mango->startCol(), mango->startRow());
  EXPECT_EQ(board.lines->selectionLine(), line);
  EXPECT_TRUE(line->gameObject()->activeSelf());
  EXPECT_EQ(line->line()->startColor, Helper::StringToColor("#8ac437"));
  EXPECT_EQ(line->transform().localPosition, rest);
  board.MoveTo(mango->endCol(), mango->endRow());
  board.Release();
  ASSERT_EQ(board.lines->selectionLineList().size(), 1u);

  board.Frames(30);  // longer than the look would have lasted
  EXPECT_TRUE(line->gameObject()->activeSelf()) << "the found word keeps its line";
  EXPECT_EQ(line->line()->startColor, Helper::StringToColor("#8ac437"));
  EXPECT_EQ(line->line()->startWidth, board.lines->lineWidth());
  EXPECT_EQ(line->capStart()->transform().localScale, line->gridLetterScaleVector());
  EXPECT_EQ(line->transform().localPosition, rest);
}

TEST(BoardLinesTest, PressDrawsAZeroLengthLineOnTheLetter) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  // The touch point and the press go straight to the grid with no move after them, so the line is
  // seen as the press alone leaves it. Without length it has no direction, and its cap is expected
  // at 0 degrees.
  board.play.touchWorldPos = board.CellWorld(5, 5);
  board.grid->OnPointerDown();
  const auto* line = board.lines->selectionLine();
  ASSERT_NE(line, nullptr);
  const Engine::Vec3 pos = board.Letter(5, 5).GetPos();
  EXPECT_EQ(line->line()->GetPosition(0), pos);
  EXPECT_EQ(line->line()->GetPosition(1), pos);
  EXPECT_EQ(line->capStart()->transform().localPosition, pos);
  EXPECT_EQ(line->capEnd()->transform().localPosition, pos);
  EXPECT_EQ(line->capStart()->transform().localRotation, 0.0f);
}

TEST(BoardLinesTest, WidthAndCapsFollowTheLetterScaleAndTheGridsWorldScale) {
  BoardFixture board;
  board.screen->transform.localScale = {0.8f, 0.8f, 1.0f};
  board.grid->transform().localScale = {0.75f, 0.75f, 1.0f};
  board.ShowBoard(10, 10, kLongWords, 4);
  const float letterScale = 1.36f / 2.27f;
  // The width takes in the scales of both the screen and the grid: 1.36 / 2.27 * 1.9 is about
  // 1.138, and times 0.8 * 0.75 it is about 0.683.
  EXPECT_NEAR(board.lines->lineWidth(), letterScale * 1.9f * 0.8f * 0.75f, 1e-5f);

  board.lines->OnPointerDown(board.Letter(0, 0).GetPos());
  board.lines->OnCorrectSelection();
  board.lines->OnPointerDown(board.Letter(1, 1).GetPos());
  const auto* found = board.lines->selectionLineList()[0];
  const auto* current = board.lines->selectionLine();
  EXPECT_EQ(found->line()->startWidth, board.lines->lineWidth());
  EXPECT_EQ(found->line()->endWidth, board.lines->lineWidth());
  // The caps carry only the letter scale themselves; the parents' scales reach them through the
  // transform hierarchy, which is why lossyScale is used to compare them with the line's width.
  EXPECT_EQ(found->capStart()->transform().localScale, board.grid->gridLetterScaleVector());
  // A cap is as wide on screen as the line.
  EXPECT_NEAR(found->capStart()->size.x * found->capStart()->transform().lossyScale().x,
              found->line()->startWidth, 1e-5f);

  // The grid shrinks (as during a spin): found-word lines follow, the current line is left alone.
  const float before = current->line()->startWidth;
  board.grid->transform().localScale = {0.375f, 0.375f, 1.0f};
  // Halving the grid's scale halves the found line's width, from about 0.683 to 0.341, once this
  // call has been made.
  board.lines->UpdateLineWidthForAllLines();
  EXPECT_NEAR(found->line()->startWidth, letterScale * 1.9f * 0.8f * 0.375f, 1e-5f);
  EXPECT_EQ(current->line()->startWidth, before);
}

TEST(BoardLinesTest, CapsTurnAlongTheLine) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  board.lines->OnPointerDown({0, 0, 0});
  auto* line = board.lines->selectionLine();
  // Equal steps right and down make an angle of atan2(-1.36, 1.36) = -45 degrees, shared by both
  // caps.
  line->UpdateLine({0, 0, 0}, {1.36f, -1.36f, 0});
  EXPECT_NEAR(line->capStart()->transform().localRotation, -45.0f, 1e-4f);
  EXPECT_NEAR(line->capEnd()->transform().localRotation, -45.0f, 1e-4f);
  EXPECT_EQ(line->capEnd()->transform().localPosition, Engine::Vec3(1.36f, -1.36f, 0));
}

TEST(BoardLinesTest, FlipTurnsFoundLinesAboutTheAreasCentre) {
  BoardFixture board;
  board.ShowBoard(10, 10, kLongWords, 4);
  board.lines->OnPointerDown({0.68f, -0.68f, 0});
  board.lines->OnPointerUpdate({0.68f, -0.68f, 0}, {4.76f, -0.68f, 0});
  board.lines->OnCorrectSelection();
  board.lines->OnPointerDown({2.04f, -2.04f, 0});  // the current line is not a found word's
  board.lines->FlipLines();

  const auto* found = board.lines->selectionLineList()[0];
  // A half turn about (6.8, -6.8) takes (x, y) to (13.6 - x, -13.6 - y), so the start moves from x
  // 0.68 to 12.92 and the end from 4.76 to 8.84. The ends keep their order, so the line now runs
  // to the left and its start cap stands at 180 degrees.
  EXPECT_NEAR(found->line()->GetPosition(0).x, 12.92f, 1e-5f);
  EXPECT_NEAR(found->line()->GetPosition(0).y, -12.92f, 1e-5f);
  EXPECT_NEAR(found->line()->GetPosition(1).x, 8.84f, 1e-5f);
  EXPECT_NEAR(found->line()->GetPosition(1).y, -12.92f, 1e-5f);
  EXPECT_EQ(found->capStart()->transform().localPosition, found->line()->GetPosition(0));
  EXPECT_NEAR(found->capStart()->transform().localRotation, 180.0f, 1e-4f);
  EXPECT_EQ(board.lines->selectionLine()->line()->GetPosition(0), Engine::Vec3(2.04f, -2.04f, 0));
}

}  // namespace
