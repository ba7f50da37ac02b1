// The daily challenge as a daily ritual, in the whole game: the statistics
// file beside the save, the countdown on the home button and in the
// challenge-complete dialog, sharing a result, and the statistics screen from
// the side menu and from the dialog, laid out inside the safe area on both
// device profiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "game/access/AccessManager.h"
#include "game/data/Clock.h"
#include "game/dialogs/ChallengeCompleteDialog.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/dialogs/TimesUpDialog.h"
#include "game/gameplay/ClockManager.h"
#include "game/screens/HomeScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/NoticeManager.h"
#include "game/screens/SideMenuManager.h"
#include "game/stats/StatisticsScreenManager.h"
#include "game/stats/StatsManager.h"
#include "support/PlayFixture.h"

namespace Lexigrove {
namespace {

using Testing::PlayFixture;
using GameType = Utils::Constants::GameType;

// The time in seconds at which the clock of each test starts. Tests move on from it, so T + 86400
// is exactly one day later.
constexpr std::int64_t T = 1'800'000'000;

// Reads in binary so that contents can be compared byte for byte. A file that cannot be opened
// gives an empty string, so a check that some text is absent means little unless another check has
// found text in the same file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the whole game on a clock that stands still until a test assigns now, so countdowns and day
// changes are exact however many frames pass. The accessors go through the current MainManager at
// each call, because a test may start the game again. A reference obtained from them is valid
// until that restart.
class StatsFixture : public ::testing::Test {
 protected:
  // The order matters: the game may still read the clock while it shuts down, so the host goes
  // first. The test clock is global and captures this fixture, so it must be taken out before the
  // fixture is gone.
  ~StatsFixture() override {
    game.host.reset();
    Data::Clock::SetForTests({});
  }
  void SetUp() override {
    // Reads now through the captured fixture, so assigning it takes effect the next time the game
    // asks for the time.
    Data::Clock::SetForTests([this] { return now; });
  }

  std::string StatsPath() const { return game.StoragePath() + "/sdata/statistics.json"; }
  // Call it while no game is running, since the file is read at the start. The directory is made
  // first because a file stream does not create one.
  void WriteStats(const std::string& text) {
    std::filesystem::create_directories(game.StoragePath() + "/sdata");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    std::ofstream(StatsPath(), std::ios::binary) << text;
  }
  Stats::StatsManager& stats() const { return *game.main->statsManager; }
  Stats::StatisticsScreenManager& screen() const { return *game.main->statisticsScreenManager; }
  DialogsScreen::DialogsScreenManager& dialogs() const { return *game.main->dialogsScreenManager; }
  HomeScreen::HomeScreenManager& home() const { return *game.main->homeScreenManager; }
  Engine::Text& dailyLabel() const {
    return *home().dailyChallengeButton->gameObject()->FindChild("Label")->GetComponent<Engine::Text>();
  }

  // Plays the daily challenge to its end by dragging every word.
  void WinDaily() {
    game.data().localData.isTutorialDone = true;
    game.Play(GameType::DAILY_CHALLENGE);
    // The list is fetched again for each drag, as a found word drops out of it. The limit of 40
    // turns a word that cannot be found into a failed assertion instead of an endless loop.
    for (int guard = 0; guard < 40 && !game.UnfoundWords().empty(); ++guard)
      game.Drag(*game.UnfoundWords()[0]);
    ASSERT_TRUE(game.UnfoundWords().empty());
    ASSERT_TRUE(game.host->FramesUntil([&] { return dialogs().isShowingDialog; }, 200));
    game.Seconds(0.4f);
  }

  PlayFixture game;
  // Declared after the game and so destroyed before it, one more reason why the destructor resets
  // the host itself.
  std::int64_t now = T;
};

// A first start without a file is normal: it logs nothing, and reaching the home screen alone does
// not create the file.
TEST_F(StatsFixture, AMissingFileStartsEmptyAndNothingIsWrittenUntilSomethingHappens) {
  Engine::LogCapture log;
  ASSERT_TRUE(game.StartToHome());
  EXPECT_EQ(stats().statistics().daily.played, 0);
  EXPECT_FALSE(log.Contains("Statistics file"));
  EXPECT_FALSE(std::filesystem::exists(StatsPath()));
}

TEST_F(StatsFixture, ADamagedOrOversizedFileIsSetAsideWithOneLineAndReplaced) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The first text breaks off in the middle of an object and the second is valid JSON of the wrong
  // kind. The third is a valid object of a little over 70 KB, so its size alone must get it
  // refused.
  const Case cases[] = {
      {"not JSON", "{\"levels\":{\"completed\":3"},
      {"not an object", "[1,2,3]"},
      {"oversized", "{\"pad\":\"" + std::string(70 * 1024, 'x') + "\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The host goes before its directory is deleted. Clearing the storage also removes the copy
    // set aside by the previous case, which could otherwise pass for this one's.
    game.host.reset();
    std::filesystem::remove_all(game.StoragePath());
    WriteStats(c.text);
    Engine::LogCapture log;
    ASSERT_TRUE(game.StartToHome());
    int lines = 0;
    for (const Engine::LogLine& line : log.Lines())
      if (line.text.find("Statistics file") != std::string::npos) {
        ++lines;
        EXPECT_EQ(line.level, Engine::LogLevel::Info);
      }
    // Exactly one line, and at Info level: the player loses the figures, but the game carries on.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(ReadFile(StatsPath() + ".damaged"), c.text) << "kept aside as it was";
    EXPECT_EQ(stats().statistics().daily.played, 0);
    // Unlike a missing file, a damaged one is replaced during the start itself, with the totals at
    // zero.
    const std::string replaced = ReadFile(StatsPath());
    EXPECT_NE(replaced.find("\"levels\":{\"completed\":0"), std::string::npos) << replaced;
  }
}

TEST_F(StatsFixture, AFileWithABadMemberKeepsTheGoodOnesAndGoesAsideOnce) {
  // Valid JSON in which one member has the wrong type: spins is text where a number belongs. It
  // falls back to 0, and its neighbours keep their values.
  WriteStats(R"({"levels":{"completed":41,"spins":"lots"},"daily":{"played":2,"won":1,"bestStreak":1}})");
  Engine::LogCapture log;
  ASSERT_TRUE(game.StartToHome());
  EXPECT_EQ(stats().statistics().levels.completed, 41);
  EXPECT_EQ(stats().statistics().levels.spins, 0);
  EXPECT_EQ(stats().statistics().daily.played, 2);
  // The log names the refused member by its path within the file.
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "levels.spins"));
  EXPECT_TRUE(std::filesystem::exists(StatsPath() + ".damaged"));
  // The good values are written back at once, while the file as it was stays beside it.
  EXPECT_NE(ReadFile(StatsPath()).find("\"completed\":41"), std::string::npos);
  // The save file keeps its own members, untouched by the statistics.
  EXPECT_EQ(game.SavedState().find("statistic"), std::string::npos);
}

TEST_F(StatsFixture, AWonChallengeShowsItsResultAndCountdownAndIsKeptInTheFile) {
  ASSERT_TRUE(game.StartToHome());
  EXPECT_EQ(dailyLabel().text, "Daily Challenge");
  WinDaily();
  const DialogsScreen::ChallengeCompleteDialog& dialog = *dialogs().challengeCompleteDialog;
  ASSERT_TRUE(PlayFixture::Shown(dialog.gameObject()));
  const Stats::DailyResult* result = stats().lastDailyResult();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->won);
  EXPECT_EQ(result->number, 1);
  EXPECT_EQ(result->wordsFound, result->wordCount);
  EXPECT_GT(result->seconds, 0);
  EXPECT_EQ(dialog.timeLabel->text, Stats::FormatDuration(result->seconds));
  EXPECT_EQ(dialog.hintsLabel->text, "0");
  EXPECT_EQ(dialog.streakLabel->text, "1");
  // The clock has not moved since the win at T, however many frames the play took, so the whole 24
  // hours are still shown.
  const auto* countdown = dialog.gameObject()->FindDescendant("Countdown")->GetComponent<Engine::Text>();
  EXPECT_EQ(countdown->text, "Next in 24:00:00");
  // Confetti falls behind the dialog while it is up, unless motion is reduced.
  EXPECT_TRUE(PlayFixture::Shown(dialogs().gameObject()->FindChild("DialogConfetti")));
  // A copy of the preferences: changing it does nothing until SetPrefs hands it back, and the
  // confetti follows on the next frame.
  Access::AccessPrefs prefs = game.main->accessManager->prefs();
  prefs.reduceMotion = true;
  game.main->accessManager->SetPrefs(prefs);
  game.Frames(1);
  EXPECT_FALSE(PlayFixture::Shown(dialogs().gameObject()->FindChild("DialogConfetti")));
  prefs.reduceMotion = false;
  game.main->accessManager->SetPrefs(prefs);
  game.Frames(1);
  EXPECT_TRUE(PlayFixture::Shown(dialogs().gameObject()->FindChild("DialogConfetti")));

  const std::string file = ReadFile(StatsPath());
  // Matches neighbouring members in one piece, so this also fixes their order in the file.
  EXPECT_NE(file.find("\"played\":1,\"won\":1,\"currentStreak\":1"), std::string::npos) << file;
  EXPECT_EQ(file.find("\"open\""), std::string::npos) << "nothing left in play";

  // Home: the disabled button counts down, to "Ready" a second after the lock.
  game.TapUi(*dialog.doneButton);
  game.Seconds(0.4f);
  EXPECT_FALSE(PlayFixture::Shown(dialogs().gameObject()->FindChild("DialogConfetti")));
  ASSERT_FALSE(home().dailyChallengeButton->interactable);
  // One second of the 86400 has passed, which leaves 86399, or 23:59:59.
  now = T + 1;
  game.Frames(1);
  EXPECT_EQ(dailyLabel().text, "Next in 23:59:59");
  // At exactly 86400 seconds the label still shows zero. The next second turns it to "Ready".
  now = T + 86400;
  game.Frames(1);
  EXPECT_EQ(dailyLabel().text, "Next in 0:00:00");
  now = T + 86401;
  game.Frames(1);
  EXPECT_EQ(dailyLabel().text, "Ready");
  EXPECT_FALSE(home().dailyChallengeButton->interactable) << "decided when the screen was shown";
  game.TapUi(*home().dailyChallengeButton);
  EXPECT_FALSE(game.play().gameObject()->activeSelf()) << "a disabled button ignores presses";
  // Showing the screen again is what decides anew whether the button can be pressed. The frames
  // before it changed the label alone.
  home().Show();
  game.Frames(1);
  EXPECT_TRUE(home().dailyChallengeButton->interactable);
  EXPECT_EQ(dailyLabel().text, "Daily Challenge");
  // A clock set back before the win locks it again, with the whole wait shown.
  now = T - 3600;
  home().Show();
  game.Frames(1);
  // 3600 seconds before the win plus the wait of 86400 make 90000 seconds, or 25 hours. The wait
  // is not capped at a day.
  EXPECT_EQ(dailyLabel().text, "Next in 25:00:00");
}

TEST_F(StatsFixture, ShareCopiesASpoilerFreeTextAndSaysSoInANotice) {
  ASSERT_TRUE(game.StartToHome());
  WinDaily();
  // Collected from the board so that each of its words can be searched for in the shared text.
  std::vector<std::string> words;
  for (const GameScreen::WordItem* word : game.bank().wordItemList())
    words.push_back(word->wordWithoutSpaces());
  const DialogsScreen::ChallengeCompleteDialog& dialog = *dialogs().challengeCompleteDialog;
  game.TapUi(*dialog.shareButton);
  ASSERT_EQ(game.share.texts.size(), 1u);
  const std::string& text = game.share.texts[0];
  // rfind with position 0 matches at the very start or not at all, so this checks the beginning of
  // the text. The time that follows "in " is left open, as it depends on the play.
  EXPECT_EQ(text.rfind("Lexigrove daily #1 \u2014 " + std::to_string(words.size()) + " of " +
                           std::to_string(words.size()) + " words in ",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find(", no hints, streak 1"), std::string::npos) << text;
  for (const std::string& word : words) EXPECT_EQ(text.find(word), std::string::npos) << word;
  UICanvas::NoticeManager& notices = *game.main->noticeManager;
  EXPECT_TRUE(notices.isNoticeShowing());
  EXPECT_EQ(notices.noticeText->text, Stats::StatsManager::COPIED_MESSAGE);
  game.Seconds(3.0f);
  EXPECT_FALSE(notices.isNoticeShowing()) << "a short message";

  // Where nothing can take it, the player is told so.
  game.share.outcome = Platform::ShareOutcome::FAILED;
  game.TapUi(*dialog.shareButton);
  // The failure message replaces the notice in the same label.
  EXPECT_EQ(notices.noticeText->text, Stats::StatsManager::FAILED_MESSAGE);
}

TEST_F(StatsFixture, TheDialogOpensTheScreenOverItAndTheBackKeyClosesItAgain) {
  ASSERT_TRUE(game.StartToHome());
  WinDaily();
  // Pressed in the open dialog, which stays up behind the screen and is there again once the
  // screen is closed.
  game.TapUi(*dialogs().challengeCompleteDialog->statisticsButton);
  game.Seconds(0.3f);
  ASSERT_TRUE(screen().isShown());
  EXPECT_EQ(screen().FigureText("PlayedValue"), "1");
  // One challenge won out of one played.
  EXPECT_EQ(screen().FigureText("WinRateValue"), "100%");
  EXPECT_EQ(screen().FigureText("StreakValue"), "1");
  // The screen takes the presses: the dialog's done button behind it is covered.
  game.TapUi(*dialogs().challengeCompleteDialog->doneButton);
  EXPECT_TRUE(PlayFixture::Shown(dialogs().challengeCompleteDialog->gameObject()));
  Engine::Input::BackKey();
  game.Seconds(0.3f);
  EXPECT_FALSE(screen().isShown());
  // After the 0.3 seconds the object itself is switched off, not merely marked as closed, so it
  // cannot cover the dialog any longer.
  EXPECT_FALSE(screen().gameObject()->activeSelf());
  EXPECT_TRUE(game.host->running()) << "the back key closed the screen, not the game";
  EXPECT_TRUE(PlayFixture::Shown(dialogs().challengeCompleteDialog->gameObject()));
}

TEST_F(StatsFixture, TheSideMenuEntryOpensTheScreenAndItsCloseButtonClosesIt) {
  ASSERT_TRUE(game.StartToHome());
  NavScreen::SideMenuManager& menu = *game.main->navScreenManager->sideMenuManager;
  menu.ShowMenu();
  game.Seconds(0.7f);
  const NavScreen::SideMenuButton* entry = nullptr;
  // The entry is looked up by its type, so the order of the menu does not matter.
  for (const NavScreen::SideMenuButton* button : menu.sideMenuButtonList)
    if (button->buttonType == Utils::Constants::SideMenuButtonType::STATISTICS) entry = button;
  ASSERT_NE(entry, nullptr);
  game.TapUi(*entry->button);
  game.Seconds(0.4f);
  ASSERT_TRUE(screen().isShown());
  EXPECT_FALSE(menu.isShown());
  EXPECT_EQ(screen().FigureText("PlayedValue"), "0");
  // With no challenge won there is no best time, and a dash stands in its place.
  EXPECT_EQ(screen().FigureText("BestTimeValue"), "\u2013");
  EXPECT_FALSE(screen().shareButton->interactable) << "nothing to share yet";
  game.TapUi(*screen().closeButton);
  game.Seconds(0.3f);
  EXPECT_FALSE(screen().gameObject()->activeSelf());
  // With the screen gone the back key quits again, as before.
  Engine::Input::BackKey();
  game.Frames(1);
  EXPECT_FALSE(game.host->running());
}

TEST_F(StatsFixture, LeavingStartingOverAndEndingTheGameCountAsAPlayerWouldExpect) {
  ASSERT_TRUE(game.StartToHome());
  game.data().localData.isTutorialDone = true;
  // A level won with a spin and a hint, then one left after a word.
  game.Play(GameType::LEVEL, 1);
  game.TapSpin();
  // Gives the spin time to finish before words are dragged across the board.
  game.Seconds(1.0f);
  // One hint in stock, so that the button spends it and hintsUsed goes up.
  game.data().localData.highlightCount = 1;
  game.TapHint();
  for (int guard = 0; guard < 40 && !game.UnfoundWords().empty(); ++guard) game.Drag(*game.UnfoundWords()[0]);
  game.Seconds(1.5f);
  // A live reference, so the checks below see the totals change as play goes on. It belongs to the
  // running game and ends with the restart at the end of the test, after which the totals are
  // fetched again.
  const Stats::LevelTotals& levels = stats().statistics().levels;
  EXPECT_EQ(levels.completed, 1);
  EXPECT_EQ(levels.spins, 1);
  EXPECT_EQ(levels.hintsUsed, 1);
  // A copy, because wordsFound keeps counting during the next level.
  const int wordsOfLevelOne = levels.wordsFound;
  EXPECT_GT(wordsOfLevelOne, 0);
  EXPECT_GT(levels.secondsPlayed, 1.0);

  // The next level is left after one word: that word counts.
  game.main->LevelWinToGame();
  game.Seconds(0.5f);
  game.Drag(*game.UnfoundWords()[0]);
  ASSERT_EQ(game.FoundCount(), 1u);
  game.main->GameToHome();
  game.Frames(2);
  // Leaving adds the one word found to the total, while the level itself does not count as
  // completed.
  EXPECT_EQ(levels.wordsFound, wordsOfLevelOne + 1);
  EXPECT_EQ(levels.completed, 1);

  // The daily challenge: time out, start over, then leave it.
  game.Play(GameType::DAILY_CHALLENGE);
  // Cuts the countdown to 0.2 seconds so that it runs out within the 0.8 that follow.
  game.play().clockManager->currentSeconds = 0.2f;
  game.Seconds(0.8f);
  ASSERT_TRUE(PlayFixture::Shown(dialogs().timesUpDialog->gameObject()));
  game.TapUi(*dialogs().timesUpDialog->startOverButton);
  game.Seconds(0.5f);
  EXPECT_FALSE(dialogs().isShowingDialog);
  EXPECT_TRUE(game.play().isGameActive);
  game.Drag(*game.UnfoundWords()[0]);
  ASSERT_EQ(game.FoundCount(), 1u);
  game.main->GameToHome();
  game.Frames(2);
  const Stats::DailyTotals& daily = stats().statistics().daily;
  // Running out of time and starting over do not end the challenge, so there is a single result.
  // It is lost, with 1 restart and the 1 word found after it, and is recorded when the player
  // leaves.
  ASSERT_EQ(daily.results.size(), 1u);
  EXPECT_FALSE(daily.results[0].won);
  EXPECT_EQ(daily.results[0].restarts, 1);
  EXPECT_EQ(daily.results[0].wordsFound, 1);
  EXPECT_EQ(daily.played, 1);
  EXPECT_EQ(daily.won, 0);
  EXPECT_EQ(daily.currentStreak, 0);

  // A challenge still in play when the game ends counts at the next start.
  game.Play(GameType::DAILY_CHALLENGE);
  game.Frames(2);
  // A challenge in play is already written to the file within two frames. That entry is what lets
  // the next start know about it.
  EXPECT_NE(ReadFile(StatsPath()).find("\"open\""), std::string::npos);
  // Starts again without leaving the challenge first, as if the player had closed the game in the
  // middle of it.
  ASSERT_TRUE(game.StartToHome());
  // The challenge left earlier and the one cut off here make two. The start closes the open entry,
  // so it cannot be counted again at a later one.
  EXPECT_EQ(stats().statistics().daily.played, 2);
  EXPECT_FALSE(stats().statistics().daily.open);
  EXPECT_EQ(stats().statistics().levels.completed, 1) << "the levels' totals came back from the file";
}

// Every element of a panel lies inside the safe area (within a pixel).
void ExpectInside(const Engine::GameObject& panel, const Engine::Rect& safe, const std::string& device) {
  for (const Engine::RectTransform* rect : panel.GetComponentsInChildren<Engine::RectTransform>(false)) {
    const Engine::Rect r = rect->screenRect();
    const std::string name = rect->gameObject()->name;
    if (name == "Shadow") continue;  // a soft edge may fall just outside
    // One pixel of tolerance absorbs rounding in the layout. EXPECT rather than ASSERT lets one
    // run name all the elements that stick out, with their device.
    EXPECT_GE(r.x, safe.x - 1.0f) << device << " " << name;
    EXPECT_GE(r.y, safe.y - 1.0f) << device << " " << name;
    EXPECT_LE(r.xMax(), safe.xMax() + 1.0f) << device << " " << name;
    EXPECT_LE(r.yMax(), safe.yMax() + 1.0f) << device << " " << name;
  }
}

TEST_F(StatsFixture, TheScreenAndTheDialogStayInsideTheSafeAreaOnBothDevices) {
  for (const char* device : {"plain", "notch"}) {
    game.host.reset();
    // The second device starts without a save, so the first one's win neither locks its challenge
    // nor adds to its figures.
    std::filesystem::remove_all(game.StoragePath());
    ASSERT_TRUE(game.StartToHome(device));
    WinDaily();
    const Engine::GameObject& dialog = *dialogs().challengeCompleteDialog->gameObject();
    // The dialog is measured against the safe area of the dialogs' own canvas, the statistics
    // screen below against its own.
    ExpectInside(dialog, dialogs().safeArea->GetComponent<Engine::RectTransform>()->screenRect(), device);
    // The device is part of the picture's name, so the second pass does not overwrite the first
    // one's.
    EXPECT_TRUE(game.host->Screenshot(std::string(LEXIGROVE_TEST_BINARY_DIR) + "/challenge-complete-" +
                                      device + ".png"));
    // Opened directly while the dialog is still up, with the one win just played as its content.
    screen().Show();
    game.Seconds(0.4f);
    const Engine::GameObject* safeArea = screen().gameObject()->FindChild("SafeArea");
    ExpectInside(*safeArea, safeArea->GetComponent<Engine::RectTransform>()->screenRect(), device);
    EXPECT_TRUE(
        game.host->Screenshot(std::string(LEXIGROVE_TEST_BINARY_DIR) + "/statistics-" + device + ".png"));
  }
}

}  // namespace
}  // namespace Lexigrove
