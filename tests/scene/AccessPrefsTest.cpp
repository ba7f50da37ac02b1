// The accessibility choices: flipped in their dialog, kept in a file of their
// own (never in the save file), read back at the next start, and a damaged or
// oversized file set aside with every choice off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/access/AccessManager.h"
#include "game/access/AccessibilityDialog.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "support/PlayFixture.h"

namespace {

using Lexigrove::Access::AccessPrefs;
using Lexigrove::Testing::PlayFixture;

// Each test goes through whole starts of the game: one start gives the path, taps or a direct
// write change the file, and another start in the same fixture reads it back. After a restart the
// managers are fetched again through game.main, and earlier pointers are not reused. ReadAll
// returns the exact bytes, with newlines untouched by binary mode, or an empty string when the
// file cannot be opened.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AccessPrefsTest, TheDialogsSwitchesAreSavedToTheirOwnFileAndReadAtTheNextStart) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  auto* access = game.main->accessManager;
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->prefs(), AccessPrefs{});
  const std::string path = access->PrefsPath();
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written until a choice changes";

  auto* dialogs = game.main->dialogsScreenManager;
  dialogs->ShowAccessibilityDialog();
  game.Seconds(0.5f);
  ASSERT_TRUE(dialogs->isShowingDialog);
  auto* dialog = dialogs->accessibilityDialog;
  ASSERT_NE(dialog, nullptr);
  for (auto* toggle : dialog->toggles) ASSERT_NE(toggle, nullptr);
  game.TapUi(*dialog->toggles[0]->button);  // high contrast
  // The two taps on this switch must cancel out, and the file then holds an explicit false.
  game.TapUi(*dialog->toggles[2]->button);  // more time
  game.TapUi(*dialog->toggles[2]->button);  // and off again
  game.TapUi(*dialog->toggles[1]->button);  // reduce motion
  EXPECT_TRUE(access->prefs().highContrast);
  EXPECT_TRUE(access->prefs().reduceMotion);
  EXPECT_FALSE(access->prefs().moreTime);
  // Compared while the dialog is still open, so a choice has to be written when it is tapped and
  // not when the dialog closes. The key order and the final newline are part of the expected text.
  EXPECT_EQ(ReadAll(path),
            "{\"highContrast\":true,\"reduceMotion\":true,\"moreTime\":false,\"spokenFeedback\":false}\n");
  EXPECT_EQ(game.SavedState().find("highContrast"), std::string::npos);
  game.TapUi(*dialog->exitButton);
  game.Seconds(0.5f);
  EXPECT_FALSE(dialogs->isShowingDialog);

  ASSERT_TRUE(game.StartToHome());
  EXPECT_TRUE(game.main->accessManager->prefs().highContrast);
  EXPECT_TRUE(game.main->accessManager->prefs().reduceMotion);
  // The dialog shows the stored choices.
  game.main->dialogsScreenManager->ShowAccessibilityDialog();
  game.Seconds(0.5f);
  EXPECT_TRUE(game.main->dialogsScreenManager->accessibilityDialog->toggles[0]->isOn);
  EXPECT_FALSE(game.main->dialogsScreenManager->accessibilityDialog->toggles[3]->isOn);
}

TEST(AccessPrefsTest, ADamagedOrOversizedFileIsSetAsideAndEveryChoiceStartsOff) {
  // One text is cut short, one is an array, one has a string in place of a boolean, and the last
  // is valid JSON but over 5,000 characters long.
  const std::string damaged[] = {"{\"highContrast\":tru", "[true]", "{\"highContrast\":\"yes\"}",
                                 "{\"highContrast\":true,\"pad\":\"" + std::string(5000, 'x') + "\"}"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 30));
    PlayFixture game;
    ASSERT_TRUE(game.StartToHome());
    const std::string path = game.main->accessManager->PrefsPath();
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the game starts again.
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(game.StartToHome());
    EXPECT_EQ(game.main->accessManager->prefs(), AccessPrefs{});
    // The damaged file is moved and not copied, and no default file takes its place until a choice
    // changes.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadAll(path + ".damaged"), text);
    // A new choice writes a whole new file.
    AccessPrefs prefs;
    prefs.moreTime = true;
    game.main->accessManager->SetPrefs(prefs);
    ASSERT_TRUE(game.StartToHome());
    EXPECT_TRUE(game.main->accessManager->prefs().moreTime);
  }
}

}  // namespace
