// Keyboard play through the engine's input layer, on the whole game: the focus
// ring on the home screen, the focus cell and the keys on the board, and a
// dialog that takes the keys for its own buttons only.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/access/AccessManager.h"
#include "game/access/KeyboardPlay.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "support/PlayFixture.h"

namespace {

using Engine::Key;
using Lexigrove::Testing::PlayFixture;
using ScreenState = Lexigrove::Utils::Constants::ScreenState;

class KeyboardPlayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.StartToHome()); }
  Lexigrove::Access::KeyboardPlay& keys() const { return *game.main->accessManager->keyboardPlay; }
  void Press(Key key, bool shift = false) {
    Engine::Input::KeyDown({key, 0, shift});
    game.Frames(1);
  }
  void Letter(char letter) {
    Engine::Input::KeyDown({Key::LETTER, letter, false});
    game.Frames(1);
  }
  // Arrow presses from the focus cell to (col, row).
  void FocusOn(int col, int row) {
    while (keys().focusCol() < col) Press(Key::RIGHT);
    while (keys().focusCol() > col) Press(Key::LEFT);
    while (keys().focusRow() < row) Press(Key::DOWN);
    while (keys().focusRow() > row) Press(Key::UP);
  }
  PlayFixture game;
};

TEST_F(KeyboardPlayTest, TabAndEnterOnTheHomeScreenStartALevel) {
  ASSERT_EQ(game.main->navScreenManager->currentScreenState, ScreenState::HOME);
  const auto targets = keys().CollectTargets();
  ASSERT_GE(targets.size(), 3u);  // the menu, the level and the daily challenge
  // Tab walks the ring in reading order and comes round; Shift+Tab goes back.
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    Press(Key::TAB);
    seen.push_back(keys().focusedLabel());
  }
  Press(Key::TAB);
  EXPECT_EQ(keys().focusedLabel(), seen.front());
  Press(Key::TAB, true);
  EXPECT_EQ(keys().focusedLabel(), seen.back());
  EXPECT_TRUE(PlayFixture::Shown(game.host->scene().Find("FocusRing")));
  // The board takes no keys on the home screen.
  Press(Key::RIGHT);
  EXPECT_FALSE(keys().isFocusCellShown());

  // Onto the level button and press it.
  const auto level = std::find_if(seen.begin(), seen.end(), [](const std::string& label) {
    return label.find("LEVEL") != std::string::npos || label.find("Level") != std::string::npos;
  });
  ASSERT_NE(level, seen.end()) << "labels: " << ::testing::PrintToString(seen);
  while (keys().focusedLabel() != *level) Press(Key::TAB);
  Press(Key::ENTER);
  game.Frames(2);
  EXPECT_EQ(game.main->navScreenManager->currentScreenState, ScreenState::GAME);
  EXPECT_TRUE(game.play().isGameActive);
}

TEST_F(KeyboardPlayTest, ArrowsAndEnterFindAWordAndHAndRActAsTheirButtons) {
  game.data().localData.isTutorialDone = true;
  game.data().localData.highlightCount = 3;
  game.Play(PlayFixture::GameType::LEVEL, 3);
  // The first key shows the focus cell on the top-left letter; the edges hold it.
  Press(Key::LEFT);
  ASSERT_TRUE(keys().isFocusCellShown());
  EXPECT_EQ(keys().focusCol(), 0);
  EXPECT_EQ(keys().focusRow(), 0);
  Press(Key::UP);
  EXPECT_EQ(keys().focusRow(), 0);
  EXPECT_TRUE(PlayFixture::Shown(game.host->scene().Find("FocusCell")));

  const auto* word = game.UnfoundWords().front();
  FocusOn(word->startCol(), word->startRow());
  Press(Key::SPACE);
  ASSERT_NE(game.grid().markedGridLetter(), nullptr);
  // Backspace clears the mark; Enter marks again, and at the last letter selects.
  Press(Key::BACKSPACE);
  EXPECT_EQ(game.grid().markedGridLetter(), nullptr);
  Press(Key::ENTER);
  FocusOn(word->endCol(), word->endRow());
  Press(Key::ENTER);
  EXPECT_TRUE(word->isFound());
  EXPECT_EQ(game.grid().markedGridLetter(), nullptr);

  Letter('H');
  EXPECT_EQ(game.data().GetHighlightCount(), 2);
  EXPECT_EQ(game.FoundCount(), 2u);
  Letter('R');
  EXPECT_TRUE(game.grid().isSpinning());
  game.Seconds(1.2f);
  EXPECT_FALSE(game.grid().isSpinning());

  // Tab reaches the play screen's own buttons too, and Enter presses them.
  for (int i = 0; i < 12 && keys().focusedLabel() != "Spin"; ++i) Press(Key::TAB);
  ASSERT_EQ(keys().focusedLabel(), "Spin");
  Press(Key::ENTER);
  EXPECT_TRUE(game.grid().isSpinning());
}

TEST_F(KeyboardPlayTest, ADialogTakesTheKeysForItsOwnButtonsOnly) {
  game.data().localData.isTutorialDone = true;
  game.data().localData.highlightCount = 3;
  game.Play(PlayFixture::GameType::LEVEL, 3);
  Press(Key::RIGHT);
  ASSERT_EQ(keys().focusCol(), 0);
  auto* dialogs = game.main->dialogsScreenManager;
  dialogs->ShowSettingsDialog();
  game.Frames(2);  // fading in: the board is covered already

  Press(Key::RIGHT);
  Press(Key::ENTER);
  Letter('H');
  Letter('R');
  EXPECT_EQ(keys().focusCol(), 0);
  EXPECT_EQ(game.grid().markedGridLetter(), nullptr);
  EXPECT_EQ(game.data().GetHighlightCount(), 3);
  EXPECT_FALSE(game.grid().isSpinning());

  game.Seconds(0.5f);
  ASSERT_TRUE(dialogs->isShowingDialog);
  const auto targets = keys().CollectTargets();
  ASSERT_FALSE(targets.empty());
  for (const auto& target : targets) {
    ASSERT_NE(target.button, nullptr) << target.label;
    const Engine::GameObject* o = target.button->gameObject();
    while (o && o != dialogs->gameObject()) o = o->parent();
    EXPECT_EQ(o, dialogs->gameObject()) << target.label << " lies outside the dialog";
  }
  // The ring's last stop in reading order after the first is the dialog's
  // close button at its top; press it and the dialog goes.
  bool closed = false;
  for (std::size_t i = 0; i < targets.size() && !closed; ++i) {
    Press(Key::TAB);
    if (keys().focusedLabel() == "Exit" || keys().focusedLabel() == "Close") {
      Press(Key::ENTER);
      closed = true;
    }
  }
  ASSERT_TRUE(closed) << "labels: " << targets.front().label;
  game.Seconds(0.5f);
  EXPECT_FALSE(dialogs->isShowingDialog);
  EXPECT_TRUE(keys().focusedLabel().empty());
  Press(Key::RIGHT);
  EXPECT_EQ(keys().focusCol(), 1);
}

TEST_F(KeyboardPlayTest, TheTutorialsHandAcceptsTapsAndKeysAsItDoesADrag) {
  game.Play(PlayFixture::GameType::LEVEL, 1);
  game.Seconds(3.2f);
  ASSERT_TRUE(game.tutorial().isShowingHint());
  // The demonstrated word by two taps: the demonstration ends, the next follows.
  const auto* shown = game.bank().GetUnfoundWord();
  const Engine::Vec2 first = game.CellScreen(shown->startCol(), shown->startRow());
  const Engine::Vec2 last = game.CellScreen(shown->endCol(), shown->endRow());
  for (const Engine::Vec2 at : {first, last}) {
    Engine::Input::PointerDown(at);
    game.Frames(1);
    Engine::Input::PointerUp(at);
    game.Frames(1);
  }
  EXPECT_TRUE(shown->isFound());
  EXPECT_FALSE(game.tutorial().isShowingHint());
  game.Seconds(3.2f);
  ASSERT_TRUE(game.tutorial().isShowingHint());
  // The next one by the keyboard.
  const auto* next = game.bank().GetUnfoundWord();
  Press(Key::ENTER);
  FocusOn(next->startCol(), next->startRow());
  Press(Key::ENTER);
  FocusOn(next->endCol(), next->endRow());
  Press(Key::ENTER);
  EXPECT_TRUE(next->isFound());
  EXPECT_FALSE(game.tutorial().isShowingHint());
  EXPECT_TRUE(game.tutorial().isTutorialActive());
}

}  // namespace
