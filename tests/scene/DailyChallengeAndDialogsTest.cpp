// The daily challenge against its clock and the dialogs around it: the
// clock's display and rounding, its count across a pause of the app, the
// dialog host's timing and pending list, the times-up, challenge-complete,
// rate-app and critical-update dialogs, and addresses handed to the system.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameHost.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/PercentEncoding.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/data/Clock.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/dialogs/ChallengeCompleteDialog.h"
#include "game/dialogs/CriticalUpdateDialog.h"
#include "game/dialogs/Dialog.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/dialogs/RateAppDialog.h"
#include "game/dialogs/TimesUpDialog.h"
#include "game/gameplay/ClockManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/AnimatedMenuButton.h"
#include "game/screens/HomeScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/SideMenuManager.h"
#include "game/services/AdsManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"
#include "scene/Theme.h"
#include "support/Fakes.h"
#include "support/Picture.h"
#include "support/PlayFixture.h"
#include "support/TempDir.h"

namespace {

using namespace Lexigrove;
using Constants = Utils::Constants;
using GameType = Constants::GameType;
using DialogType = Constants::DialogType;
using WallTime = std::chrono::system_clock::time_point;

// The fixture runs the whole game headless on fake clients and reaches into its managers from
// outside. StartToHome has to come first: it builds the host and fills main_ and dialogs_, which
// the other helpers follow without a check. Settings file, assets folder, fetched values and the
// advertising id are read from the members while the game starts, so a test sets them before that
// call. Time passes in frames; the wall clock stands still until a test moves wallNow_.
class DailyFixture : public ::testing::Test {
 protected:
  // The host goes first, while the fakes it points to still exist. Clearing the data clock
  // afterwards keeps a time set by one test from leaking into the next.
  ~DailyFixture() override {
    host_.reset();
    Data::Clock::SetForTests({});
  }

  // Starts the game and waits for the home screen. The fake ad client is
  // used unless the desktop's house videos are asked for.
  void StartToHome(bool houseVideos = false) {
    // A test may start the game several times. The old host is gone before the new one opens the
    // same storage folder, and main_ and dialogs_ are stale from here until they are looked up
    // again below.
    host_.reset();
    App::HostConfig config;
    config.mode = App::RunMode::Headless;
    // The folder stays the same across restarts, so saved data carries over unless the test
    // removes it in between.
    config.dataDir = dir_ + "/storage";
    config.seed = 11;
    config.quietLog = true;
    config.clients.Give<Platform::Services>(&services_);
    config.clients.Give<Platform::Attribution>(&attribution_);
    config.clients.Give<Platform::Alerts>(&alerts_);
    config.settingsFile = settingsFile_;
    config.assetsDir = assetsDir_;
    if (!houseVideos) config.clients.Give<Platform::Ads>(&ads_);
    host_ = std::make_unique<App::GameHost>(config);
    ASSERT_TRUE(host_->ok()) << host_->error();
    // Addresses are noted instead of opened, and the answer true tells the game that the system
    // took them. Tests compare opened_ with the exact list they expect.
    Engine::Application::SetUrlOpener([this](const std::string& address) {
      opened_.push_back(address);
      return true;
    });
    // The lambda reads wallNow_ at each call, so changing the member moves the time of a running
    // game. This is the engine's clock; the dates in the saved data come from Data::Clock, which
    // is set separately.
    Engine::Application::SetWallClock([this] { return wallNow_; });
    host_->Frame();
    main_ = host_->scene().FindComponent<MainManager>();
    ASSERT_NE(main_, nullptr);
    // The limit turns a start-up that hangs into a failed test. ASSERT macros need a function that
    // returns void, which is why this helper hands back its results through members.
    ASSERT_TRUE(host_->FramesUntil([&] { return main_->isStartUpDone(); }, 400));
    dialogs_ = main_->dialogsScreenManager;
    ASSERT_NE(dialogs_, nullptr);
    host_->Frames(2);
  }
  // A settings file like the shipped one, with a data-request site.
  void UseDataRequestSite(const std::string& site) {
    std::ifstream in(std::string(LEXIGROVE_ASSETS_DIR) + "/settings.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    // Just this one key is replaced; the rest stays as shipped, so the game still starts with
    // complete settings.
    settings["web"]["dataRequestSite"] = site;
    settingsFile_ = dir_ + "/settings.json";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // StartToHome lets the game read it.
    std::ofstream(settingsFile_) << settings.dump();
  }
  void StartDaily() {
    main_->HomeToGame(GameType::DAILY_CHALLENGE);
    host_->Frame();
  }
  GameScreen::GameScreenManager& play() { return *main_->gameScreenManager; }
  GameScreen::ClockManager& clock() { return *play().clockManager; }
  std::string ClockText() { return clock().textLabel->text; }
  // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.4 gives 24 frames
  // and 0.65 gives 39.
  void Seconds(float seconds) { host_->Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // A null component counts as not shown. Since the whole hierarchy is asked, a dialog whose own
  // object is active is still hidden when its parent is switched off.
  bool Shown(const Engine::Component* component) const {
    return component && component->gameObject()->activeInHierarchy();
  }
  int Count(const std::string& eventName) const {
    int n = 0;
    for (const std::string& name : services_.EventNames()) n += name == eventName;
    return n;
  }
  // Counts over the history since it was last emptied, so a test that wants the sounds of one step
  // calls ClearHistory just before it.
  int Played(const std::string& clip) const {
    int n = 0;
    for (const auto& played : Engine::Audio::history()) n += played.clip == clip;
    return n;
  }
  // Runs the clock out and lets the times-up dialog come fully in.
  void RunOut() {
    // 0.01 seconds is less than one frame of about 0.0167, so the very next frame brings the
    // time-up. The 24 frames after it outlast the dialog's fade-in, and its buttons can then be
    // pressed. The clock must be running when this is called.
    clock().currentSeconds = 0.01f;
    host_->Frame();
    Seconds(0.4f);
  }
  // The app goes to the background and comes back after that many wall-clock
  // seconds, with a few frames in between, as the desktop host reports it.
  void AwayFor(double seconds) {
    // The order matters: the flag is set before the scene hears of the pause, and the wall clock
    // moves before the scene hears of the return, so the handler finds the new time. The five
    // frames in between must not count the clock down.
    Engine::Application::SetPaused(true);
    host_->scene().NotifyApplicationPause(true);
    host_->Frames(5);
    // Seconds held as a double do not convert to the system clock's ticks by themselves, hence the
    // cast; fractions such as 10.7 survive it.
    wallNow_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
    Engine::Application::SetPaused(false);
    host_->scene().NotifyApplicationPause(false);
  }
  const std::string& clickClip() const { return main_->audioManager->click; }

  // Declared before dir_, which is initialised from it; members are built in the order of their
  // declaration.
  Testing::TempDir tempDir_;
  const std::string dir_ = tempDir_.path();
  std::string settingsFile_;
  std::string assetsDir_;  // empty: the shipped assets
  // The host keeps pointers to these four fakes. They stand before host_, so they are built
  // earlier and destroyed later than it.
  Platform::FakeServices services_;
  Platform::FakeAttribution attribution_;
  Platform::FakeAds ads_;
  Platform::FakeAlerts alerts_;
  std::unique_ptr<App::GameHost> host_;
  // Both pointers belong to the scene inside host_ and are not owned here. They are valid from one
  // StartToHome until the host is reset.
  MainManager* main_ = nullptr;
  DialogsScreen::DialogsScreenManager* dialogs_ = nullptr;
  std::vector<std::string> opened_;
  // A fixed start keeps the results independent of the day the tests run. It falls on a whole
  // second, so an absence of 10.7 seconds spans ten full seconds.
  WallTime wallNow_ = WallTime(std::chrono::seconds(1800000000));
};

// Below a minute two digits are shown, from a minute on the leading part has no padding, and from
// 3600 on hours come in front: 3725 is 3600 + 2 * 60 + 5, so \"1:02:05\". The cases 59, 60, 3599
// and 3600 hold the two switches in place, and -3 shows that a count below zero reads as zero.
TEST(ClockFormat, ShowsMinutesAboveFiftyNineSecondsAndHoursFromAnHourOn) {
  const std::pair<int, const char*> cases[] = {
      {150, "2:30"}, {60, "1:00"},    {600, "10:00"},    {59, "59"},        {5, "05"},           {0, "00"},
      {-3, "00"},    {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {36000, "10:00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameScreen::FormatClockTime(seconds), text) << seconds;
}

TEST_F(DailyFixture, TheClockStartsAtTheBaseTimePlusAMinuteAndChangesAsTheSecondsRoundUp) {
  StartToHome();
  StartDaily();
  EXPECT_EQ(ClockText(), "2:30") << "90 seconds and 60 more, at once";

  // Halves and quarters are exact in a float, so two steps of 0.25 land on 149.0 precisely. At
  // 149.25 the time rounds up to 150 and still reads 2:30; at 149.0 there is nothing to round and
  // it reads 2:29. Steps of a sixtieth could miss that edge.
  clock().currentSeconds = 149.5f;
  host_->Frame(0.25f);
  EXPECT_EQ(ClockText(), "2:30");
  host_->Frame(0.25f);
  EXPECT_EQ(ClockText(), "2:29") << "at exactly 149.0 seconds";

  // The same edge where the format changes: 59.25 rounds up to 60 and shows as 1:00, while 59.0
  // drops the minutes.
  clock().currentSeconds = 59.5f;
  host_->Frame(0.25f);
  EXPECT_EQ(ClockText(), "1:00");
  host_->Frame(0.25f);
  EXPECT_EQ(ClockText(), "59") << "at exactly 59.0 seconds";

  // Levels have no clock.
  main_->GameToHome();
  // Coming from a daily challenge, the level would show the old time if its text were not cleared.
  main_->HomeToGame(GameType::LEVEL);
  host_->Frames(3);
  EXPECT_EQ(ClockText(), "");
  EXPECT_FALSE(clock().isRunning);
}

TEST_F(DailyFixture, ARemoteBaseTimeSetsTheClockAndAnHourOrMoreShowsHours) {
  // Set before the start, because the game fetches its remote values while starting. 3600 seconds
  // and the extra minute make 3660, which is 1:01:00.
  services_.fetchedValues = {{"daily_challenge_time", 3600}};
  StartToHome();
  StartDaily();
  EXPECT_EQ(ClockText(), "1:01:00");
}

TEST_F(DailyFixture, TimeUpComesOnceAndAnExtensionRestartsTheClockAtThirty) {
  StartToHome();
  StartDaily();
  // The first quarter leaves 0.25, which rounds up to 01 with the game still active. The second
  // reaches exactly 0.0, and text, game state and event all change in that frame.
  clock().currentSeconds = 0.5f;
  host_->Frame(0.25f);
  EXPECT_EQ(ClockText(), "01");
  EXPECT_TRUE(play().isGameActive);
  host_->Frame(0.25f);
  EXPECT_EQ(ClockText(), "00");
  EXPECT_FALSE(play().isGameActive);
  EXPECT_FALSE(clock().isRunning);
  EXPECT_EQ(Count("puzzle_failed"), 1);
  // Sixty more frames with the clock at zero: a check that merely asked whether the time is zero
  // would report the failure again in each of them.
  Seconds(1.0f);
  EXPECT_EQ(Count("puzzle_failed"), 1) << "the time-up call happens once";
  EXPECT_TRUE(Shown(dialogs_->timesUpDialog));
  EXPECT_EQ(ClockText(), "00") << "the clock stays at zero while the dialog is up";

  // A win in the same frame after the time-up does nothing.
  play().OnAllWordsFound();
  EXPECT_EQ(Count("puzzle_completed"), 0);

  // Called directly, without a video, to test the restart apart from the ads.
  play().ExtendTimeAndContinue();
  // One frame takes the time to about 29.98, which still rounds up to 30.
  host_->Frame();
  EXPECT_EQ(ClockText(), "30");
  EXPECT_TRUE(play().isGameActive);
  EXPECT_TRUE(clock().isRunning);
}

TEST_F(DailyFixture, APauseCountsWholeWallClockSecondsAndNeverRunsBackwards) {
  StartToHome();
  StartDaily();
  const float before = clock().currentSeconds;
  // The difference between leaving and returning is cut to whole seconds, so the 0.7 is dropped.
  // An exact 10 also shows that the frames run during the pause took nothing off.
  AwayFor(10.7);
  EXPECT_FLOAT_EQ(clock().currentSeconds, before - 10.0f) << "10.7 seconds away take exactly 10 off";
  host_->Frame();
  EXPECT_EQ(ClockText(), "2:20");

  // The wall clock was set back while the app was away: nothing is taken off
  // and nothing is added.
  const float again = clock().currentSeconds;
  // No frame runs between the pause and the return, so a change in the time could come from
  // nothing but the wall clock.
  Engine::Application::SetPaused(true);
  host_->scene().NotifyApplicationPause(true);
  wallNow_ -= std::chrono::hours(2);
  Engine::Application::SetPaused(false);
  host_->scene().NotifyApplicationPause(false);
  EXPECT_FLOAT_EQ(clock().currentSeconds, again);

  // Away for longer than the time left: zero, and the time-up in the next frame.
  AwayFor(1000.0);
  // An exact comparison: about 140 seconds less 1000 would be around -860, and the time is held at
  // zero instead. The return merely changes the time; the game ends when the next frame looks at
  // it.
  EXPECT_EQ(clock().currentSeconds, 0.0f);
  EXPECT_TRUE(play().isGameActive);
  host_->Frame();
  EXPECT_FALSE(play().isGameActive);
  EXPECT_EQ(Count("puzzle_failed"), 1);

  // While the clock is stopped, a pause takes nothing off.
  Seconds(0.5f);
  // The game has ended, so it must be extended before there is a clock to stop. With 30 seconds on
  // it, an absence of 20 would be plain to see if it counted.
  play().ExtendTimeAndContinue();
  clock().Pause();
  const float paused = clock().currentSeconds;
  AwayFor(20.0);
  EXPECT_FLOAT_EQ(clock().currentSeconds, paused);
}

TEST_F(DailyFixture, IsShowingDialogTurnsTrueAfterTheFadeInAndFalseAfterTheFadeOut) {
  StartToHome();
  EXPECT_FALSE(dialogs_->isShowingDialog);
  dialogs_->ShowCriticalUpdateDialog();
  // 17 frames are about 0.28 s and 20 are about 0.33 s, so the two looks bracket the end of the
  // fade. A change to the fade time has to keep to that gap or these frame counts must move with
  // it.
  host_->Frames(17);  // 0.28 s
  EXPECT_TRUE(Shown(dialogs_->criticalUpdateDialog));
  EXPECT_FALSE(dialogs_->isShowingDialog) << "still fading in";
  host_->Frames(3);
  EXPECT_TRUE(dialogs_->isShowingDialog);
  EXPECT_EQ(dialogs_->criticalUpdateDialog->uiRect->anchoredPosition,
            dialogs_->criticalUpdateDialog->shownPos);

  // The way out is bracketed by the same 17 and 20 frames. Until the fade ends, the host still
  // counts as showing a dialog, which holds back anything waiting in the pending list.
  dialogs_->criticalUpdateDialog->exitButton->Click();
  host_->Frames(17);
  EXPECT_TRUE(dialogs_->isShowingDialog) << "still fading out";
  host_->Frames(3);
  EXPECT_FALSE(dialogs_->isShowingDialog);
  // The dialog host switches itself off as well, not just the dialog inside it.
  EXPECT_FALSE(Shown(dialogs_));
  EXPECT_FALSE(Shown(dialogs_->criticalUpdateDialog));
  // The dialog is back at its hidden position, ready to come in from there the next time.
  EXPECT_EQ(dialogs_->criticalUpdateDialog->uiRect->anchoredPosition,
            dialogs_->criticalUpdateDialog->hiddenPos);
  EXPECT_TRUE(opened_.empty()) << "the exit button opens nothing";
}

TEST_F(DailyFixture, ATimeUpWhileAnotherDialogIsOpenWaitsInThePendingListOnce) {
  StartToHome();
  StartDaily();
  dialogs_->ShowSettingsDialog();
  Seconds(0.4f);
  ASSERT_TRUE(dialogs_->isShowingDialog);
  // Empties the history so that the time-up sound is counted from zero.
  Engine::Audio::ClearHistory();

  clock().currentSeconds = 0.01f;
  host_->Frame();
  // The game stops at once although its dialog has to wait; no more play is possible behind the
  // settings.
  EXPECT_FALSE(play().isGameActive);
  EXPECT_EQ(dialogs_->pendingDialogList, std::vector<DialogType>{DialogType::TIMES_UP});
  EXPECT_FALSE(Shown(dialogs_->timesUpDialog));
  dialogs_->AddToPendingDialogList(DialogType::TIMES_UP);
  EXPECT_EQ(dialogs_->pendingDialogList.size(), 1u) << "no kind is listed twice";
  // Two more seconds pass with the dialog waiting, and the clock neither moves nor fires again.
  Seconds(2.0f);
  EXPECT_EQ(ClockText(), "00");

  dialogs_->HideSettingsDialog("");
  // The pending list is looked at when the fade-out has ended, so after 17 frames nothing has come
  // and after 20 the waiting dialog has been taken from the list and switched on.
  host_->Frames(17);
  EXPECT_FALSE(Shown(dialogs_->timesUpDialog)) << "the cover fades out first";
  host_->Frames(3);
  EXPECT_TRUE(dialogs_->pendingDialogList.empty());
  EXPECT_TRUE(Shown(dialogs_->timesUpDialog));
  // The new dialog is at most three frames into its own fade-in here, so it is visible while the
  // flag is still false.
  EXPECT_FALSE(dialogs_->isShowingDialog) << "the cover fades in again";
  EXPECT_EQ(Played(main_->audioManager->timesUp), 1);
  Seconds(1.0f);
  EXPECT_TRUE(dialogs_->isShowingDialog);
  EXPECT_EQ(Played(main_->audioManager->timesUp), 1) << "shown once";
  EXPECT_TRUE(opened_.empty()) << "closing the settings without an action opens nothing";
}

TEST_F(DailyFixture, TheVideoButtonFollowsThePlacementsCappingAtEveryShow) {
  StartToHome();
  StartDaily();
  // Capped before the clock runs out, because the button is decided when the dialog is shown.
  ads_.cappedPlacements = {Constants::ADS_PLACEMENT_MORE_TIME};
  RunOut();
  DialogsScreen::TimesUpDialog& timesUp = *dialogs_->timesUpDialog;
  EXPECT_FALSE(Shown(timesUp.watchVideoButton)) << "capped: only the start-over button";
  EXPECT_TRUE(Shown(timesUp.startOverButton));

  // Starting over gives a running clock again, which the second RunOut needs, and the half second
  // lets the dialog leave before it is called back.
  timesUp.startOverButton->Click();
  Seconds(0.5f);
  ads_.cappedPlacements.clear();
  RunOut();
  EXPECT_TRUE(Shown(timesUp.watchVideoButton)) << "the check runs again on every show";
}

TEST_F(DailyFixture, AVideoThatPaysOutContinuesTheSamePuzzleWithThirtySeconds) {
  StartToHome();
  StartDaily();
  const GameScreen::WordItem* first = play().wordbankManager->wordItemList().front();
  // A copy of the word, not a pointer into the list, so the comparison below holds even if the
  // word items were rebuilt. The first word stands for the whole grid.
  const std::string firstWord = first->actualWord();
  RunOut();
  DialogsScreen::TimesUpDialog& timesUp = *dialogs_->timesUpDialog;
  Engine::Audio::ClearHistory();
  timesUp.watchVideoButton->Click();
  // The name is written out here, so a changed placement constant fails the test instead of
  // passing unnoticed.
  EXPECT_EQ(ads_.showRequests, std::vector<std::string>{"MORE_TIME"});
  EXPECT_EQ(Played(clickClip()), 1);
  ASSERT_TRUE(main_->adsManager->isShowingRewardedVideo());

  // While the video plays, neither button does anything, not even a click.
  timesUp.watchVideoButton->Click();
  // Start over has to be blocked as well: otherwise the payout would arrive in a game that has
  // already begun anew.
  timesUp.startOverButton->Click();
  EXPECT_EQ(ads_.showRequests.size(), 1u);
  EXPECT_EQ(Played(clickClip()), 1);
  EXPECT_TRUE(Shown(&timesUp));

  // The payout comes before the close, and the game is looked at one frame after both. That frame
  // leaves the clock just under 30, which rounds up to 30.
  ads_.Reward("MORE_TIME");
  ads_.Close();
  host_->Frame();
  EXPECT_TRUE(play().isGameActive);
  EXPECT_EQ(ClockText(), "30");
  EXPECT_EQ(play().wordbankManager->wordItemList().front()->actualWord(), firstWord) << "the same grid";
  Seconds(0.5f);
  EXPECT_FALSE(Shown(dialogs_)) << "the dialog has slid out";

  // The clock can run out again: the dialog comes anew.
  RunOut();
  EXPECT_TRUE(Shown(&timesUp));
  // The extension makes the time-up ready to fire again, so a second run-out is a second failed
  // event.
  EXPECT_EQ(Count("puzzle_failed"), 2);
}

TEST_F(DailyFixture, WithNoVideoTheWatchButtonOnlyClicksAndTheDialogStays) {
  StartToHome();
  StartDaily();
  RunOut();
  // Ads go away after the dialog is up, so the button is already on screen and must cope with
  // having no video when it is pressed.
  ads_.available = false;
  Engine::Audio::ClearHistory();
  dialogs_->timesUpDialog->watchVideoButton->Click();
  Seconds(0.5f);
  EXPECT_EQ(Played(clickClip()), 1);
  EXPECT_TRUE(ads_.showRequests.empty());
  EXPECT_TRUE(Shown(dialogs_->timesUpDialog));
  EXPECT_FALSE(play().isGameActive);
}

TEST_F(DailyFixture, StartOverPlaysTheSameChallengeOnANewGridWithAFullClock) {
  StartToHome();
  StartDaily();
  // Starting over must not move on to the next challenge, so the index is compared before and
  // after.
  const int index = main_->dataManager->localData.currentDailyChallengeIndex;
  RunOut();
  dialogs_->timesUpDialog->startOverButton->Click();
  host_->Frame();
  EXPECT_TRUE(play().isGameActive);
  EXPECT_EQ(play().currentGameType, GameType::DAILY_CHALLENGE);
  EXPECT_EQ(main_->dataManager->localData.currentDailyChallengeIndex, index);
  // The full 150 seconds, not the 30 of an extension.
  EXPECT_EQ(ClockText(), "2:30");
  for (const GameScreen::WordItem* word : play().wordbankManager->wordItemList())
    EXPECT_FALSE(word->isFound());
  Seconds(0.5f);
  EXPECT_FALSE(Shown(dialogs_));
}

TEST_F(DailyFixture, AWonChallengeShowsItsDialogAfterTheWinSoundAndLeadsHomeWithoutTheRatePrompt) {
  services_.fetchedValues = {{"rate_the_app", 1}};
  StartToHome();
  // 9 is above the level the rate prompt asks for; the table of rate cases below shows 5 refused
  // and 6 accepted.
  main_->dataManager->localData.currentLevelNum = 9;  // every rate condition holds but the dialog
  StartDaily();
  play().OnAllWordsFound();
  EXPECT_FALSE(clock().isRunning);
  // 39 frames, and the next wait makes it 45, so the dialog must appear between 0.65 and 0.75
  // seconds after the win.
  Seconds(0.65f);
  EXPECT_FALSE(Shown(dialogs_->challengeCompleteDialog));
  Seconds(0.1f);
  EXPECT_TRUE(Shown(dialogs_->challengeCompleteDialog));
  EXPECT_EQ(Played(main_->audioManager->win), 1);
  // Lets the dialog come fully in before its button is pressed.
  Seconds(0.4f);

  dialogs_->challengeCompleteDialog->doneButton->Click();
  host_->Frame();
  EXPECT_TRUE(Shown(main_->homeScreenManager));
  EXPECT_FALSE(main_->homeScreenManager->dailyChallengeButton->interactable) << "locked for a day";
  Seconds(0.5f);
  EXPECT_FALSE(Shown(dialogs_));
  EXPECT_FALSE(Shown(dialogs_->rateAppDialog)) << "the host still showed a dialog on the way home";
  // Zero stands for a prompt not yet shown. It would hold the date if the prompt had been recorded
  // without appearing.
  EXPECT_EQ(main_->dataManager->localData.rateAppDialogShownDate, 0);
}

// One trip home per row: the state set before it and whether the rate prompt must come. dialogUp
// opens the settings first, so that the dialog host is busy on arrival.
struct RateCase {
  const char* what;
  int levelNum;
  std::int64_t shownSecondsAgo;  // -1: never shown
  bool isRatedApp;
  std::int64_t remoteValue;
  bool dialogUp;
  bool expectShown;
};

TEST_F(DailyFixture, TheRatePromptNeedsEveryConditionOnTheWayHome) {
  const std::int64_t now = 1800000000;
  // Fixes the time that the prompt's date is measured against and stamped with. The fixture's
  // destructor removes it again.
  Data::Clock::SetForTests([now] { return now; });
  // The first row meets all the conditions, and each later row changes a single field of it, so a
  // failing row points to one condition. 259201 is 3 * 86400 + 1, one second past three days.
  const RateCase cases[] = {
      {"all hold", 6, -1, false, 1, false, true},
      {"level 5", 5, -1, false, 1, false, false},
      {"shown two days ago", 6, 2 * 86400, false, 1, false, false},
      {"shown three days and a second ago", 6, 259201, false, 1, false, true},
      {"already rated", 6, -1, true, 1, false, false},
      {"remote value 0", 6, -1, false, 0, false, false},
      {"remote value 2", 6, -1, false, 2, false, false},
      {"another dialog up", 6, -1, false, 1, true, false},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the previous row saved, such as a rating or a prompt date, which would
    // otherwise decide this one.
    std::filesystem::remove_all(dir_ + "/storage");
    services_.fetchedValues = {{"rate_the_app", c.remoteValue}};
    StartToHome();
    // Taken anew in each round, since every start builds a new data manager. The values are
    // written after the start because loading would replace them.
    Data::LocalData& data = main_->dataManager->localData;
    data.currentLevelNum = c.levelNum;
    data.isRatedApp = c.isRatedApp;
    // A negative age becomes date 0, which stands for never; otherwise the date is counted back
    // from the fixed time.
    data.rateAppDialogShownDate = c.shownSecondsAgo < 0 ? 0 : now - c.shownSecondsAgo;
    main_->HomeToGame(GameType::LEVEL);
    host_->Frame();
    if (c.dialogUp) {
      dialogs_->ShowSettingsDialog();
      // The wait outlasts the fade-in, so the dialog host reports a dialog as showing when the way
      // home begins.
      Seconds(0.4f);
    }
    main_->GameToHome();
    Seconds(0.4f);
    EXPECT_EQ(Shown(dialogs_->rateAppDialog), c.expectShown);
    if (c.expectShown) {
      // Reads the saved data instead of the copy in memory, so the date must really have been
      // stored.
      EXPECT_EQ(main_->dataManager->RetrieveLocalData()->rateAppDialogShownDate, now);
    }
  }
}

TEST_F(DailyFixture, EveryRatingRecordsTheRatingBeforeTheStoreOpensAndExitRecordsNothing) {
  services_.fetchedValues = {{"rate_the_app", 1}};
  StartToHome();
  DialogsScreen::RateAppDialog& rate = *dialogs_->rateAppDialog;
  // Shown directly, so none of the conditions for the prompt on the way home apply here.
  dialogs_->ShowRateAppDialog();
  Seconds(0.4f);
  rate.exitButton->Click();
  Seconds(0.4f);
  EXPECT_FALSE(main_->dataManager->GetIsRatedApp());
  EXPECT_TRUE(opened_.empty());

  for (Engine::Button* button : {rate.awesomeButton, rate.mehButton, rate.hateButton}) {
    // The flag is cleared in memory and in storage. Without the save, the rating stored by the
    // previous button would satisfy savedWhenOpened even if this button stored nothing.
    main_->dataManager->localData.isRatedApp = false;
    main_->dataManager->SaveLocalData();
    opened_.clear();
    bool savedWhenOpened = false;
    // This opener looks at the saved data at the moment it is called, which is how the test proves
    // the order: rating first, store second.
    Engine::Application::SetUrlOpener([&](const std::string& address) {
      opened_.push_back(address);
      savedWhenOpened = main_->dataManager->RetrieveLocalData()->isRatedApp;
      // The refusal shows that the rating stays recorded when the store does not open.
      return false;  // no store app takes it
    });
    dialogs_->ShowRateAppDialog();
    Seconds(0.4f);
    button->Click();
    // The store address waits for the end of the fade-out, which lies between the 17th and the
    // 20th frame.
    host_->Frames(17);
    EXPECT_TRUE(opened_.empty()) << "the store opens once the dialog has gone";
    host_->Frames(3);
    EXPECT_EQ(opened_, std::vector<std::string>{"market://details?id=com.lexigrove.game"});
    EXPECT_TRUE(savedWhenOpened);
    EXPECT_TRUE(main_->dataManager->GetIsRatedApp());
  }
}

TEST_F(DailyFixture, OnlyACriticalUpdateValueOfOneShowsTheUpdateDialog) {
  // The value 1 comes last on purpose: the dialog it brings up is the one whose update button is
  // pressed after the loop.
  for (const std::int64_t value : {0, 2, 1}) {
    SCOPED_TRACE(value);
    std::filesystem::remove_all(dir_ + "/storage");
    services_.fetchedValues = {{"critical_update", value}};
    StartToHome();
    Seconds(0.4f);
    EXPECT_EQ(Shown(dialogs_->criticalUpdateDialog), value == 1);
    EXPECT_TRUE(Shown(main_->homeScreenManager));
  }
  // On the desktop the update leads nowhere; on Android to the store page.
  dialogs_->criticalUpdateDialog->updateButton->Click();
  Seconds(0.4f);
  EXPECT_TRUE(opened_.empty());
  // The platform is one setting for the whole process, so it is put back below before the results
  // are checked, and later tests see the real one.
  Engine::Application::SetPlatform("Android");
  dialogs_->ShowCriticalUpdateDialog();
  Seconds(0.4f);
  dialogs_->criticalUpdateDialog->updateButton->Click();
  Seconds(0.4f);
  Engine::Application::SetPlatform(Engine::Application::BuildPlatform());
  // opened_ is not emptied in between, so this single entry also shows that the desktop press
  // added nothing.
  EXPECT_EQ(opened_, std::vector<std::string>{"market://details?id=com.lexigrove.game"});
  EXPECT_TRUE(Shown(main_->homeScreenManager));
}

TEST_F(DailyFixture, TheUpdateDialogRecommendsTheUpdateAndNotNowPlaysOn) {
  StartToHome();
  dialogs_->ShowCriticalUpdateDialog();
  Seconds(0.4f);
  Engine::GameObject& dialog = *dialogs_->criticalUpdateDialog->gameObject();
  // Finds the text anywhere below the named child, so it works both for a plain label and for a
  // button with its caption nested inside.
  auto text = [&](const char* child) {
    return dialog.FindChild(child)->GetComponentInChildren<Engine::Text>()->text;
  };
  // It says what it is: an update worth taking now, not one that play waits for.
  EXPECT_EQ(text("Title"), "Update Available");
  EXPECT_EQ(
      text("Message"),
      "A new version of Lexigrove is ready, with important fixes. Update now, or keep playing and update "
      "later.");
  EXPECT_EQ(text("UpdateButton"), "Update Now");
  EXPECT_EQ(text("ExitButton"), "Not Now");
  // And so it is: Not Now closes it and the game goes on.
  dialogs_->criticalUpdateDialog->exitButton->Click();
  Seconds(0.4f);
  EXPECT_FALSE(Shown(dialogs_->criticalUpdateDialog));
  StartDaily();
  EXPECT_TRUE(play().isGameActive);
}

TEST_F(DailyFixture, TheDataRequestLinkCarriesBothIdentifiersOrTheirPlaceholders) {
  // A null advertising identifier is written as NONE, while the other fields appear just as they
  // are given.
  EXPECT_EQ(DialogsScreen::BuildDataRequestQuery("", nullptr, "com.lexigrove.game", ""),
            "adjustid=&idfa=NONE&package=com.lexigrove.game&os=");
  const std::string idfa = "38400000-8cf0-11bd-b23e-10b96e40000d";
  EXPECT_EQ(DialogsScreen::BuildDataRequestQuery("0f8fad5b", &idfa, "com.lexigrove.game", "Android"),
            "adjustid=0f8fad5b&idfa=" + idfa + "&package=com.lexigrove.game&os=Android");

  // Site and identifier are both set before the start: the settings are read then, and the fake
  // hands out its identifier from then on.
  UseDataRequestSite("https://data.lexigrove.example/request");
  attribution_.adIdAfterStart = "0f8fad5b-d9cb-469f-a165-70867728950e";
  StartToHome();
  dialogs_->ShowSettingsDialog();
  Seconds(0.4f);
  dialogs_->HideSettingsDialog("viewdata");
  Seconds(0.4f);
  // The fake gives no advertising identifier, so the link says NONE. The last field is the
  // platform the tests are built for.
  EXPECT_EQ(opened_,
            std::vector<std::string>{"https://data.lexigrove.example/request?adjustid=0f8fad5b-d9cb-"
                                     "469f-a165-70867728950e&idfa=NONE&package=com.lexigrove.game&os=Linux"});
}

TEST_F(DailyFixture, MyDataOpensTheShippedPageFromAFolderWithASpaceOrAnAccentInItsPath) {
  // The accented letter takes two bytes in UTF-8, so the address must carry two escapes for it,
  // and one for each space.
  const std::string folder = dir_ + "/Jeux de mots \u00e9t\u00e9";
  std::filesystem::create_directories(folder);
  // The link puts the shipped assets under the awkward path without copying them.
  std::filesystem::create_directory_symlink(LEXIGROVE_ASSETS_DIR, folder + "/assets");
  assetsDir_ = folder + "/assets";
  StartToHome();
  dialogs_->ShowSettingsDialog();
  Seconds(0.4f);
  dialogs_->HideSettingsDialog("viewdata");
  Seconds(0.4f);
  ASSERT_EQ(opened_.size(), 1u) << "My Data opened nothing";
  // Slashes are left as they are, so the encoded path keeps its folders.
  const std::string encoded = "file://" + Engine::PercentEncode(assetsDir_, "/") + "/web/data-request.html";
  // rfind with position 0 looks at the start of the string alone, so a result of 0 means that the
  // address begins with this text.
  EXPECT_EQ(opened_[0].rfind(encoded + "?adjustid=", 0), 0u) << opened_[0];
  // An address that is not recognised gives an empty optional. value_or turns that into a failed
  // expectation instead of an exception.
  EXPECT_EQ(
      Engine::Application::ShippedResourcePath(opened_[0]).value_or("").rfind("web/data-request.html?", 0),
      0u);
  // Either spelling of the path names the same page, and only below the resources.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {encoded, "web/data-request.html"},
      {"file://" + assetsDir_ + "/web/data-request.html", "web/data-request.html"},
      {"file://" + Engine::PercentEncode(assetsDir_, "/") + "/web/%2e%2e/%2e%2e/secret", std::nullopt},
      {"file://" + assetsDir_ + "/web/../../secret", std::nullopt},
      {"file://" + folder + "/secret.html", std::nullopt},
      {encoded + "%", std::nullopt},
  };
  // An address can be opened exactly when a path is found for it. Escaped dots are decoded before
  // the folder check, so %2e%2e is refused just like a plain \"..\", and a lone % at the end is
  // refused as an incomplete escape.
  for (const auto& [address, path] : cases) {
    EXPECT_EQ(Engine::Application::ShippedResourcePath(address), path) << address;
    EXPECT_EQ(Engine::Application::IsOpenableURL(address), path.has_value()) << address;
  }
}

TEST(OpeningAddresses, OnlyWebMailAndStoreAddressesAreHandedToTheSystem) {
  // The scheme is matched in either letter case, but a scheme alone is not enough: \"https:\" is
  // refused, and so are addresses with a space or a line break in them.
  const std::pair<const char*, bool> cases[] = {
      {"https://lexigrove.example/page?a=1", true},
      {"HTTP://lexigrove.example", true},
      {"mailto:support@lexigrove.example?subject=Hi%20there", true},
      {"market://details?id=com.lexigrove.game", true},
      {"itms-apps://itunes.apple.com/app/id0000000000", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://lexigrove.example/a b", false},
      {"https://lexigrove.example/\n", false},
      {"https:", false},
      {"", false},
  };
  std::vector<std::string> opened;
  // This opener accepts whatever it is given, so a false from OpenURL can come from nothing but
  // the check in front of it.
  Engine::Application::SetUrlOpener([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  int allowed = 0;
  for (const auto& [address, ok] : cases) {
    EXPECT_EQ(Engine::Application::IsOpenableURL(address), ok) << address;
    EXPECT_EQ(Engine::Application::OpenURL(address), ok) << address;
    allowed += ok;
  }
  // The game's own pages, shipped with its resources, and nothing beside them.
  Engine::Resources::SetRoot(LEXIGROVE_ASSETS_DIR);
  // Normalised, so the prefix has no dot segments of its own and those in the rows below are the
  // only ones at work.
  const std::string shipped =
      "file://" + std::filesystem::path(LEXIGROVE_ASSETS_DIR).lexically_normal().string();
  const std::pair<std::string, bool> files[] = {
      {shipped + "/web/data-request.html?adjustid=0f8f-46&idfa=NONE&package=com.lexigrove.game&os=", true},
      {shipped + "/web/../../../etc/passwd", false},
      {shipped + "/web/%2e%2e/secret", false},
      {shipped + "-other/web/page.html", false},
  };
  // The \"-other\" row is a neighbouring folder whose name begins with the root's name; comparing
  // the bare text of the prefix would let it through.
  for (const auto& [address, ok] : files) {
    EXPECT_EQ(Engine::Application::IsOpenableURL(address), ok) << address;
    EXPECT_EQ(Engine::Application::OpenURL(address), ok) << address;
    allowed += ok;
  }
  // The opener refers to the local list, so it is taken out before that list ends.
  Engine::Application::SetUrlOpener(nullptr);
  // The two tables hold five and one accepted rows, so six addresses must have arrived.
  EXPECT_EQ(opened.size(), static_cast<std::size_t>(allowed)) << "refused addresses never reach the opener";
}

TEST(DialogFitting, ADialogShrinksUniformlyToNinetyNinePercentAndNeverGrows) {
  // The factor is the smaller of 0.99 * parent / size over both axes, and at most 1. For 500 x
  // 3000 in 1000 x 2000 the height decides: 0.99 * 2000 / 3000 = 0.66. At 500 x 500 in 1000 x 1000
  // it would come to 1.98 and stays at 1.
  struct Case {
    Engine::Vec2 size, parent;
    float factor;
  };
  const Case cases[] = {
      {{500, 500}, {1000, 1000}, 1.0f},   {{990, 100}, {1000, 1000}, 1.0f},
      {{1000, 500}, {1000, 1000}, 0.99f}, {{2000, 1000}, {1000, 1000}, 0.495f},
      {{500, 3000}, {1000, 2000}, 0.66f},
  };
  for (const Case& c : cases) {
    const float factor = DialogsScreen::CalculateFitFactor(c.size, c.parent, 0.99f);
    EXPECT_NEAR(factor, c.factor, 1e-6f) << c.size.x << "x" << c.size.y;
    // Checks the result by itself, apart from the expected factors: after scaling, the larger
    // share of the parent on either axis stays within 99 percent.
    const float ratio = std::max(c.size.x * factor / c.parent.x, c.size.y * factor / c.parent.y);
    EXPECT_LE(ratio, 0.99f + 1e-6f);
  }
}

TEST_F(DailyFixture, EveryDialogFitsItsSafeAreaAndWaitsAboveTheScreenOnBothDevices) {
  for (const char* device : {"plain", "notch"}) {
    SCOPED_TRACE(device);
    host_.reset();
    // The host is built here instead of through StartToHome because the device and its window size
    // must be in the configuration. main_ and dialogs_ stay unset, so this test looks up its own
    // dialog host.
    App::HostConfig config;
    config.mode = App::RunMode::Headless;
    config.device = device;
    const App::DeviceProfile* profile = App::FindDeviceProfile(device);
    ASSERT_NE(profile, nullptr);
    config.windowWidth = profile->width;
    config.windowHeight = profile->height;
    config.dataDir = dir_ + "/" + device;
    config.quietLog = true;
    config.clients.Give<Platform::Services>(&services_);
    config.clients.Give<Platform::Attribution>(&attribution_);
    config.clients.Give<Platform::Ads>(&ads_);
    config.clients.Give<Platform::Alerts>(&alerts_);
    host_ = std::make_unique<App::GameHost>(config);
    host_->Frames(2);
    auto* dialogs = host_->scene().FindComponent<DialogsScreen::DialogsScreenManager>();
    ASSERT_NE(dialogs, nullptr);
    // The canvas has y growing upwards, so yMax is the top edge of the screen.
    const float screenTop = dialogs->gameObject()->GetComponent<Engine::RectTransform>()->canvasRect().yMax();
    for (DialogsScreen::Dialog* dialog :
         std::vector<DialogsScreen::Dialog*>{dialogs->challengeCompleteDialog, dialogs->timesUpDialog,
                                             dialogs->rateAppDialog, dialogs->criticalUpdateDialog}) {
      ASSERT_NE(dialog, nullptr);
      // Both checks read the layout as it stands after two frames, with no dialog shown yet, so
      // the fitting must already have happened by then.
      const Engine::Rect parent = dialog->uiRect->parentRect();
      const Engine::Vec2 size = dialog->uiRect->sizeDelta;
      EXPECT_LE(std::max(size.x / parent.width, size.y / parent.height), 0.99f + 1e-5f)
          << dialog->gameObject()->name;
      // Hidden, its lower edge is at the top of the screen.
      EXPECT_NEAR(dialog->uiRect->canvasRect().y, screenTop, 0.5f) << dialog->gameObject()->name;
    }
  }
}

// The clock's pill sits on the header bar; what opens over the bar covers it.
// The pictures are kept in the test build folder (daily_side_menu_<device>.png,
// daily_settings_<device>.png).
TEST(DailyChallengeLook, TheSideMenuAndTheDialogsDrawOverTheClockOnBothDevices) {
  for (const char* device : {"plain", "notch"}) {
    SCOPED_TRACE(device);
    Testing::PlayFixture game;
    ASSERT_TRUE(game.StartToHome(device));
    game.data().localData.isTutorialDone = true;
    game.Play(GameType::DAILY_CHALLENGE);
    game.Seconds(1.0f);
    const auto* pill = game.play().clockManager->gameObject()->GetComponent<Engine::RectTransform>();
    // Kept for both parts of the test: the menu must cover this point, and the dialogs' cover must
    // darken it.
    const Engine::Vec2 pillCentre = pill->screenRect().center();
    const std::string dir = std::string(LEXIGROVE_TEST_BINARY_DIR) + "/daily_";

    NavScreen::NavScreenManager& nav = *game.main->navScreenManager;
    game.TapUi(*nav.animatedMenuButton->button);
    game.Seconds(1.0f);
    ASSERT_TRUE(nav.sideMenuManager->isShown());
    const auto* menu =
        nav.sideMenuManager->gameObject()->FindChild("Menu")->GetComponent<Engine::RectTransform>();
    // Without this the count of pill points below could be zero just because the menu lies
    // elsewhere.
    ASSERT_TRUE(menu->screenRect().Contains(pillCentre)) << "the open menu reaches over the pill's middle";
    const std::string menuShot = dir + "side_menu_" + device + ".png";
    ASSERT_TRUE(game.host->Screenshot(menuShot));
    {
      // The block frees this picture before the second one is loaded further down.
      Testing::Picture picture(menuShot);
      ASSERT_NE(picture.surface, nullptr) << IMG_GetError();
      // No point of the pill under the menu shows the pill's colour.
      const Engine::Rect pillRect = pill->screenRect();
      const Engine::Rect menuRect = menu->screenRect();
      int pillPoints = 0;
      // Samples every fourth pixel and starts two pixels inside the edge, where the colour is not
      // blended with the bar. Points beside the menu are skipped, since the pill may rightly show
      // there.
      for (float x = pillRect.x + 2.0f; x < pillRect.x + pillRect.width - 2.0f; x += 4.0f)
        for (float y = pillRect.y + 2.0f; y < pillRect.y + pillRect.height - 2.0f; y += 4.0f)
          if (menuRect.Contains({x, y}) && Testing::Near(picture.At({x, y}), Theme::kHeaderDark, 0.04f))
            ++pillPoints;
      EXPECT_EQ(pillPoints, 0) << "the clock's pill shows over the open menu";
    }
    // The menu's Close button takes a press where it is drawn.
    const auto* close = menu->gameObject()->FindChild("CloseMenuText")->GetComponent<Engine::Button>();
    game.TapUi(*close);
    game.Seconds(1.0f);
    EXPECT_FALSE(nav.sideMenuManager->isShown());

    game.main->dialogsScreenManager->ShowSettingsDialog();
    // Waits until the dialogs' cover has its full darkness; a picture taken during the fade could
    // pass or fail by chance.
    game.Seconds(1.0f);
    const std::string dialogShot = dir + "settings_" + device + ".png";
    ASSERT_TRUE(game.host->Screenshot(dialogShot));
    Testing::Picture picture(dialogShot);
    ASSERT_NE(picture.surface, nullptr) << IMG_GetError();
    // The dialogs' cover darkens the pill with the rest of the screen.
    EXPECT_LT(Testing::Brightness(picture.At(pillCentre)), Testing::Brightness(Theme::kHeaderDark) - 0.03f);
  }
}

TEST_F(DailyFixture, TheAutomaticPlayerWinsADailyChallengeThroughInput) {
  StartToHome(true);
  // The last argument is the number of daily challenges to win: here 1, and 3 in the next test.
  App::AutoPlayer player(host_->scene(), 0, 1);
  // At most 7200 frames, two minutes of play at 60 a second, so a player that gets stuck ends the
  // loop and fails at the assertion below.
  for (int frame = 0; frame < 60 * 120 && !player.done() && !player.failed(); ++frame) {
    // The player prepares its input before the frame that is to react to it.
    player.BeforeFrame();
    host_->Frame();
  }
  ASSERT_TRUE(player.done());
  EXPECT_EQ(player.dailyChallengesWon(), 1);
  EXPECT_EQ(player.timeOuts(), 0);
  EXPECT_EQ(Count("puzzle_completed"), 1);
  // Read from the saved data: the win has moved the index on to the next challenge and stored it.
  EXPECT_EQ(main_->dataManager->RetrieveLocalData()->currentDailyChallengeIndex, 1);
  Seconds(0.5f);
  EXPECT_FALSE(Shown(dialogs_->challengeCompleteDialog));
}

TEST_F(DailyFixture, TheAutomaticPlayerLetsTheClockRunOutAndTakesBothWaysOut) {
  StartToHome(true);
  App::AutoPlayer player(host_->scene(), 0, 3);
  // The limit is 43200 frames, twelve minutes. Letting a clock of 150 seconds run out takes 9000
  // frames by itself, more than the whole limit of the previous test.
  for (int frame = 0; frame < 60 * 60 * 12 && !player.done() && !player.failed(); ++frame) {
    player.BeforeFrame();
    host_->Frame();
  }
  ASSERT_TRUE(player.done());
  EXPECT_EQ(player.dailyChallengesWon(), 3);
  // Two run-outs, one answered with a video for more time and one with a new start, which the next
  // two counts confirm. Both challenges are still won in the end, so three wins come with two
  // failures.
  EXPECT_EQ(player.timeOuts(), 2);
  EXPECT_EQ(player.extensionsEarned(), 1);
  EXPECT_EQ(player.startOvers(), 1);
  EXPECT_EQ(Count("puzzle_failed"), 2);
  EXPECT_EQ(Count("puzzle_completed"), 3);
}

}  // namespace
