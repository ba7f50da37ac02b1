// The desktop ad client's house rewarded videos: availability after start,
// the countdown and its payout, closing early, pausing, and the daily caps
// kept in storage. Every outcome reaches the game through the main thread.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/HouseAds.h"
#include "support/PlatformTestSupport.h"

namespace {

using Lexigrove::Platform::HouseAds;
using Lexigrove::Platform::HouseAdsOptions;
using Lexigrove::Platform::ImpressionData;
using Lexigrove::Testing::MainThreadPump;
using Lexigrove::Testing::ReadFile;
using Lexigrove::Testing::TempDir;
using Lexigrove::Testing::WriteFile;

// The tests act as both the clock and the main loop: Advance moves the countdown, and callbacks
// arrive when the pump runs the main thread's queue. Started() gives a client that is past its
// start with its first event already cleared away. After that a test acts, calls Reported() and
// compares the notes. Storage is the fixture's temporary directory, so a second client in the same
// test finds the counts the first one left.
const std::string HINT = "HIGHLIGHTER_HINT";
const std::string MORE_TIME = "MORE_TIME";

class HouseAdsTest : public ::testing::Test {
 protected:
  // The main thread's queue is reached through static calls and so is shared by the whole process.
  // It is reset at both ends because queued callbacks may point into this fixture.
  HouseAdsTest() { Engine::MainThread::Reset(); }
  ~HouseAdsTest() override { Engine::MainThread::Reset(); }

  // MORE_TIME alone has a cap, of 2 a day, which leaves HINT as the uncapped case.
  HouseAdsOptions Options() const {
    HouseAdsOptions options;
    options.storageDir = dir_.path();
    options.dailyCaps = {{MORE_TIME, 2}};
    options.videoSeconds = 3.0f;
    return options;
  }
  // A started client whose events are written down as they reach the main thread.
  std::unique_ptr<HouseAds> Started() {
    auto ads = std::make_unique<HouseAds>(Options());
    // Listening comes before Init so that the start event is caught. The pump then delivers it,
    // and clearing the notes lets a test begin with an empty list.
    Listen(*ads);
    ads->Init("");
    MainThreadPump::RunOnce();
    events_.clear();
    return ads;
  }
  void Listen(HouseAds& ads) {
    // Copied into each callback below, so one place checks that an event arrives while the pump is
    // running. It holds a pointer to the fixture, which must outlive the client.
    auto note = [this](std::string event) {
      EXPECT_TRUE(MainThreadPump::InsideRunPending()) << event << " came outside the main thread's queue";
      events_.push_back(std::move(event));
    };
    ads.SetEvents({
        [note] { note("initialized"); },
        [note] { note("closed"); },
        [note](const std::string& placement) { note("rewarded " + placement); },
        [note](const std::string& error) { note("failed: " + error); },
        [this, note](const ImpressionData& impression) {
          impressions_.push_back(impression);
          note("impression");
        },
    });
  }
  // What the client reported since the last call, once the main thread ran.
  std::vector<std::string> Reported() {
    MainThreadPump::RunOnce();
    // Hands over the notes and leaves an empty list, so each call covers just what came since the
    // one before. A call whose result is ignored throws away events the test is not about.
    return std::exchange(events_, {});
  }

  TempDir dir_;
  std::vector<std::string> events_;
  std::vector<ImpressionData> impressions_;
};

TEST_F(HouseAdsTest, VideosAreAvailableOnlyOnceTheStartHasReachedTheGame) {
  HouseAds ads(Options());
  Listen(ads);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  // A request before the start fails, but the failure is queued like any other event and is not
  // reported from inside the call.
  ads.ShowRewardedVideo(HINT);
  EXPECT_TRUE(events_.empty()) << "no event inside the request";
  EXPECT_EQ(Reported(), std::vector<std::string>{"failed: no video is available"});
  EXPECT_FALSE(ads.isShowing());

  ads.Init("");
  // Init only queues the start. The client counts as initialized once the pump in Reported() has
  // run.
  EXPECT_FALSE(ads.isInitialized());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  EXPECT_EQ(Reported(), std::vector<std::string>{"initialized"});
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  EXPECT_FALSE(ads.GetAdvertiserId().has_value());
}

TEST_F(HouseAdsTest, AWatchedVideoPaysOutAtTheEndOfItsCountdownThenCloses) {
  auto ads = Started();
  ads->ShowRewardedVideo(HINT);
  EXPECT_TRUE(ads->isShowing());
  EXPECT_FALSE(ads->IsRewardedVideoAvailable()) << "one video at a time";
  EXPECT_EQ(Reported(), std::vector<std::string>{"impression"});
  ASSERT_EQ(impressions_.size(), 1u);
  EXPECT_EQ(impressions_[0].adNetwork, HouseAds::kNetworkName);
  EXPECT_EQ(impressions_[0].adUnit, HouseAds::kAdUnitName);
  EXPECT_EQ(impressions_[0].placement, HINT);

  ads->Advance(1.0f);
  ads->Advance(1.5f);
  // 3 seconds less 1.0 and 1.5 leaves 0.5, and the next Advance brings the countdown to exactly
  // zero.
  EXPECT_FLOAT_EQ(ads->remainingSeconds(), 0.5f);
  EXPECT_TRUE(Reported().empty());
  ads->Advance(0.5f);
  EXPECT_FALSE(ads->isShowing());
  EXPECT_TRUE(events_.empty()) << "the outcome waits for the main thread";
  EXPECT_EQ(Reported(), (std::vector<std::string>{"rewarded " + HINT, "closed"}));
  // Neither more time nor a late Close may pay out or close a second time.
  ads->Advance(5.0f);
  ads->Close();
  EXPECT_TRUE(Reported().empty()) << "a finished video reports nothing more";
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(HouseAdsTest, AVideoClosedEarlyClosesWithoutReward) {
  auto ads = Started();
  ads->ShowRewardedVideo(HINT);
  Reported();
  // Stops 0.1 seconds short of the 3-second video, so the reward is still not earned.
  ads->Advance(2.9f);
  ads->Close();
  EXPECT_FALSE(ads->isShowing());
  EXPECT_EQ(Reported(), std::vector<std::string>{"closed"});
  ads->Advance(1.0f);
  EXPECT_TRUE(Reported().empty());
}

TEST_F(HouseAdsTest, APausedGameFreezesTheCountdown) {
  auto ads = Started();
  ads->ShowRewardedVideo(HINT);
  Reported();
  ads->Advance(1.0f);
  ads->OnApplicationPause(true);
  // Twenty times the video's length passes during the pause, yet the 2 seconds left after the
  // first Advance must remain.
  ads->Advance(60.0f);
  EXPECT_TRUE(ads->isShowing());
  EXPECT_FLOAT_EQ(ads->remainingSeconds(), 2.0f);
  EXPECT_TRUE(Reported().empty());
  ads->OnApplicationPause(false);
  ads->Advance(2.0f);
  EXPECT_EQ(Reported(), (std::vector<std::string>{"rewarded " + HINT, "closed"}));
}

TEST_F(HouseAdsTest, DailyCapsCountShownVideosAndHoldAcrossRuns) {
  {
    auto ads = Started();
    for (int shown = 0; shown < 2; ++shown) {
      EXPECT_FALSE(ads->IsRewardedVideoPlacementCapped(MORE_TIME));
      ads->ShowRewardedVideo(MORE_TIME);
      ads->Close();  // a video closed early counts as shown
      Reported();
    }
    EXPECT_EQ(ads->ShownToday(MORE_TIME), 2);
    EXPECT_TRUE(ads->IsRewardedVideoPlacementCapped(MORE_TIME));
    ads->ShowRewardedVideo(MORE_TIME);
    EXPECT_FALSE(ads->isShowing());
    EXPECT_EQ(Reported(), std::vector<std::string>{"failed: the placement is capped"});
  }
  // The fixture outlives both clients, so the impressions of the first run have to go before the
  // second run's five are counted.
  impressions_.clear();
  auto nextRun = Started();
  EXPECT_EQ(nextRun->ShownToday(MORE_TIME), 2);
  EXPECT_TRUE(nextRun->IsRewardedVideoPlacementCapped(MORE_TIME));
  // A placement without a cap in the settings never reaches one.
  for (int shown = 0; shown < 5; ++shown) {
    // The main thread does not run between these videos, so a new one can start while the last
    // one's events are still queued.
    nextRun->ShowRewardedVideo(HINT);
    nextRun->Advance(3.0f);
  }
  EXPECT_FALSE(nextRun->IsRewardedVideoPlacementCapped(HINT));
  EXPECT_EQ(nextRun->ShownToday(HINT), 5);
  Reported();
  EXPECT_EQ(impressions_.size(), 5u);
}

TEST_F(HouseAdsTest, CountsOfAnotherDayOrFromADamagedFileDoNotCap) {
  const std::string path = dir_.File(HouseAds::kStateFileName);
  struct Case {
    const char* name;
    std::string content;
    bool setAside;
  };
  // Yesterday's file is well formed: its count of 9 is above the cap of 2 but belongs to another
  // day, so it is ignored quietly. The others cannot be used as state and are set aside, including
  // the one that is valid JSON but has no counts.
  const Case cases[] = {
      {"yesterday's counts", R"({"day":"2000-01-01","shown":{"MORE_TIME":9}})", false},
      {"not JSON", R"({"day":)", true},
      {"no counts", R"({"day":"2000-01-01"})", true},
      {"deeply nested", std::string(50, '[') + std::string(50, ']'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what an earlier case set aside, which would otherwise satisfy the check below.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(path + ".damaged");
    WriteFile(path, c.content);
    Engine::LogCapture log;
    HouseAds ads(Options());
    // Init has not been called, so the stored counts must be known without it.
    EXPECT_EQ(ads.ShownToday(MORE_TIME), 0);
    EXPECT_FALSE(ads.IsRewardedVideoPlacementCapped(MORE_TIME));
    EXPECT_EQ(Lexigrove::Testing::FileExists(path + ".damaged"), c.setAside);
    if (c.setAside) {
      EXPECT_EQ(ReadFile(path + ".damaged"), c.content);
    }
    EXPECT_EQ(log.Contains("could not be read"), c.setAside);
  }
}

}  // namespace
