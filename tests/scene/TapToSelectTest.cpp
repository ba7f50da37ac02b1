// Tap to select, through the real input path: a tap marks a start, a second
// tap in one of the eight directions selects the run between them as a drag
// would, a tap on the mark or off every direction clears it, and a drag takes
// the mark's place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/BoardStage.h"

namespace {

using Lexigrove::Testing::BoardStage;
using Lexigrove::Testing::Plays;

struct Cell {
  int col;
  int row;
};

// Cells named by their place on the board's first word: its first and last
// letter, its second letter (a run from the first that spells nothing), and
// a letter off every direction from the first (a knight's move away).
enum class At { FIRST, LAST, SECOND, OFF };

// One input of a sequence: a tap on a cell, or a drag between two cells.
struct Step {
  enum Kind { TAP, DRAG } kind;
  At from;
  At to;
};

struct TapCase {
  std::string name;
  std::vector<Step> steps;
  bool wordFound;
  std::optional<At> markAfter;
  int wrongSounds;
};

void Tap(BoardStage& stage, Cell cell) {
  const Engine::Vec2 at = stage.ScreenOfCell(cell.col, cell.row);
  Engine::Input::PointerDown(at);
  stage.Frame();
  Engine::Input::PointerUp(at);
  stage.Frame();
}

Cell Resolve(const Lexigrove::GameScreen::WordItem& word, At at) {
  const Cell first{word.startCol(), word.startRow()};
  const Cell last{word.endCol(), word.endRow()};
  switch (at) {
    case At::FIRST:
      return first;
    case At::LAST:
      return last;
    case At::SECOND:
      return {first.col + (last.col > first.col) - (last.col < first.col),
              first.row + (last.row > first.row) - (last.row < first.row)};
    case At::OFF:
      for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row) {
          const int dc = std::abs(col - first.col);
          const int dr = std::abs(row - first.row);
          if (dc != 0 && dr != 0 && dc != dr) return {col, row};
        }
      break;
  }
  return first;
}

TEST(TapToSelectTest, TapSequencesMarkSelectAndClearAsAPlayerExpects) {
  using enum At;
  const std::vector<TapCase> cases = {
      {"start then end", {{Step::TAP, FIRST, FIRST}, {Step::TAP, LAST, LAST}}, true, std::nullopt, 0},
      {"end then start", {{Step::TAP, LAST, LAST}, {Step::TAP, FIRST, FIRST}}, true, std::nullopt, 0},
      {"one tap marks", {{Step::TAP, FIRST, FIRST}}, false, FIRST, 0},
      {"same letter twice", {{Step::TAP, FIRST, FIRST}, {Step::TAP, FIRST, FIRST}}, false, std::nullopt, 0},
      {"off every direction", {{Step::TAP, FIRST, FIRST}, {Step::TAP, OFF, OFF}}, false, std::nullopt, 0},
      {"a run that spells nothing",
       {{Step::TAP, FIRST, FIRST}, {Step::TAP, SECOND, SECOND}},
       false,
       std::nullopt,
       1},
      {"a mark cleared, then a new start",
       {{Step::TAP, OFF, OFF}, {Step::TAP, OFF, OFF}, {Step::TAP, FIRST, FIRST}, {Step::TAP, LAST, LAST}},
       true,
       std::nullopt,
       0},
      {"a drag over a mark", {{Step::TAP, SECOND, SECOND}, {Step::DRAG, FIRST, LAST}}, true, std::nullopt, 0},
      {"a drag from the mark", {{Step::TAP, FIRST, FIRST}, {Step::DRAG, FIRST, LAST}}, true, std::nullopt, 0},
      {"a drag, then taps",
       {{Step::DRAG, FIRST, SECOND}, {Step::TAP, LAST, LAST}, {Step::TAP, FIRST, FIRST}},
       true,
       std::nullopt,
       1},
  };

  BoardStage stage(720, 1560);
  for (const TapCase& tapCase : cases) {
    SCOPED_TRACE(tapCase.name);
    stage.grid->Clear();
    stage.bank->Clear();
    stage.Frame();
    stage.ShowBoard(10, 10, {"ORANGE", "BANANA", "CHERRY", "LEMON", "MANGO", "PAPAYA"}, 6, 11);
    stage.Frame();
    const auto& word = *stage.bank->wordItemList().front();
    Engine::Audio::ClearHistory();
    const int ticksBefore = stage.haptics.selectionRequests();
    int taps = 0;
    for (const Step& step : tapCase.steps) {
      const Cell from = Resolve(word, step.from);
      const Cell to = Resolve(word, step.to);
      if (step.kind == Step::TAP) {
        Tap(stage, from);
        ++taps;
      } else {
        stage.DragThroughInput(from.col, from.row, to.col, to.row);
      }
    }
    stage.Frames(30);  // a wrong run's look has ended

    EXPECT_EQ(word.isFound(), tapCase.wordFound);
    EXPECT_EQ(stage.lines->selectionLineList().size(), tapCase.wordFound ? 1u : 0u);
    EXPECT_EQ(Plays("selection_correct_1"), tapCase.wordFound ? 1 : 0);
    EXPECT_EQ(Plays("selection_wrong"), tapCase.wrongSounds);
    EXPECT_FALSE(stage.grid->isPointerDown());
    const Engine::GameObject* markLook = stage.scene.Find("StartMark");
    ASSERT_NE(markLook, nullptr);
    if (tapCase.markAfter) {
      const Cell mark = Resolve(word, *tapCase.markAfter);
      ASSERT_NE(stage.grid->markedGridLetter(), nullptr);
      EXPECT_EQ(stage.grid->markedGridLetter()->GetCol(), mark.col);
      EXPECT_EQ(stage.grid->markedGridLetter()->GetRow(), mark.row);
      EXPECT_TRUE(markLook->activeInHierarchy());
    } else {
      EXPECT_EQ(stage.grid->markedGridLetter(), nullptr);
      EXPECT_FALSE(markLook->activeInHierarchy());
    }
    // Every tap gives the letter-select sound and tick once, as it always did.
    if (taps == static_cast<int>(tapCase.steps.size())) {
      EXPECT_EQ(Plays("letter_select"), taps);
      EXPECT_EQ(stage.haptics.selectionRequests() - ticksBefore, taps);
    }
  }
}

TEST(TapToSelectTest, TheMarkFollowsItsLetterThroughASpinAndTheRunIsFoundFromThere) {
  BoardStage stage(720, 1560);
  stage.ShowBoard(10, 10, {"ORANGE", "BANANA", "CHERRY", "LEMON"}, 4, 5);
  stage.Frame();
  const auto& word = *stage.bank->wordItemList().front();
  Tap(stage, {word.startCol(), word.startRow()});
  const auto* marked = stage.grid->markedGridLetter();
  ASSERT_NE(marked, nullptr);
  stage.grid->Spin();
  stage.Frames(90);
  ASSERT_FALSE(stage.grid->isSpinning());
  // The same letter stays marked, now at the turned cell, and its look is there.
  EXPECT_EQ(stage.grid->markedGridLetter(), marked);
  EXPECT_EQ(marked->GetCol(), word.startCol());
  const Engine::GameObject* markLook = stage.scene.Find("StartMark");
  const Engine::Vec3 expected =
      stage.grid->gridLettersContainer()->transform.localPosition + marked->GetPos();
  EXPECT_NEAR(markLook->transform.localPosition.x, expected.x, 1e-4f);
  EXPECT_NEAR(markLook->transform.localPosition.y, expected.y, 1e-4f);
  Tap(stage, {word.endCol(), word.endRow()});
  EXPECT_TRUE(word.isFound());
}

}  // namespace
