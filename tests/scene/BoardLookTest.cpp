// The board as a player sees it, rendered headless: a 10 x 10 grid with its
// word bank, three found words and a drag in progress. The picture is kept as
// board.png in the test build folder; the test checks what must be visible
// in it: the found words' lines under the letters in their colours, the
// white board panel, the calm background around it.
#include <gtest/gtest.h>

#include "game/core/Helper.h"
#include "support/BoardStage.h"
#include "support/Picture.h"

namespace {

using Lexigrove::Testing::BoardStage;
using Lexigrove::Testing::Near;
using Lexigrove::Testing::Picture;
using Lexigrove::Utils::Helper;

const std::vector<std::string> kFruit = {"APPLE",  "BANANA", "CHERRY", "LEMON", "MANGO",
                                         "PAPAYA", "KIWI",   "PLUM",   "PEAR",  "WATERMELON"};

// The board's colours are checked a little more tightly than the shared default.
constexpr float kTolerance = 0.06f;

testing::Message Describe(Engine::Color c) {
  return testing::Message() << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

TEST(BoardLookTest, TenByTenBoardWithThreeFoundWordsAndADragInProgress) {
  BoardStage stage(720, 1560);
  stage.ShowBoard(10, 10, kFruit, 9, 2024);
  stage.Frame();
  const auto& words = stage.bank->wordItemList();
  ASSERT_EQ(words.size(), 9u);
  for (int i = 0; i < 3; ++i)
    stage.DragThroughInput(words[i]->startCol(), words[i]->startRow(), words[i]->endCol(),
                           words[i]->endRow());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(words[i]->isFound()) << words[i]->actualWord();
  // A finger halfway along the fourth word.
  const auto& next = *words[3];
  const int length = static_cast<int>(next.wordWithoutSpaces().size());
  const int stepCol = (next.endCol() - next.startCol()) / (length - 1);
  const int stepRow = (next.endRow() - next.startRow()) / (length - 1);
  const int half = length / 2;
  Engine::Input::PointerDown(stage.ScreenOfCell(next.startCol(), next.startRow()));
  stage.Frame();
  Engine::Input::PointerMove(
      stage.ScreenOfCell(next.startCol() + stepCol * half, next.startRow() + stepRow * half));
  stage.Frames(30);  // and every fade has ended
  ASSERT_TRUE(stage.grid->isPointerDown());

  const std::string path = std::string(LEXIGROVE_TEST_BINARY_DIR) + "/board.png";
  ASSERT_TRUE(stage.Screenshot(path));
  Picture picture(path);
  ASSERT_NE(picture.surface, nullptr) << IMG_GetError();

  // Between two letters of each found word, its line's colour shows.
  const char* colours[] = {"#8ac437", "#ab3af3", "#ffbd07"};
  for (int i = 0; i < 3; ++i) {
    const auto& word = *words[i];
    const auto* a = stage.grid->GetGridLetter(word.startCol(), word.startRow());
    const int n = static_cast<int>(word.wordWithoutSpaces().size());
    const int dc = (word.endCol() - word.startCol()) / (n - 1);
    const int dr = (word.endRow() - word.startRow()) / (n - 1);
    const auto* b = stage.grid->GetGridLetter(word.startCol() + dc, word.startRow() + dr);
    const Engine::Color seen = picture.At(stage.ScreenOf((a->GetPos() + b->GetPos()) * 0.5f));
    EXPECT_TRUE(Near(seen, Helper::StringToColor(colours[i]), kTolerance))
        << word.actualWord() << " " << Describe(seen);
  }
  // The panel is white just inside its edge; the background shows outside it.
  const float area = stage.grid->gridLettersAreaWidth();
  const Engine::Color panel = picture.At(stage.ScreenOf({area * 0.5f, 0.25f, 0.0f}));
  EXPECT_TRUE(Near(panel, Lexigrove::Theme::kBoardPanel, kTolerance)) << Describe(panel);
  const Engine::Color outside = picture.At(stage.ScreenOf({area * 0.5f, 0.9f, 0.0f}));
  EXPECT_TRUE(Near(outside, Lexigrove::Theme::kPlayBackground, kTolerance)) << Describe(outside);
  // The found words are dimmed, the others are not.
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(words[i]->textLabel()->alpha(), i < 3 ? 0.25f : 1.0f);
}

struct BoardSize {
  int rows, cols, words;
};

class BoardSizeLookTest : public testing::TestWithParam<BoardSize> {};

// Every grid size of the level table gets a panel fitted to its letters, on
// screen, with a found word's line over its letters.
TEST_P(BoardSizeLookTest, PanelFitsTheLettersAndStaysOnScreen) {
  const BoardSize size = GetParam();
  BoardStage stage(720, 1560);
  stage.ShowBoard(size.rows, size.cols, kFruit, size.words, 99);
  stage.Frame();
  const auto& word = *stage.bank->wordItemList().front();
  stage.DragThroughInput(word.startCol(), word.startRow(), word.endCol(), word.endRow());
  ASSERT_TRUE(word.isFound());
  stage.Frames(5);

  const std::string path = std::string(LEXIGROVE_TEST_BINARY_DIR) + "/board_" + std::to_string(size.rows) +
                           "x" + std::to_string(size.cols) + ".png";
  ASSERT_TRUE(stage.Screenshot(path));
  Picture picture(path);
  ASSERT_NE(picture.surface, nullptr) << IMG_GetError();

  const float w = stage.grid->gridLettersAreaWidth();
  const float h = stage.grid->gridLettersAreaHeight();
  // Just outside the letter area at two opposite corners: the panel.
  for (Engine::Vec3 p : {Engine::Vec3(-0.15f, 0.15f, 0.0f), Engine::Vec3(w + 0.15f, -h - 0.15f, 0.0f)}) {
    const Engine::Color seen = picture.At(stage.ScreenOf(p));
    EXPECT_TRUE(Near(seen, Lexigrove::Theme::kBoardPanel, kTolerance))
        << p.x << ", " << p.y << " " << Describe(seen);
  }
  // Beyond the panel's margin below the area: the background.
  const Engine::Color below = picture.At(stage.ScreenOf({w * 0.5f, -h - 1.0f, 0.0f}));
  EXPECT_TRUE(Near(below, Lexigrove::Theme::kPlayBackground, kTolerance)) << Describe(below);
  // The panel lies within the screen's width.
  const float left = stage.ScreenOf({-0.45f, 0.0f, 0.0f}).x;
  const float right = stage.ScreenOf({w + 0.45f, 0.0f, 0.0f}).x;
  EXPECT_GE(left, 0.0f);
  EXPECT_LE(right, 720.0f);
}

INSTANTIATE_TEST_SUITE_P(LevelSizes, BoardSizeLookTest,
                         testing::Values(BoardSize{6, 6, 4}, BoardSize{7, 6, 5}, BoardSize{8, 7, 6},
                                         BoardSize{9, 9, 9}, BoardSize{11, 10, 12}),
                         [](const testing::TestParamInfo<BoardSize>& info) {
                           return std::to_string(info.param.rows) + "x" + std::to_string(info.param.cols);
                         });

}  // namespace
