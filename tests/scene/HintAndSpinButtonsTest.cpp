// The play screen's hint and spin buttons in the whole game: a hint from the
// stock, a hint earned by a rewarded video (completed, failed, closed,
// capped) with a daily challenge's clock stopped meanwhile, taps refused
// during a spin and after the last word, and the spin button's one spin per
// tap, with the analytics and attribution events of each.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Audio.h"
#include "game/gameplay/ClockManager.h"
#include "game/gameplay/HighlightButton.h"
#include "game/screens/NoticeManager.h"
#include "game/services/AdsManager.h"
#include "platform/Services.h"
#include "support/PlayFixture.h"

namespace {

using namespace Lexigrove;
using Testing::PlayFixture;
using Constants = Utils::Constants;
using GameType = Constants::GameType;
namespace Names = Platform::AnalyticsNames;

// Plays the hint and spin buttons by taps in a running game and checks each effect where it shows:
// the stock, the saved state, the button's label, the found words, the ad requests and the logged
// events. The tests note the length of a list before a tap and compare only what was added after
// it. A video's outcome is chosen by the test through Reward, Close and FailShow, or by marking
// ads as unavailable or a placement as capped. A spin lasts many frames, so a test must let it end
// before the board takes input again.
long Count(const std::vector<std::string>& names, const std::string& name) {
  return std::count(names.begin(), names.end(), name);
}
// The history is shared by the whole process, so a test clears it before the tap whose clicks it
// counts.
int Plays(const std::string& clip) {
  const auto& history = Engine::Audio::history();
  return static_cast<int>(std::count_if(history.begin(), history.end(),
                                        [&](const Engine::Audio::Played& p) { return p.clip == clip; }));
}

class HintAndSpinButtonsTest : public testing::Test {
 protected:
  // A level without the tutorial, with that many hints in stock.
  void PlayLevel(int hints) {
    // A failed assertion leaves only this helper, not the test that called it. The stock is set
    // before Play so that the button already shows it when the level opens.
    ASSERT_TRUE(game.StartToHome());
    game.data().localData.isTutorialDone = true;
    game.data().localData.highlightCount = hints;
    game.Play(GameType::LEVEL, 1);
  }
  std::string Label() const { return game.play().highlightButton->textLabel->text; }
  std::string SavedHints() const {
    const std::string state = game.SavedState();
    const auto at = state.find("\"highlightCount\":");
    // 17 is the length of the quoted key with its colon, and the value runs up to the next comma.
    // With the key at 10 and the comma at 29, the value is the 2 characters from 27. Without a
    // following comma, substr returns the whole rest of the text; a missing key gives an empty
    // string.
    return at == std::string::npos ? "" : state.substr(at + 17, state.find(',', at) - at - 17);
  }

  PlayFixture game;
};

TEST_F(HintAndSpinButtonsTest, AStockedHintIsSpentSavedAndUsedAtOnce) {
  PlayLevel(2);
  EXPECT_EQ(Label(), "2");
  const std::size_t first = game.EventCount();
  const std::size_t tokens = game.attribution.eventTokens.size();
  game.TapHint();
  EXPECT_EQ(game.data().GetHighlightCount(), 1);
  EXPECT_EQ(SavedHints(), "1");
  EXPECT_EQ(Label(), "1");
  EXPECT_EQ(game.FoundCount(), 1u);
  EXPECT_EQ(game.EventsSince(first),
            (std::vector<std::string>{"highlighter_used", Names::kEventSpendVirtualCurrency}));
  const auto& spend = game.services.events.back().parameters;
  ASSERT_EQ(spend.size(), 2u);
  EXPECT_EQ(std::get<std::string>(spend[0].value), "highlighter");
  EXPECT_EQ(std::get<std::int64_t>(spend[1].value), 1);
  ASSERT_EQ(game.attribution.eventTokens.size(), tokens + 1);
  EXPECT_EQ(game.attribution.eventTokens.back(), Constants::ADJUST_EVENT_HINT_USED);
  EXPECT_TRUE(game.ads.showRequests.empty());
}

TEST_F(HintAndSpinButtonsTest, AnEmptyStockEarnsOneHintByAVideoThatTheNextTapUses) {
  PlayLevel(0);
  EXPECT_EQ(Label(), "AD");
  const std::size_t first = game.EventCount();
  Engine::Audio::ClearHistory();
  game.TapHint();
  EXPECT_EQ(game.ads.showRequests, std::vector<std::string>{Constants::ADS_PLACEMENT_HIGHLIGHTER_HINT});
  EXPECT_EQ(Plays("click"), 1);
  EXPECT_EQ(game.FoundCount(), 0u);
  // The touches are not routed while the video shows.
  game.Drag(*game.UnfoundWords().front());
  EXPECT_EQ(game.FoundCount(), 0u);

  game.ads.Reward(Constants::ADS_PLACEMENT_HIGHLIGHTER_HINT);
  game.ads.Close();
  game.Frames(1);
  EXPECT_EQ(game.data().GetHighlightCount(), 1);
  EXPECT_EQ(SavedHints(), "1");
  EXPECT_EQ(Label(), "1");
  EXPECT_EQ(game.FoundCount(), 0u) << "the earned hint waits for the next tap";
  const auto earned = game.EventsSince(first);
  EXPECT_EQ(Count(earned, "video_ad_view"), 1);
  EXPECT_EQ(Count(earned, Names::kEventEarnVirtualCurrency), 1);
  EXPECT_EQ(Count(earned, "highlighter_used"), 0);

  game.TapHint();
  EXPECT_EQ(game.FoundCount(), 1u);
  EXPECT_EQ(Label(), "AD");
  EXPECT_EQ(game.ads.showRequests.size(), 1u);
}

TEST_F(HintAndSpinButtonsTest, AFailedClosedOrCappedVideoEarnsNothing) {
  PlayLevel(0);
  game.TapHint();
  game.ads.Close();  // closed before its end: no reward
  game.Frames(1);
  EXPECT_EQ(game.data().GetHighlightCount(), 0);
  EXPECT_EQ(Label(), "AD");

  game.ads.available = false;  // no video to show: it fails at once
  game.TapHint();
  EXPECT_EQ(game.data().GetHighlightCount(), 0);
  EXPECT_FALSE(game.main->adsManager->isShowingRewardedVideo());
  game.Drag(*game.UnfoundWords().front());
  EXPECT_EQ(game.FoundCount(), 1u) << "play goes on";

  game.ads.available = true;
  game.ads.cappedPlacements.insert(Constants::ADS_PLACEMENT_HIGHLIGHTER_HINT);
  const std::size_t requests = game.ads.showRequests.size();
  Engine::Audio::ClearHistory();
  game.TapHint();
  EXPECT_EQ(game.ads.showRequests.size(), requests);
  EXPECT_EQ(Plays("click"), 0) << "a capped placement asks for nothing and plays no click";
}

TEST_F(HintAndSpinButtonsTest, WithNoHintAndTheDaysVideosUsedUpATapSaysSoEachTimeAndEarnsNothing) {
  PlayLevel(0);
  UICanvas::NoticeManager& notices = *game.main->noticeManager;
  game.ads.cappedPlacements.insert(Constants::ADS_PLACEMENT_HIGHLIGHTER_HINT);
  game.TapHint();
  EXPECT_TRUE(game.ads.showRequests.empty()) << "no video, no hint";
  EXPECT_EQ(game.data().GetHighlightCount(), 0);
  ASSERT_TRUE(notices.isNoticeShowing()) << "the tap shows nothing";
  EXPECT_EQ(notices.noticeText->text, "No more videos today");
  // A short notice: it is gone before a save failure's would be.
  game.Seconds(UICanvas::NoticeManager::kNoticeShortSeconds + 0.1f);
  EXPECT_FALSE(notices.isNoticeShowing());
  // Not once per run: every such tap says why.
  game.TapHint();
  EXPECT_TRUE(notices.isNoticeShowing());
  // A hint in stock is used as ever, with no notice.
  game.Seconds(UICanvas::NoticeManager::kNoticeShortSeconds + 0.1f);
  game.data().localData.highlightCount = 1;
  game.TapHint();
  EXPECT_EQ(game.FoundCount(), 1u);
  EXPECT_FALSE(notices.isNoticeShowing());
}

TEST_F(HintAndSpinButtonsTest, HintTapsAreIgnoredDuringASpinAndAfterTheLastWord) {
  // With hints in stock, a tap that got through would lower the count, so an unchanged 5 proves
  // the refusal.
  PlayLevel(5);
  game.TapSpin();
  ASSERT_TRUE(game.grid().isSpinning());
  game.TapHint();
  EXPECT_EQ(game.data().GetHighlightCount(), 5);
  EXPECT_EQ(game.FoundCount(), 0u);
  ASSERT_TRUE(game.host->FramesUntil([&] { return !game.grid().isSpinning(); }, 70));
  for (GameScreen::WordItem* word : game.UnfoundWords()) game.Drag(*word);
  ASSERT_TRUE(game.grid().isAllWordsFound());
  // The handler is called directly, so its own refusal is tested without the touch routing.
  game.play().OnHighlightButtonClicked();
  EXPECT_EQ(game.data().GetHighlightCount(), 5);
  EXPECT_TRUE(game.ads.showRequests.empty());
}

TEST_F(HintAndSpinButtonsTest, EachSpinTapTurnsTheBoardOnceAndIsLogged) {
  PlayLevel(0);
  const std::size_t first = game.EventCount();
  const GameScreen::GridLetter* corner = game.grid().GetGridLetter(0, 0);
  game.TapSpin();
  ASSERT_TRUE(game.grid().isSpinning());
  game.Seconds(0.3f);
  game.TapSpin();  // refused: the board is turning
  EXPECT_EQ(Count(game.EventsSince(first), "rotate_screen"), 1);
  ASSERT_TRUE(game.host->FramesUntil([&] { return !game.grid().isSpinning(); }, 70));
  // A spin is a half turn, so the letter from one corner stands in the opposite one. A second turn
  // would have brought it back to (0, 0), so this also shows that the refused tap did not turn the
  // board.
  EXPECT_EQ(game.grid().GetGridLetter(game.grid().maxCol(), game.grid().maxRow()), corner);
  // A press on the spin button released on the hint button presses neither.
  game.Touch(game.ButtonScreen("SpinButton"), game.ButtonScreen("HighlightButton"));
  EXPECT_FALSE(game.grid().isSpinning());
  // The stock is empty, so a press on the hint button would have asked for a video.
  EXPECT_TRUE(game.ads.showRequests.empty());
  game.TapSpin();
  EXPECT_TRUE(game.grid().isSpinning());
  EXPECT_EQ(Count(game.EventsSince(first), "rotate_screen"), 2);
}

TEST_F(HintAndSpinButtonsTest, InADailyChallengeTheClockStopsForTheHintsVideoAndRunsAgainAfterIt) {
  ASSERT_TRUE(game.StartToHome());
  game.data().localData.isTutorialDone = true;
  game.data().localData.highlightCount = 1;
  game.Play(GameType::DAILY_CHALLENGE);
  // A reference, so every later check reads the live clock.
  const GameScreen::ClockManager& clock = *game.play().clockManager;
  ASSERT_TRUE(clock.isRunning);
  game.TapHint();  // from the stock: the clock runs on
  EXPECT_TRUE(clock.isRunning);
  EXPECT_EQ(game.FoundCount(), 1u);

  game.TapHint();  // the stock is empty: a video
  ASSERT_EQ(game.ads.showRequests.size(), 1u);
  EXPECT_FALSE(clock.isRunning);
  const float seconds = clock.currentSeconds;
  game.Seconds(2.0f);
  EXPECT_FLOAT_EQ(clock.currentSeconds, seconds) << "no time passes while the video shows";
  game.ads.Reward(Constants::ADS_PLACEMENT_HIGHLIGHTER_HINT);
  // The hint is in stock as soon as the reward arrives, before the video closes; the clock is
  // checked only after the closing.
  EXPECT_EQ(game.data().GetHighlightCount(), 1);
  game.ads.Close();
  EXPECT_TRUE(clock.isRunning);

  game.TapHint();  // the earned hint
  EXPECT_TRUE(clock.isRunning);
  // The earned hint is spent, so this tap asks for a second video and stops the clock again.
  game.TapHint();
  EXPECT_FALSE(clock.isRunning);
  // Here the video fails after it was asked for, unlike the case below, where none is available at
  // the tap. Both must leave the clock running, or the challenge would stand still.
  game.ads.FailShow();
  EXPECT_TRUE(clock.isRunning) << "a failed video restarts the clock";
  game.ads.available = false;  // no video at all: it fails at once
  game.TapHint();
  EXPECT_TRUE(clock.isRunning);
  EXPECT_EQ(game.data().GetHighlightCount(), 0);
}

}  // namespace
