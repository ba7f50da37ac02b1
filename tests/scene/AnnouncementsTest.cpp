// The announcements of one played level, from the one place that makes them,
// through the platform's announcer: the screen, the puzzle with its words, a
// run that spells nothing, the keyboard's focus, each found word with the
// number left; and speech that speaks aloud only when the player asked.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/access/AccessManager.h"
#include "game/access/Announcements.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "support/Fakes.h"
#include "support/PlayFixture.h"

namespace {

using Engine::Key;
using Lexigrove::Access::Announcements;
using Lexigrove::Platform::FakeAnnouncer;
using Lexigrove::Testing::PlayFixture;

// Drives a headless game through PlayFixture and compares the strings that reached the fake
// announcer with strings built from the live board. Input is queued, a frame is run, and the
// newest text is read from the end of the list, so the order of input, frame and check matters.
// Has searches the whole list instead, for texts that others may have followed. The second test
// sets the fake to aloud, where texts are held back until the spoken feedback preference is on
// while the announcements' own history goes on recording.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(AnnouncementsTest, OnePlayedLevelIsAnnouncedInFull) {
  PlayFixture game;
  FakeAnnouncer& announcer = game.announcer;  // a page's live region
  ASSERT_TRUE(game.StartToHome());
  game.Frames(1);
  EXPECT_TRUE(Has(announcer.texts, "Home screen."));
  game.data().localData.isTutorialDone = true;
  game.Play(PlayFixture::GameType::LEVEL, 1);
  game.Frames(1);
  // Taken once, before a word is found, so the list keeps its full length while the loop further
  // down finds them one by one.
  const auto words = game.UnfoundWords();
  std::string start = "Level 1. Theme: " + game.bank().themeLabel->text + ". Find " +
                      std::to_string(words.size()) + " words:";
  // The first word follows the colon after a space and later ones follow a comma, so CAT and DOG
  // would give "Find 2 words: CAT, DOG"; the check adds the full stop.
  for (std::size_t i = 0; i < words.size(); ++i) start += (i ? ", " : " ") + words[i]->actualWord();
  EXPECT_TRUE(Has(announcer.texts, start + ".")) << announcer.texts.back();

  // The keyboard's focus cell, then a wrong run by taps, then every word.
  Engine::Input::KeyDown({Key::RIGHT, 0, false});
  game.Frames(1);
  const std::string firstLetter = game.grid().GetGridLetter(0, 0)->GetLetter();
  EXPECT_EQ(announcer.texts.back(), Announcements::FocusCellText(0, 0, firstLetter));
  EXPECT_EQ(announcer.texts.back(), "Row 1, column 1, " + firstLetter);
  Engine::Input::KeyDown({Key::TAB, 0, false});
  game.Frames(1);
  EXPECT_EQ(announcer.texts.back().substr(announcer.texts.back().size() - 8), ", button");
  const auto* word = words.front();
  // The sign of the word's direction: from column 5 to column 2 this is 0 - 1 = -1, and 0 when the
  // column does not change.
  const int dc = (word->endCol() > word->startCol()) - (word->endCol() < word->startCol());
  const int dr = (word->endRow() > word->startRow()) - (word->endRow() < word->startRow());
  const std::string two =
      game.grid().GetGridLetter(word->startCol(), word->startRow())->GetLetter() +
      game.grid().GetGridLetter(word->startCol() + dc, word->startRow() + dr)->GetLetter();
  game.Touch(game.CellScreen(word->startCol(), word->startRow()),
             game.CellScreen(word->startCol() + dc, word->startRow() + dr));
  EXPECT_EQ(announcer.texts.back(), "No word: " + two + ".");
  for (std::size_t i = 0; i < words.size(); ++i) {
    game.Drag(*words[i]);
    game.Frames(1);
    // With three words, i = 0 leaves 2 and i = 2 leaves 0.
    EXPECT_EQ(announcer.texts.back(),
              Announcements::FoundText(words[i]->actualWord(), static_cast<int>(words.size() - i - 1)));
  }
  // The same text as the loop's last check, so FoundText with 0 left must itself end in this
  // 16-character sentence.
  EXPECT_EQ(announcer.texts.back().substr(announcer.texts.back().size() - 16), "All words found.");
  game.Seconds(1.5f);
  EXPECT_EQ(announcer.texts.back(), "Level complete.");
  for (const std::string& text : announcer.texts) std::printf("announced: %s\n", text.c_str());
}

TEST(AnnouncementsTest, SpeechSpeaksOnlyWithSpokenFeedbackOnAndADialogSaysItsTitle) {
  PlayFixture game;
  FakeAnnouncer& speech = game.announcer;  // as the desktop's speech
  speech.aloud = true;
  ASSERT_TRUE(game.StartToHome());
  game.Frames(1);
  EXPECT_TRUE(speech.texts.empty());
  // Something was announced although nothing was spoken, so the silence above comes from the
  // preference.
  EXPECT_TRUE(game.main->accessManager->announcements->history().size() >= 1u);
  Lexigrove::Access::AccessPrefs prefs;
  prefs.spokenFeedback = true;
  game.main->accessManager->SetPrefs(prefs);
  game.main->dialogsScreenManager->ShowAccessibilityDialog();
  game.Frames(2);
  ASSERT_FALSE(speech.texts.empty());
  EXPECT_EQ(speech.texts.back(), "Accessibility dialog.");
  prefs.spokenFeedback = false;
  game.main->accessManager->SetPrefs(prefs);
  // Counted after the preference is off; both dialog changes below must leave it as it is.
  const std::size_t count = speech.texts.size();
  game.main->dialogsScreenManager->HideAccessibilityDialog();
  game.Seconds(0.5f);
  game.main->dialogsScreenManager->ShowSettingsDialog();
  game.Frames(2);
  EXPECT_EQ(speech.texts.size(), count);
  EXPECT_EQ(game.main->accessManager->announcements->history().back(), "Settings dialog.");
}

}  // namespace
