// The board driven through the real input path: scripted touches in screen
// pixels, converted through the camera, the grid's collider found under the
// finger, frames run by the frame loop.
#include <gtest/gtest.h>

#include "support/BoardStage.h"

namespace {

using Lexigrove::Testing::BoardStage;
using Lexigrove::Testing::Plays;

TEST(BoardInputTest, DraggingAcrossAPlacedWordFindsItWithOneTickPerLetter) {
  BoardStage stage(720, 1560);
  stage.ShowBoard(10, 10, {"ORANGE", "BANANA", "CHERRY", "LEMON", "MANGO", "PAPAYA"}, 6, 11);
  stage.Frame();
  const auto& word = *stage.bank->wordItemList().front();
  const int length = static_cast<int>(word.wordWithoutSpaces().size());
  ASSERT_GE(length, 5);
  Engine::Audio::ClearHistory();

  // Press on the first letter and hold it for a few frames.
  Engine::Input::PointerDown(stage.ScreenOfCell(word.startCol(), word.startRow()));
  stage.Frames(3);
  ASSERT_TRUE(stage.grid->isPointerDown());
  EXPECT_EQ(stage.grid->firstSelectedGridLetter(),
            stage.grid->GetGridLetter(word.startCol(), word.startRow()));
  EXPECT_EQ(Plays("letter_select"), 1);
  // Move over several frames to the last letter, a third of a cell per frame.
  const Engine::Vec2 from = stage.ScreenOfCell(word.startCol(), word.startRow());
  const Engine::Vec2 to = stage.ScreenOfCell(word.endCol(), word.endRow());
  const int steps = (length - 1) * 3;
  for (int i = 1; i <= steps; ++i) {
    Engine::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    stage.Frame();
    EXPECT_EQ(static_cast<int>(stage.grid->selectedGridLettersList().size()), 1 + (i + 1) / 3)
        << "step " << i;
  }
  stage.Frames(2);  // the finger rests on the last letter
  ASSERT_EQ(stage.grid->lastSelectedGridLetter(), stage.grid->GetGridLetter(word.endCol(), word.endRow()));
  Engine::Input::PointerUp(to);
  stage.Frame();

  EXPECT_TRUE(word.isFound());
  EXPECT_FLOAT_EQ(word.textLabel()->alpha(), 0.25f);
  EXPECT_FALSE(stage.grid->isPointerDown());
  ASSERT_EQ(stage.lines->selectionLineList().size(), 1u);
  const auto& kept = *stage.lines->selectionLineList()[0];
  EXPECT_TRUE(kept.gameObject()->activeInHierarchy());
  EXPECT_EQ(stage.lines->selectionLine(), nullptr);
  // The line runs over the word, pushed out a little at both ends.
  const Engine::Vec3 first = stage.grid->GetGridLetter(word.startCol(), word.startRow())->GetPos();
  const Engine::Vec3 last = stage.grid->GetGridLetter(word.endCol(), word.endRow())->GetPos();
  EXPECT_NEAR(glm::distance(kept.line()->GetPosition(0), kept.line()->GetPosition(1)),
              glm::distance(first, last) + 0.2f * glm::length(glm::sign(last - first)), 1e-4f);

  EXPECT_EQ(Plays("letter_select"), length);
  EXPECT_EQ(stage.haptics.selectionRequests(), length);
  EXPECT_EQ(Plays("selection_correct_1"), 1);
  EXPECT_EQ(Plays("selection_wrong"), 0);
}

TEST(BoardInputTest, TouchBeginningOffTheGridStartsNoDrag) {
  BoardStage stage(720, 1560);
  stage.ShowBoard(10, 10, {"ORANGE", "BANANA", "CHERRY", "LEMON"}, 4, 5);
  stage.Frame();
  // Below the board, then onto the letters.
  const Engine::Vec2 onGrid = stage.ScreenOfCell(3, 3);
  Engine::Input::PointerDown({onGrid.x, 20.0f});
  stage.Frame();
  Engine::Input::PointerMove(onGrid);
  stage.Frames(2);
  EXPECT_FALSE(stage.grid->isPointerDown());
  Engine::Input::PointerUp(onGrid);
  stage.Frame();
  EXPECT_EQ(stage.haptics.selectionRequests(), 0);
  EXPECT_TRUE(Engine::Audio::history().empty());

  // On the panel's margin just outside the letters: the nearest letter.
  const Engine::Vec2 corner = stage.ScreenOf({-0.2f, 0.2f, 0.0f});
  Engine::Input::PointerDown(corner);
  stage.Frame();
  EXPECT_TRUE(stage.grid->isPointerDown());
  EXPECT_EQ(stage.grid->firstSelectedGridLetter(), stage.grid->GetGridLetter(0, 0));
  Engine::Input::PointerUp(corner);
  stage.Frame();
  EXPECT_FALSE(stage.grid->isPointerDown());
}

}  // namespace
