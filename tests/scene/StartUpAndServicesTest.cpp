// The game's start-up behind the splash screen and its online services, with
// scriptable platform clients: the wait for the services and the 2.5 seconds,
// the remote values, the analytics and attribution events where they happen,
// rewarded videos and native alerts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "game/core/CameraManager.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/device/AlertsManager.h"
#include "game/gameplay/ClockManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/HomeScreenManager.h"
#include "game/screens/SplashScreenManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "platform/HouseAds.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace {

using namespace Lexigrove;
using Constants = Utils::Constants;
using GameType = Constants::GameType;

// Runs the whole game headless against fake platform clients. The host gets plain pointers to the
// fakes, so a test scripts them before the start and reads from them afterwards what the game
// sent. Fakes and storage directory live as long as the test, while the host can be replaced: a
// second Start in the same test is a second launch that finds the first one's save.
class ServicesFixture : public ::testing::Test {
 protected:
  // The body of the destructor runs before any member is destroyed, so the game shuts down while
  // the fakes and its storage directory still exist.
  ~ServicesFixture() override { host_.reset(); }

  // Starts the game on the fixture's storage; the fake ad client is used
  // unless the desktop's house videos are asked for.
  void Start(bool houseVideos = false) {
    // The old host has to be gone before the next one opens the same storage. Assigning the new
    // host alone would build it while the old one was still alive.
    host_.reset();
    App::HostConfig config;
    config.mode = App::RunMode::Headless;
    config.dataDir = dir_ + "/storage";
    config.seed = 5;
    config.quietLog = true;
    config.clients.Give<Platform::Services>(&services_);
    config.clients.Give<Platform::Attribution>(&attribution_);
    config.clients.Give<Platform::Alerts>(&alerts_);
    // With no ad client given, the host uses its own house videos, and houseAds() returns them.
    if (!houseVideos) config.clients.Give<Platform::Ads>(&ads_);
    host_ = std::make_unique<App::GameHost>(config);
    ASSERT_TRUE(host_->ok()) << host_->error();
    host_->Frame();
    // Looked up anew for each host, since the previous pointer died with the previous scene.
    main_ = host_->scene().FindComponent<MainManager>();
    ASSERT_NE(main_, nullptr);
  }
  // The 400 frames are about 6.7 seconds at 60 a second, well past the 2.5 of the splash, so a
  // start-up that stalls fails here instead of running on. ASSERT_ macros return from the function
  // they stand in, which is why these helpers return void.
  void StartToHome(bool houseVideos = false) {
    Start(houseVideos);
    ASSERT_TRUE(host_->FramesUntil([&] { return main_->isStartUpDone(); }, 400));
  }
  // Rounds to whole frames at 60 a second: 0.4 becomes 24 frames and 0.1 becomes 6. Plain
  // truncation could lose a frame to float error.
  void Seconds(float seconds) { host_->Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
  // Releases every held completion of the services, frame by frame, until none is left.
  void ReleaseServices() {
    // The 20 passes run in full even when nothing is left to release, so a call takes 20 frames, a
    // third of a second. Tests that count time have to include them. The frame after each drain
    // lets the game start its next step, whose completion the next pass releases.
    for (int i = 0; i < 20; ++i) {
      while (services_.Release()) {
      }
      host_->Frame();
    }
  }
  // A null component counts as not shown, so a missing screen fails an EXPECT_TRUE instead of
  // crashing the test.
  bool Shown(const Engine::Component* component) const {
    return component && component->gameObject()->activeInHierarchy();
  }
  std::vector<std::string> EventsSince(std::size_t first) const {
    const auto names = services_.EventNames();
    // The clamp covers a list that was cleared after the position was taken: with first 7 and 5
    // events left, the range starts at the end and the result is empty.
    return {names.begin() + static_cast<long>(std::min(first, names.size())), names.end()};
  }
  // Starts a level of that number and solves it at once.
  void SolveLevel(int levelNum) {
    // Set before HomeToGame so that the game it starts is this level. The win handler is then
    // called directly, without dragging a word.
    main_->dataManager->localData.currentLevelNum = levelNum;
    main_->HomeToGame(GameType::LEVEL);
    main_->gameScreenManager->OnAllWordsFound();
  }

  Testing::TempDir tempDir_;
  // Initialised from tempDir_, so it has to stay declared after it.
  const std::string dir_ = tempDir_.path();
  Platform::FakeServices services_;
  Platform::FakeAttribution attribution_;
  Platform::FakeAds ads_;
  Platform::FakeAlerts alerts_;
  // Declared after the fakes it points to, as members are destroyed in reverse order.
  std::unique_ptr<App::GameHost> host_;
  // Not owned: it points into the host's scene and is valid until that host is reset.
  MainManager* main_ = nullptr;
};

TEST_F(ServicesFixture, TheSplashStaysTwoAndAHalfSecondsThoughTheServicesAreReadyAt0_4) {
  // Set before Start, because the services' first request is already made during start-up.
  services_.holdCompletions = true;
  Start();
  Splash::SplashScreenManager* splash = main_->splashScreenManager;
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isShowing);
  Seconds(0.4f);
  ReleaseServices();
  EXPECT_TRUE(main_->firebaseManager->isFirebaseReady());
  // Brings the count to just under the limit. One frame from Start, 24 for the 0.4 seconds, 20
  // inside ReleaseServices and 103 here make 148 frames, or 2.47 seconds. The 0.1 seconds further
  // down add 6 frames, which makes 154, or 2.57 seconds.
  Seconds(2.5f - 0.4f - 20.0f / 60.0f - 0.05f);
  EXPECT_TRUE(splash->isShowing) << "the splash ends only after 2.5 seconds";
  EXPECT_FALSE(Shown(main_->homeScreenManager));
  Seconds(0.1f);
  EXPECT_FALSE(splash->isShowing);
  EXPECT_EQ(splash->splashLogo, nullptr);
  EXPECT_TRUE(Shown(main_->homeScreenManager));
  EXPECT_EQ(host_->scene().Find("SplashLogo"), nullptr) << "the logo and the gears are destroyed";
}

TEST_F(ServicesFixture, SlowServicesKeepTheSplashUntilTheyAreReady) {
  services_.holdCompletions = true;
  Start();
  // Longer than the 2.5 seconds of the splash, so from here on the held services are all that
  // keeps it up.
  Seconds(4.0f);
  EXPECT_TRUE(main_->splashScreenManager->isShowing);
  EXPECT_FALSE(main_->isStartUpDone());
  // Each step of the services' start-up waits for the one before.
  EXPECT_EQ(services_.dependencyChecks, 1);
  EXPECT_EQ(services_.defaultsRegistrations, 0);
  // The minimum time has already passed, so the 20 frames in here are enough for start-up to
  // finish without any further wait.
  ReleaseServices();
  EXPECT_TRUE(main_->isStartUpDone()) << "the splash ends as soon as the services are ready";
  // One of each shows that the chain ran through once and no step was repeated while the
  // completions were held.
  EXPECT_EQ(services_.fetches, 1);
  EXPECT_EQ(services_.activations, 1);
  EXPECT_EQ(services_.permissionRequests, 1);
  EXPECT_TRUE(services_.analyticsEnabled);
}

TEST_F(ServicesFixture, AFailedDependencyCheckShowsOneAlertAndTheSplashStays) {
  services_.dependencyStatus = Platform::DependencyStatus::UnavailableUpdaterequired;
  // Created before Start so that it catches lines logged during the first frame.
  Engine::LogCapture log;
  Start();
  // Four times the length of the splash: the failure must neither time out into the home screen
  // nor raise its alert again on later frames.
  Seconds(10.0f);
  EXPECT_TRUE(main_->splashScreenManager->isShowing);
  EXPECT_FALSE(main_->isStartUpDone());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                           "Could not resolve all Firebase dependencies: UnavailableUpdaterequired"));
  // ASSERT rather than EXPECT, as the lines below index the first alert.
  ASSERT_EQ(alerts_.shown.size(), 1u);
  EXPECT_EQ(alerts_.shown[0].title, "Error");
  EXPECT_EQ(alerts_.shown[0].message,
            "Firebase failed to initialize. Could not resolve all dependencies - UnavailableUpdaterequired. "
            "If issue "
            "persists, contact support.");
  EXPECT_EQ(alerts_.shown[0].buttonTitle, "OK");
  // The chain stops at the failed check, so the next step, registering the defaults, is never
  // reached.
  EXPECT_EQ(services_.defaultsRegistrations, 0);
}

TEST_F(ServicesFixture, TheSplashLogoFitsNarrowScreensAndItsGearsTurnAt70DegreesASecond) {
  Start();
  Splash::SplashScreenManager* splash = main_->splashScreenManager;
  const float width = main_->cameraManager->orthoWidth();
  // The scale drops below 1 when the view is narrower than 14.4 units: a width of 10 gives 5 /
  // 9.4, about 0.53, while a width of 15 gives 1.
  const float expected = width - 5.0f < 9.4f ? (width - 5.0f) / 9.4f : 1.0f;
  EXPECT_NEAR(splash->splashLogo->transform.localScale.x, expected, 1e-5f);
  // The gears have been turning since the first frame, so the test compares the change in angle,
  // not the angle itself.
  const float big = splash->gearBig->transform.localRotation;
  const float small = splash->gearSmall->transform.localRotation;
  host_->Frame(0.5f);  // a slow frame turns them further
  // 70 degrees a second over half a second is 35. The signs differ because the two gears turn
  // opposite ways.
  EXPECT_NEAR(splash->gearBig->transform.localRotation - big, -35.0f, 1e-3f);
  EXPECT_NEAR(splash->gearSmall->transform.localRotation - small, 35.0f, 1e-3f);
}

// One outcome of the remote fetch and the log text expected for it. The name becomes part of the
// test's name, so gtest needs it unique and made of letters, digits or underscores.
struct FetchCase {
  const char* name;
  Platform::ConfigInfo info;
  const char* logged;  // empty: no line
};

// TEST_P needs the fixture and the parameter interface in one class. Each case gets a new fixture,
// so no fetched value or save carries over from another.
class RemoteFetchTest : public ServicesFixture, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteFetchTest, EveryOutcomeLetsStartUpGoOn) {
  const FetchCase& fetch = GetParam();
  services_.fetchInfo = fetch.info;
  // The value is on offer in all the cases, but only a successful fetch may put it in force. After
  // the others the registered default of 90 still answers.
  services_.fetchedValues = {{"daily_challenge_time", 45}};
  Engine::LogCapture log;
  StartToHome();
  if (std::string(fetch.logged).empty()) {
    EXPECT_FALSE(log.Contains("FirebaseRemoteConfig"));
  } else {
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, fetch.logged));
  }
  const bool success = fetch.info.lastFetchStatus == Platform::LastFetchStatus::Success;
  EXPECT_EQ(main_->firebaseManager->RemoteConfigGetLongValue("daily_challenge_time"), success ? 45 : 90);
  // Not among the fetched values, so its default of 1 must hold even after a successful fetch.
  EXPECT_EQ(main_->firebaseManager->RemoteConfigGetLongValue("rate_the_app"), 1);
}

using Status = Platform::LastFetchStatus;
using Reason = Platform::FetchFailureReason;
// The expected texts for success and throttling stop just before the time, so its format is not
// checked. Invalid is the one outcome that logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteFetchTest,
    ::testing::Values(FetchCase{"Success",
                                {Status::Success, Reason::Unknown, 1700000000, 0},
                                "FirebaseRemoteConfig Remote data loaded and ready - last fetch time "},
                      FetchCase{"Throttled",
                                {Status::Failure, Reason::Throttled, 0, 1700003600},
                                "FirebaseRemoteConfig Remote Data Fetch throttled until "},
                      FetchCase{"Error",
                                {Status::Failure, Reason::Error, 0, 0},
                                "FirebaseRemoteConfig Remote Data Fetch failed for unknown reason"},
                      FetchCase{"Invalid", {Status::Failure, Reason::Invalid, 0, 0}, ""},
                      FetchCase{"Pending",
                                {Status::Pending, Reason::Unknown, 0, 0},
                                "FirebaseRemoteConfig Remote Data Latest Fetch call still pending."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesFixture, DailyChallengeValuesComeFromTheRemoteAndNonPositiveOnesGiveTheDefaults) {
  // The remote values are 64 bits wide and the board's are int, so the narrowing is part of what
  // is tested.
  struct Case {
    std::int64_t seconds, words;
    int expectedSeconds, expectedWords;
  };
  for (const Case c : {Case{120, 8, 120, 8}, Case{0, 0, 90, 12}, Case{-5, -1, 90, 12},
                       // Narrowed to 32 bits: 2^32 + 30 reads as 30.
                       Case{(std::int64_t{1} << 32) + 30, 10, 30, 10}}) {
    // Set before the start, since the values are fetched during start-up. Each pass therefore
    // launches the game again, on the same storage.
    services_.fetchedValues = {{"daily_challenge_time", c.seconds}, {"daily_challenge_wordcount", c.words}};
    StartToHome();
    main_->HomeToGame(GameType::DAILY_CHALLENGE);
    // Refers to data of the current host, so it must not be kept beyond this pass: the next
    // StartToHome destroys it.
    const Data::BoardData& board = main_->dataManager->GetCurrentDailyChallengeData();
    EXPECT_EQ(board.seconds, c.expectedSeconds) << c.seconds;
    EXPECT_EQ(board.wordCount, c.expectedWords) << c.words;
  }
}

TEST_F(ServicesFixture, AFirstStartReportsTheNewPlayerOnceAndStartsAttributionAndAds) {
  StartToHome();
  const auto names = services_.EventNames();
  // Has to pass before the lookup below, which would otherwise index one past the last event.
  ASSERT_EQ(std::count(names.begin(), names.end(), "new_player"), 1);
  const auto& newPlayer = services_.events[static_cast<std::size_t>(
      std::find(names.begin(), names.end(), "new_player") - names.begin())];
  ASSERT_EQ(newPlayer.parameters.size(), 1u);
  EXPECT_EQ(newPlayer.parameters[0].name, "cohort_number");
  // std::get throws if the parameter was sent as another type, so this checks the type along with
  // the value.
  EXPECT_EQ(std::get<std::int64_t>(newPlayer.parameters[0].value), main_->dataManager->localData.cohortNum);
  ASSERT_EQ(attribution_.starts.size(), 1u);
  EXPECT_EQ(attribution_.starts[0].environment, "production");
  EXPECT_EQ(attribution_.sharing, std::vector<bool>{true});
  // Outside the consent countries: allowed, saved, and the ad client started with it.
  EXPECT_TRUE(main_->dataManager->GetIsConsentDone());
  EXPECT_TRUE(ads_.consent);
  EXPECT_EQ(ads_.initKeys, std::vector<std::string>{""}) << "no app key on the desktop";
  // The ad client gets the id that the attribution client hands out once started, so attribution
  // has to start first.
  EXPECT_EQ(ads_.userId, attribution_.adIdAfterStart);

  // The fake outlives the host and would still hold the first start's events. The sharing list is
  // left to grow, which is why two entries are expected at the end.
  services_.events.clear();
  StartToHome();
  EXPECT_EQ(std::count(services_.EventNames().begin(), services_.EventNames().end(), "new_player"), 0)
      << "a second start is no new player";
  EXPECT_EQ(attribution_.sharing, (std::vector<bool>{true, true})) << "sharing is reported at every start";
}

// Levels 99 to 101 bracket a stage, showing that its event belongs to level 100 alone. The last
// level adds game_complete, after a stage event if its number is a stage too: with 2000 levels
// four events are expected, with 1234 three.
TEST_F(ServicesFixture, SolvedLevelsSendTheirEventsInOrder) {
  StartToHome();
  const int total = main_->dataManager->totalLevels;
  // The cases need levels 99, 100 and 101 to exist.
  ASSERT_GE(total, 101);
  struct Case {
    int level;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases{
      {99, {"game_started", "puzzle_completed"}},
      {100, {"game_started", "puzzle_completed", "stage_100_complete"}},
      {101, {"game_started", "puzzle_completed"}},
      {total, total % 1000 == 0 || total == 500 || total == 100
                  ? std::vector<std::string>{"game_started", "puzzle_completed",
                                             "stage_" + std::to_string(total) + "_complete", "game_complete"}
                  : std::vector<std::string>{"game_started", "puzzle_completed", "game_complete"}},
  };
  for (const Case& c : cases) {
    // Both counts are taken before the win, so that each case is compared with its own events
    // alone.
    const std::size_t before = services_.events.size();
    const std::size_t tokensBefore = attribution_.eventTokens.size();
    SolveLevel(c.level);
    EXPECT_EQ(EventsSince(before), c.events) << "level " << c.level;
    // One attribution event per solved level: stage_100_complete and game_complete go to analytics
    // without adding a token.
    ASSERT_EQ(attribution_.eventTokens.size(), tokensBefore + 1);
    EXPECT_EQ(attribution_.eventTokens.back(), Constants::ADJUST_EVENT_PUZZLE_COMPLETED);
    main_->GameToHome();
  }
  // Relies on the last level being the last case, as each case sets the current level itself.
  EXPECT_EQ(main_->dataManager->GetCurrentLevelNum(), 1) << "after the last level the ladder starts again";
}

TEST_F(ServicesFixture, RewardedVideoCallbacksRunOnceForTheRequestTheyBelongTo) {
  StartToHome();
  Ads::AdsManager& ads = *main_->adsManager;
  std::vector<std::string> calls;
  // Makes a callback that appends its label, so the list shows which callbacks ran, how often and
  // in what order.
  auto record = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };

  // No video: the fail callback has run before the call returns.
  ads_.available = false;
  ads.ShowRewardedVideo("HIGHLIGHTER_HINT", record("complete"), record("fail"), record("close"));
  EXPECT_EQ(calls, std::vector<std::string>{"fail"});
  EXPECT_FALSE(ads.isShowingRewardedVideo());
  EXPECT_TRUE(ads_.showRequests.empty());

  // A second request replaces the first one's callbacks.
  ads_.available = true;
  calls.clear();
  ads.ShowRewardedVideo("HIGHLIGHTER_HINT", record("first complete"), record("first fail"),
                        record("first close"));
  // A null callback is accepted. None of the first request's labels may turn up below, not even
  // its fail: being replaced is not reported as a failure.
  ads.ShowRewardedVideo("MORE_TIME", record("complete"), nullptr, record("close"));
  EXPECT_TRUE(ads.isShowingRewardedVideo());
  const std::size_t eventsBefore = services_.events.size();
  ads_.Reward("MORE_TIME");
  // The reward already ends the showing state, while the close callback is still to come.
  EXPECT_FALSE(ads.isShowingRewardedVideo());
  ads_.Close();
  ads_.Close();  // a stray second close runs nothing
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "close"}));
  EXPECT_EQ(EventsSince(eventsBefore), std::vector<std::string>{"video_ad_view"});
  EXPECT_EQ(attribution_.eventTokens.back(), Constants::ADJUST_EVENT_VIDEO_AD_VIEW);

  // A reward with no stored callback still counts the view.
  ads_.Reward();
  // Counted from the same position as before, so the earlier view is in the list as well.
  EXPECT_EQ(EventsSince(eventsBefore), (std::vector<std::string>{"video_ad_view", "video_ad_view"}));

  // Every impression is one ad-revenue record in dollars.
  ads_.Impression({"house", "rewarded_video", "MORE_TIME", 0.0});
  // Even an impression worth 0.0 makes a record, and the record keeps the impression's placement.
  ASSERT_EQ(attribution_.revenues.size(), 1u);
  EXPECT_EQ(attribution_.revenues[0].currency, "USD");
  EXPECT_EQ(attribution_.revenues[0].adRevenuePlacement, "MORE_TIME");
}

TEST_F(ServicesFixture, AHouseVideoPaysAtItsEndAndClosingEarlyPaysNothing) {
  StartToHome(/*houseVideos=*/true);
  Platform::HouseAds* house = host_->houseAds();
  ASSERT_NE(house, nullptr);
  Ads::AdsManager& ads = *main_->adsManager;
  EXPECT_FALSE(ads.isInitialized()) << "the client reports its start on a later frame";
  host_->Frame();
  ASSERT_TRUE(ads.isInitialized());
  std::vector<std::string> calls;
  auto record = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };

  ads.ShowRewardedVideo("HIGHLIGHTER_HINT", record("complete"), record("fail"), record("close"));
  host_->Frame();
  Engine::GameObject* video = host_->scene().Find("HouseVideo");
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(video->activeInHierarchy());
  // The extra 0.2 seconds are 12 frames of margin. No input is given, so the video must pay and
  // then close by itself.
  Seconds(house->videoSeconds() + 0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "close"}));
  // Hidden, not destroyed: the same object is used for the second video below.
  EXPECT_FALSE(video->activeInHierarchy());
  EXPECT_FALSE(ads.isShowingRewardedVideo());

  calls.clear();
  ads.ShowRewardedVideo("HIGHLIGHTER_HINT", record("complete"), record("fail"), record("close"));
  host_->Frames(2);
  const auto* close = video->FindChild("SafeArea/CloseButton")->GetComponent<Engine::RectTransform>();
  // Read while the video is on screen, as the rectangle follows the current layout.
  const Engine::Vec2 at = close->screenRect().center();
  // Press and release fall in different frames so that the button sees both.
  Engine::Input::PointerDown(at);
  host_->Frame();
  Engine::Input::PointerUp(at);
  host_->Frames(2);
  EXPECT_EQ(calls, std::vector<std::string>{"close"});
  // The video closed early counts towards the day's total just like the one watched to its end.
  EXPECT_EQ(house->ShownToday("HIGHLIGHTER_HINT"), 2);
}

TEST_F(ServicesFixture, TheBackKeyDuringAHouseVideoClosesItEarlyAndTheGamePlaysOn) {
  StartToHome(/*houseVideos=*/true);
  // The house client reports its start a frame late, and the hint button needs it ready.
  host_->Frame();
  // With no hints left, the highlight button asks for a video instead of spending a hint.
  main_->dataManager->localData.highlightCount = 0;
  main_->dataManager->localData.isTutorialDone = true;
  main_->HomeToGame(GameType::DAILY_CHALLENGE);
  host_->Frame();
  GameScreen::ClockManager& clock = *main_->gameScreenManager->clockManager;
  main_->gameScreenManager->OnHighlightButtonClicked();
  host_->Frames(2);
  Engine::GameObject* video = host_->scene().Find("HouseVideo");
  ASSERT_TRUE(video && video->activeInHierarchy());
  EXPECT_FALSE(clock.isRunning) << "the clock waits while the video is up";

  // Like the video's close button: closed, no reward, the clock goes on.
  Engine::Input::BackKey();
  host_->Frames(2);
  EXPECT_TRUE(host_->running()) << "the back key quit the game instead of closing the video";
  EXPECT_FALSE(video->activeInHierarchy());
  EXPECT_FALSE(main_->adsManager->isShowingRewardedVideo());
  EXPECT_EQ(main_->dataManager->localData.highlightCount, 0) << "an early close pays nothing";
  EXPECT_TRUE(clock.isRunning);
  EXPECT_TRUE(main_->gameScreenManager->isGameActive);

  // With no video up the back key quits, as everywhere else.
  Engine::Input::BackKey();
  host_->Frame();
  EXPECT_FALSE(host_->running());
}

TEST_F(ServicesFixture, AlertsShowTheirTitleAndButtonOnlyWhenGiven) {
  alerts_.shown.clear();
  StartToHome();
  main_->alertsManager->ShowAlert(std::nullopt, "No title here", "OK");
  main_->alertsManager->ShowAlert("Title", "No button here", std::nullopt);
  // An exact count, so it also shows that start-up raised no alert of its own.
  ASSERT_EQ(alerts_.shown.size(), 2u);
  // The missing title reaches the client as absent, not as empty text.
  EXPECT_FALSE(alerts_.shown[0].title);
  EXPECT_EQ(alerts_.shown[0].buttonTitle, "OK");
  EXPECT_FALSE(alerts_.shown[1].buttonTitle);
  // In the log line the title stands in brackets before the message and the button in brackets
  // after it. A missing part leaves no empty brackets behind.
  EXPECT_EQ(Platform::AlertLogLine(alerts_.shown[0]), "alert: No title here [OK]");
  EXPECT_EQ(Platform::AlertLogLine(alerts_.shown[1]), "alert: [Title] No button here");
}

TEST_F(ServicesFixture, TheDesktopAlertIsDrawnOverTheGameAndItsButtonClosesIt) {
  Start();
  host_.reset();
  // Built by hand because Start always gives the fake alert client. Without one the host draws its
  // own alerts, which desktopAlerts() returns.
  App::HostConfig config;
  config.mode = App::RunMode::Headless;
  config.dataDir = dir_ + "/storage";
  config.quietLog = true;
  config.clients.Give<Platform::Services>(&services_);
  config.clients.Give<Platform::Attribution>(&attribution_);
  config.clients.Give<Platform::Ads>(&ads_);
  host_ = std::make_unique<App::GameHost>(config);
  ASSERT_TRUE(
      host_->FramesUntil([&] { return host_->scene().FindComponent<MainManager>()->isStartUpDone(); }, 400));
  // The pointer set by Start belongs to the host that was reset, so it has to be replaced before
  // use.
  main_ = host_->scene().FindComponent<MainManager>();
  main_->alertsManager->ShowAlert(std::nullopt, "Message only", "OK");
  host_->Frame();
  Engine::GameObject* alert = host_->scene().Find("Alert");
  ASSERT_TRUE(alert && alert->activeInHierarchy());
  Engine::GameObject* card = alert->FindChild("Card");
  EXPECT_FALSE(card->FindChild("Title")->activeSelf()) << "no title line without a title";
  Engine::GameObject* button = card->FindChild("Button");
  ASSERT_TRUE(button->activeSelf());
  const Engine::Vec2 at = button->GetComponent<Engine::RectTransform>()->screenRect().center();
  Engine::Input::PointerDown(at);
  host_->Frame();
  Engine::Input::PointerUp(at);
  host_->Frames(2);
  EXPECT_FALSE(alert->activeInHierarchy());
  // The closed alert has to leave the list of open ones too, not just the screen.
  EXPECT_TRUE(host_->desktopAlerts()->openAlerts().empty());
}

TEST_F(ServicesFixture, APushTokenIsKeptInMemoryAndTheNewestWins) {
  StartToHome();
  EXPECT_FALSE(main_->firebaseManager->fcmRegistrationToken());
  // No frame runs between the sends and the check, so a token has to be stored as soon as it
  // arrives.
  services_.SendToken("first");
  services_.SendToken("renewed");
  EXPECT_EQ(main_->firebaseManager->fcmRegistrationToken(), "renewed");
}

}  // namespace
