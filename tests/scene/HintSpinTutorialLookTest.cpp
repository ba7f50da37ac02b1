// The hint, the spin and the tutorial as a player sees them, rendered
// headless on both device profiles and on the smallest and the largest grid
// of the level table. The pictures are kept in the test build folder
// (tutorial_<device>_<rows>x<cols>.png, hint_..., spin_...); the tests check
// what must be visible in them.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Rendering.h"
#include "game/board/GridHighlightLines.h"
#include "scene/Theme.h"
#include "support/Picture.h"
#include "support/PlayFixture.h"

namespace {

using namespace Lexigrove;
using Testing::PlayFixture;
using GameType = Utils::Constants::GameType;

using Testing::Brightness;
using Testing::Near;
using Testing::Picture;

testing::Message Describe(Engine::Color c) {
  return testing::Message() << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct Case {
  const char* device;
  int levelNum;  // level 1 is 6 x 6; level 100 is 11 x 10, the largest
};

std::string Name(const Case& c, const PlayFixture& game) {
  return std::string(c.device) + "_" + std::to_string(game.grid().totalRows()) + "x" +
         std::to_string(game.grid().totalCols());
}
std::string PathOf(const std::string& kind, const std::string& name) {
  return std::string(LEXIGROVE_TEST_BINARY_DIR) + "/" + kind + "_" + name + ".png";
}

// The point halfway between a word's first two letters, in the container.
Engine::Vec3 BetweenFirstLetters(const PlayFixture& game, const GameScreen::WordItem& word) {
  const int n = static_cast<int>(word.wordWithoutSpaces().size());
  const int dc = (word.endCol() - word.startCol()) / (n - 1);
  const int dr = (word.endRow() - word.startRow()) / (n - 1);
  const auto* a = game.grid().GetGridLetter(word.startCol(), word.startRow());
  const auto* b = game.grid().GetGridLetter(word.startCol() + dc, word.startRow() + dr);
  return (a->GetPos() + b->GetPos()) * 0.5f;
}

class LookTest : public testing::TestWithParam<Case> {};

TEST_P(LookTest, TheTutorialCoversThePlayAreaButItsWordAndShowsTheHand) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome(GetParam().device));
  game.Play(GameType::LEVEL, GetParam().levelNum);
  // The pause, then the hand halfway along the word.
  game.Seconds(3.0f + 0.5f + 0.5f + 0.75f);
  ASSERT_TRUE(game.tutorial().isShowingHint());
  const std::string path = PathOf("tutorial", Name(GetParam(), game));
  ASSERT_TRUE(game.host->Screenshot(path));
  Picture picture(path);
  ASSERT_NE(picture.surface, nullptr) << IMG_GetError();

  const GameScreen::WordItem& word = *game.bank().GetUnfoundWord();
  // Through the window: the white board between the word's letters.
  const Engine::Color inside = picture.At(game.ScreenOfContainerPoint(BetweenFirstLetters(game, word)));
  EXPECT_TRUE(Near(inside, Theme::kBoardPanel)) << Describe(inside);
  // Elsewhere the board lies under the dark cover: a corner of the letter area
  // that the word does not touch.
  const float w = game.grid().gridLettersAreaWidth();
  const float h = game.grid().gridLettersAreaHeight();
  Engine::Vec3 corner{0.15f, -0.15f, 0.0f};
  if (word.startCol() == 0 || word.endCol() == 0) corner.x = w - 0.15f;
  if (word.startRow() == 0 || word.endRow() == 0) corner.y = -h + 0.15f;
  const Engine::Color covered = picture.At(game.ScreenOfContainerPoint(corner));
  EXPECT_LT(Brightness(covered), 0.4f) << Describe(covered);
  // The hand is on the word, fully shown, between its first and last letter.
  const Engine::GameObject* hand = game.tutorial().hand;
  EXPECT_NEAR(game.tutorial().handSprite->alpha(), 1.0f, 1e-4f);
  const Engine::Vec2 handAt = game.ScreenOf(hand->transform.position());
  const Engine::Vec2 first = game.CellScreen(word.startCol(), word.startRow());
  const Engine::Vec2 last = game.CellScreen(word.endCol(), word.endRow());
  EXPECT_LT(glm::length(handAt - (first + last) * 0.5f), glm::length(last - first) * 0.2f);
}

TEST_P(LookTest, AHintedWordHasWhiteLettersOnItsHintLine) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome(GetParam().device));
  game.data().localData.isTutorialDone = true;
  game.data().localData.highlightCount = 2;
  game.Play(GameType::LEVEL, GetParam().levelNum);
  // One word found by dragging, beside the hinted one.
  game.Drag(*game.UnfoundWords().front());
  game.TapHint();
  game.Seconds(1.0f);  // every fade in the word bank has ended
  ASSERT_EQ(game.FoundCount(), 2u);
  const GameScreen::WordItem* hinted = nullptr;
  for (const GameScreen::WordItem* word : game.bank().wordItemList())
    if (word->isFound() && word != game.bank().wordItemList().front()) hinted = word;
  ASSERT_NE(hinted, nullptr);
  const std::string path = PathOf("hint", Name(GetParam(), game));
  ASSERT_TRUE(game.host->Screenshot(path));
  Picture picture(path);
  ASSERT_NE(picture.surface, nullptr) << IMG_GetError();

  // The hint line may lie under a found word's line at a crossing; the first
  // two letters of a word are rarely both crossed, so two points are tried.
  const Engine::Color between = picture.At(game.ScreenOfContainerPoint(BetweenFirstLetters(game, *hinted)));
  EXPECT_TRUE(Near(between, Theme::kHintLine)) << Describe(between);
  for (const auto& [col, row] :
       {std::pair(hinted->startCol(), hinted->startRow()), std::pair(hinted->endCol(), hinted->endRow())})
    EXPECT_EQ(game.grid().GetGridLetter(col, row)->textLabel()->color, Engine::Color::White());
}

TEST_P(LookTest, MidSpinTheBoardIsSidewaysAtHalfSizeWithUprightLetters) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome(GetParam().device));
  game.data().localData.isTutorialDone = true;
  game.data().localData.highlightCount = 1;
  game.Play(GameType::LEVEL, GetParam().levelNum);
  game.Drag(*game.UnfoundWords().front());
  game.TapHint();
  game.Seconds(1.0f);
  game.TapSpin();
  // The tap's release started the spin two frames ago; halfway through the turn.
  game.Frames(15 + 15 - 2);
  ASSERT_TRUE(game.grid().isSpinning());
  const std::string path = PathOf("spin", Name(GetParam(), game));
  ASSERT_TRUE(game.host->Screenshot(path));
  Picture picture(path);
  ASSERT_NE(picture.surface, nullptr) << IMG_GetError();

  const Engine::Transform& board = game.grid().transform();
  EXPECT_NEAR(board.localRotation, -90.0f, 8.0f);
  EXPECT_NEAR(board.localScale.x, game.grid().origScale.x * 0.5f, 1e-4f);
  for (const auto& row : game.grid().gridLettersMap())
    for (const GameScreen::GridLetter* letter : row) ASSERT_NEAR(letter->transform().rotation(), 0.0f, 1e-3f);
  // The found word's line and the hint line are drawn at half width.
  const float halfWidth = game.grid().gridLetterScale() * Utils::Constants::SELECTION_LINE_BASE_WIDTH *
                          game.grid().origScale.x * 0.5f;
  EXPECT_NEAR(game.grid().highlightLines->lineWidth(), halfWidth, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(DevicesAndGrids, LookTest,
                         testing::Values(Case{"plain", 1}, Case{"plain", 100}, Case{"notch", 1},
                                         Case{"notch", 100}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.device) + "_level" +
                                  std::to_string(info.param.levelNum);
                         });

}  // namespace
