// The first-game tutorial in the whole game, driven as a player would: the
// pause, the cover with its window over the first unfound word and the hand
// that travels it, a spin during the pause, five demonstrations in a level of
// five words, a daily challenge completing it at once or timing out during
// it, leaving during a demonstration or before the first one, the buttons it
// blocks, and the end of the hand's loops.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AutoPlayer.h"
#include "game/gameplay/ClockManager.h"
#include "game/screens/HomeScreenManager.h"
#include "game/screens/LevelWinScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "platform/Services.h"
#include "support/PlayFixture.h"

namespace {

using namespace Lexigrove;
using Testing::PlayFixture;
using Constants = Utils::Constants;
using GameType = Constants::GameType;
namespace Names = Platform::AnalyticsNames;

// Counts whole-name matches, so a name that merely contains the wanted text adds nothing. With a
// list taken by EventsSince(first), the count covers what was logged after that mark.
long Count(const std::vector<std::string>& names, const std::string& name) {
  return std::count(names.begin(), names.end(), name);
}
// Compares x and y and leaves z out, so two objects drawn at different depths still count as being
// in the same place.
void ExpectAt(const Engine::Vec3& actual, const Engine::Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
// The world point of a point of the letters container's frame.
Engine::Vec3 WorldOf(const PlayFixture& game, Engine::Vec2 containerPoint) {
  // Goes through the container's transform, so the board's position and scale are included. The
  // tutorial's parts can then be compared in world space, whatever their own parents are.
  return game.grid().gridLettersContainer()->transform.TransformPoint({containerPoint, 0.0f});
}
// The window lies over the word: its caps on the ends of a line over it.
void ExpectWindowOver(const PlayFixture& game, const GameScreen::WordItem& word) {
  // The ends come from the word's cells at the moment of the call, so the same check holds after a
  // spin has moved the word.
  const auto ends =
      game.grid().GetLineStartEndPos(word.startCol(), word.startRow(), word.endCol(), word.endRow());
  ExpectAt(game.tutorial().lineCapStart->transform.position(), WorldOf(game, ends[0]));
  ExpectAt(game.tutorial().lineCapEnd->transform.position(), WorldOf(game, ends[1]));
  // The line is placed by its middle: with ends at x = 1 and x = 5 it must stand at x = 3.
  ExpectAt(game.tutorial().line->transform.position(), WorldOf(game, (ends[0] + ends[1]) * 0.5f));
}

// Brackets the three-second pause from both sides: nothing may show at 2.9 seconds, and the
// demonstration must come within the next 12 frames, which is 0.2 seconds at 60 frames a second.
// The tutorial's own object is already shown during the pause, so the cover, the hand and the two
// state flags are what tell waiting from demonstrating.
TEST(TutorialTest, ANewPlayerSeesNothingForThreeSecondsThenTheHandTracesTheFirstUnfoundWord) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  const std::size_t first = game.EventCount();
  game.Play(GameType::LEVEL, 1);
  GameScreen::TutorialManager& tutorial = game.tutorial();
  EXPECT_TRUE(PlayFixture::Shown(tutorial.gameObject()));
  game.Seconds(2.9f);
  EXPECT_FALSE(PlayFixture::Shown(tutorial.cover));
  EXPECT_FALSE(PlayFixture::Shown(tutorial.hand));
  EXPECT_FALSE(tutorial.isTutorialActive());
  EXPECT_FALSE(tutorial.isShowingHint());
  EXPECT_EQ(Count(game.EventsSince(first), Names::kEventTutorialBegin), 0);

  ASSERT_TRUE(game.host->FramesUntil([&] { return tutorial.isShowingHint(); }, 12));
  EXPECT_TRUE(tutorial.isTutorialActive());
  EXPECT_TRUE(PlayFixture::Shown(tutorial.cover));
  EXPECT_TRUE(PlayFixture::Shown(tutorial.hand));
  EXPECT_EQ(Count(game.EventsSince(first), Names::kEventTutorialBegin), 1);
  const GameScreen::WordItem& word = *game.bank().wordItemList().front();
  ExpectWindowOver(game, word);
  // The hand fades in on the first letter, rests, travels to the last
  // letter in 1.5 seconds and fades out: 3 seconds a loop.
  game.Frames(1);
  ExpectAt(tutorial.hand->transform.position(), tutorial.lineCapStart->transform.position());
  EXPECT_LT(tutorial.handSprite->alpha(), 0.1f);
  // Still on the first letter at full alpha: the fade in is over and the journey has not begun.
  game.Seconds(0.75f);
  EXPECT_NEAR(tutorial.handSprite->alpha(), 1.0f, 1e-4f);
  ExpectAt(tutorial.hand->transform.position(), tutorial.lineCapStart->transform.position());
  // About 2.6 seconds into the loop. The hand has arrived and begun to fade; an alpha near 0.8
  // fits a half-second fade that started at 2.5 seconds.
  game.Seconds(1.85f);
  ExpectAt(tutorial.hand->transform.position(), tutorial.lineCapEnd->transform.position());
  EXPECT_NEAR(tutorial.handSprite->alpha(), 0.8f, 0.1f);
  // About 3.2 seconds in all, so 0.2 seconds into the next loop. The hand is back on the first
  // letter, and 0.2 of a half-second fade in gives an alpha near 0.4.
  game.Seconds(0.6f);  // the second loop
  ExpectAt(tutorial.hand->transform.position(), tutorial.lineCapStart->transform.position());
  EXPECT_NEAR(tutorial.handSprite->alpha(), 0.4f, 0.1f);
  EXPECT_TRUE(tutorial.handTweenSeq.IsActive());
}

TEST(TutorialTest, ASpinDuringThePauseDelaysTheDemonstrationToTheWordsNewPlace) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  game.Play(GameType::LEVEL, 1);
  const GameScreen::WordItem& word = *game.bank().wordItemList().front();
  // Copied before the spin, because word is a reference to the live item and its cells change when
  // the board turns.
  const int startCol = word.startCol();
  const int startRow = word.startRow();
  game.Seconds(2.5f);
  game.TapSpin();
  ASSERT_TRUE(game.grid().isSpinning());
  // 2.5 + 0.6 seconds is beyond the three of the pause, so from here it is the turning board that
  // holds the demonstration back.
  game.Seconds(0.6f);  // past the pause, the board still turning
  EXPECT_FALSE(game.tutorial().isShowingHint());
  EXPECT_FALSE(game.tutorial().isTutorialActive());
  ASSERT_TRUE(game.host->FramesUntil([&] { return !game.grid().isSpinning(); }, 60));
  game.Frames(1);
  ASSERT_TRUE(game.tutorial().isShowingHint());
  // The spin is a half turn, so both coordinates are mirrored: with a maxCol of 9, a word starting
  // in column 2 now starts in column 7.
  EXPECT_EQ(word.startCol(), game.grid().maxCol() - startCol);
  EXPECT_EQ(word.startRow(), game.grid().maxRow() - startRow);
  ExpectWindowOver(game, word);
}

TEST(TutorialTest, ALevelOfFiveWordsShowsFiveDemonstrationsAndCompletesWithTheFifthWord) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  const std::size_t first = game.EventCount();
  game.Play(GameType::LEVEL, 7);
  // The loop below drags five words and expects completion on the fifth, so the test stops here if
  // the level holds any other number.
  ASSERT_EQ(game.bank().wordItemList().size(), 5u);
  for (int demonstration = 1; demonstration <= 5; ++demonstration) {
    SCOPED_TRACE(demonstration);
    // Each pause is three seconds, counted from the word before.
    game.Seconds(2.9f);
    EXPECT_FALSE(game.tutorial().isShowingHint());
    ASSERT_TRUE(game.host->FramesUntil([&] { return game.tutorial().isShowingHint(); }, 12));
    // Taken before the drag, since the drag changes which word is unfound. The pointer is still
    // good afterwards, as a found word stays in the bank's list.
    const GameScreen::WordItem* shown = game.bank().GetUnfoundWord();
    ExpectWindowOver(game, *shown);
    game.Drag(*shown);
    ASSERT_TRUE(shown->isFound());
    EXPECT_FALSE(game.tutorial().isShowingHint());
    EXPECT_FALSE(PlayFixture::Shown(game.tutorial().cover));
    // The tutorial stays active through the pauses between demonstrations, while isShowingHint
    // drops after every word. Both the active flag and the done flag change on the fifth word and
    // not before.
    EXPECT_EQ(game.tutorial().isTutorialActive(), demonstration < 5);
    EXPECT_EQ(game.data().GetIsTutorialDone(), demonstration == 5);
  }
  const auto events = game.EventsSince(first);
  EXPECT_EQ(Count(events, Names::kEventTutorialBegin), 1);
  EXPECT_EQ(Count(events, Names::kEventTutorialComplete), 1);
  EXPECT_FALSE(PlayFixture::Shown(game.tutorial().gameObject()));
  // The loop has already seen the flag set in memory; this looks for it in the saved text.
  EXPECT_NE(game.SavedState().find("\"isTutorialDone\":true"), std::string::npos)
      << "the level's win saved it";
  // The next level starts without the tutorial.
  ASSERT_TRUE(game.host->FramesUntil(
      [&] {
        return game.main->levelWinScreenManager->state() ==
               LevelWinScreen::LevelWinScreenManager::State::SHOWN;
      },
      300));
  game.TapUi(*game.main->levelWinScreenManager->continueButton);
  // Four seconds is longer than the pause, so a tutorial started by mistake would have shown its
  // hand by now.
  game.Seconds(4.0f);
  EXPECT_FALSE(PlayFixture::Shown(game.tutorial().gameObject()));
  EXPECT_FALSE(game.tutorial().isShowingHint());
}

TEST(TutorialTest, ADailyChallengeCompletesTheTutorialAtTheFirstFoundWordAndSavesAtOnce) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  const std::size_t first = game.EventCount();
  game.Play(GameType::DAILY_CHALLENGE);
  // 200 frames are about 3.3 seconds at 60 frames a second, enough to cover the pause.
  ASSERT_TRUE(game.host->FramesUntil([&] { return game.tutorial().isShowingHint(); }, 200));
  game.Drag(*game.bank().GetUnfoundWord());
  EXPECT_FALSE(PlayFixture::Shown(game.tutorial().gameObject()));
  EXPECT_FALSE(game.tutorial().isTutorialActive());
  EXPECT_EQ(Count(game.EventsSince(first), Names::kEventTutorialComplete), 1);
  // Words are still left, so it was the first found word that completed the tutorial and not the
  // end of the puzzle.
  EXPECT_GT(game.UnfoundWords().size(), 0u);
  EXPECT_NE(game.SavedState().find("\"isTutorialDone\":true"), std::string::npos);
  game.Seconds(4.0f);
  EXPECT_FALSE(game.tutorial().isShowingHint()) << "no demonstration follows";
}

TEST(TutorialTest, ATimeOutDuringADemonstrationEndsTheTutorialUncompleted) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  const std::size_t first = game.EventCount();
  game.Play(GameType::DAILY_CHALLENGE);
  ASSERT_TRUE(game.host->FramesUntil([&] { return game.tutorial().isShowingHint(); }, 200));
  // Leaves 0.05 seconds, which is three frames at 60 a second; the four frames that follow carry
  // the clock past zero while the hand is showing.
  game.play().clockManager->currentSeconds = 0.05f;
  game.Frames(4);
  ASSERT_FALSE(game.play().isGameActive) << "the time is up";
  EXPECT_FALSE(PlayFixture::Shown(game.tutorial().gameObject()));
  EXPECT_FALSE(game.tutorial().isTutorialActive());
  EXPECT_FALSE(game.data().GetIsTutorialDone());
  EXPECT_EQ(Count(game.EventsSince(first), Names::kEventTutorialComplete), 0);
}

TEST(TutorialTest, LeavingDuringADemonstrationHidesItAndTheNextPuzzleStartsItAgain) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  const std::size_t first = game.EventCount();
  game.Play(GameType::LEVEL, 1);
  ASSERT_TRUE(game.host->FramesUntil([&] { return game.tutorial().isShowingHint(); }, 200));
  game.Seconds(1.0f);
  game.TapUi(*game.main->navScreenManager->exitButton);
  ASSERT_TRUE(PlayFixture::Shown(game.main->homeScreenManager->gameObject()));
  EXPECT_FALSE(PlayFixture::Shown(game.tutorial().gameObject()));
  EXPECT_FALSE(game.tutorial().isShowingHint());
  EXPECT_FALSE(game.tutorial().isTutorialActive());
  // Hiding the objects is not enough: the hand's sequence must be stopped too.
  EXPECT_FALSE(game.tutorial().handTweenSeq.IsActive());
  EXPECT_FALSE(game.data().GetIsTutorialDone());
  EXPECT_EQ(Count(game.EventsSince(first), Names::kEventTutorialComplete), 0);

  game.Play(GameType::LEVEL, 1);
  game.Seconds(2.9f);
  EXPECT_FALSE(game.tutorial().isShowingHint()) << "from the first step: the pause again";
  ASSERT_TRUE(game.host->FramesUntil([&] { return game.tutorial().isShowingHint(); }, 12));
  // One begin event from before leaving and one from the restart.
  EXPECT_EQ(Count(game.EventsSince(first), Names::kEventTutorialBegin), 2);
}

TEST(TutorialTest, APuzzleEndedDuringThePauseShowsNoCoverAndTheNextStartsOneTutorial) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  const std::size_t first = game.EventCount();
  game.Play(GameType::LEVEL, 1);
  // Every word found within the pause: the tutorial never became active.
  for (GameScreen::WordItem* word : game.UnfoundWords()) game.Drag(*word);
  // Five seconds, checked frame by frame, outlast the three-second pause. A pause still counting
  // after the puzzle's end would bring up the cover here, even if for a single frame.
  for (int frame = 0; frame < 5 * 60; ++frame) {
    game.Frames(1);
    ASSERT_FALSE(PlayFixture::Shown(game.tutorial().cover)) << "frame " << frame;
  }
  EXPECT_EQ(Count(game.EventsSince(first), Names::kEventTutorialBegin), 0);
  EXPECT_FALSE(game.data().GetIsTutorialDone()) << "a word found in the pause does not count";

  game.TapUi(*game.main->levelWinScreenManager->continueButton);
  EXPECT_TRUE(PlayFixture::Shown(game.tutorial().gameObject()));
  // A second task would be a pause left over from the ended puzzle, and it would begin a second
  // tutorial beside the new one.
  EXPECT_EQ(game.tutorial().runningTaskCount(), 1u);
  ASSERT_TRUE(game.host->FramesUntil([&] { return game.tutorial().isShowingHint(); }, 200));
  EXPECT_EQ(Count(game.EventsSince(first), Names::kEventTutorialBegin), 1);
}

TEST(TutorialTest, TheButtonsDoNothingWhileTheHandShowsAndADraggedWordEndsTheDemonstration) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  game.data().localData.highlightCount = 3;
  game.Play(GameType::LEVEL, 1);
  ASSERT_TRUE(game.host->FramesUntil([&] { return game.tutorial().isShowingHint(); }, 200));
  // Marked after the demonstration has appeared, so its begin event is left out and the list must
  // stay empty while the blocked buttons are tapped.
  const std::size_t first = game.EventCount();
  game.TapHint();
  game.TapSpin();
  EXPECT_EQ(game.data().GetHighlightCount(), 3);
  EXPECT_EQ(game.FoundCount(), 0u);
  EXPECT_FALSE(game.grid().isSpinning());
  EXPECT_TRUE(game.EventsSince(first).empty());

  game.Drag(*game.bank().GetUnfoundWord());
  EXPECT_FALSE(game.tutorial().isShowingHint());
  EXPECT_FALSE(PlayFixture::Shown(game.tutorial().cover));
  EXPECT_FALSE(PlayFixture::Shown(game.tutorial().hand));
  // Between demonstrations the buttons work.
  game.TapHint();
  // The hint spends one highlight, 3 to 2, and finds a word itself, which with the dragged one
  // makes two.
  EXPECT_EQ(game.data().GetHighlightCount(), 2);
  EXPECT_EQ(game.FoundCount(), 2u);
}

TEST(TutorialTest, AfterNinetyNineLoopsTheHandRestsTransparentAndTheCoverStays) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  game.Play(GameType::LEVEL, 1);
  ASSERT_TRUE(game.host->FramesUntil([&] { return game.tutorial().isShowingHint(); }, 200));
  // 99 loops of 3 seconds last 297 seconds. At 296.5 the last loop is still running, and one
  // second later it has ended.
  game.Seconds(296.5f);
  EXPECT_TRUE(game.tutorial().handTweenSeq.IsActive());
  game.Seconds(1.0f);
  EXPECT_FALSE(game.tutorial().handTweenSeq.IsActive());
  EXPECT_FLOAT_EQ(game.tutorial().handSprite->alpha(), 0.0f);
  EXPECT_TRUE(PlayFixture::Shown(game.tutorial().cover));
  // The demonstration does not depend on the hand's sequence: it goes on waiting for the word
  // after the loops run out.
  EXPECT_TRUE(game.tutorial().isShowingHint());
}

TEST(TutorialTest, TheAutomaticPlayerFindsEachWordOnlyAfterTheHandHasShownIt) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  const std::size_t first = game.EventCount();
  App::AutoPlayer player(game.host->scene(), 5);
  std::size_t videos = 0;
  bool shownBefore = false;
  int framesShown = 0;
  // The frame limit keeps a stuck player from running forever. Reaching it sets neither done nor
  // failed, so the levelsPlayed check below is what catches that case.
  for (int frame = 0; frame < 20000 && !player.done() && !player.failed(); ++frame) {
    // The video's audience: every video is watched to its end.
    if (game.ads.showRequests.size() > videos) {
      videos = game.ads.showRequests.size();
      game.ads.Reward(Constants::ADS_PLACEMENT_HIGHLIGHTER_HINT);
      game.ads.Close();
    }
    // Read before the player acts, because the word that completes the tutorial also hides it
    // within the same frame. The found count is taken here for the same comparison.
    const bool tutorialRuns = PlayFixture::Shown(game.tutorial().gameObject());
    const std::size_t found = tutorialRuns ? game.FoundCount() : 0;
    player.BeforeFrame();
    game.Frames(1);
    if (tutorialRuns && game.FoundCount() > found) {
      ASSERT_TRUE(shownBefore) << "a word found before the hand showed it";
      EXPECT_GE(framesShown, 120) << "the hand is watched for a while first";
    }
    // Updated after the checks, so in the next round both values describe the frame before.
    // Finding a word ends the demonstration at once, and reading the state afterwards would always
    // say it was not showing.
    shownBefore = game.tutorial().isShowingHint();
    framesShown = shownBefore ? framesShown + 1 : 0;
  }
  ASSERT_FALSE(player.failed());
  EXPECT_EQ(player.levelsPlayed(), 5);
  EXPECT_TRUE(game.data().GetIsTutorialDone());
  const auto events = game.EventsSince(first);
  EXPECT_EQ(Count(events, Names::kEventTutorialBegin), 1);
  EXPECT_EQ(Count(events, Names::kEventTutorialComplete), 1);
  // Now and then it spins the board and uses a hint, earned by a video.
  EXPECT_GE(Count(events, "rotate_screen"), 1);
  EXPECT_GE(Count(events, "highlighter_used"), 1);
  EXPECT_GE(videos, 1u);
}

}  // namespace
