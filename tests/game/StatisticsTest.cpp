// The statistics' rules: the streak under the rolling lock, the countdown to
// the next challenge, what a finished challenge adds, the shared text and
// the record's file form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/stats/Statistics.h"

namespace Lexigrove::Stats {
namespace {

// One day in seconds, the unit of every date in these tests. The expected values set two edges
// from a win: the next challenge is still locked at plus kDay and open from kDay + 1, and the
// streak can go on up to and including plus 2 * kDay.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t T = 1'800'000'000;  // the previous win

TEST(StreakRule, AWinGoesOnWithinFortyEightHoursOfThePreviousOneAndAClockSetBackChangesNothing) {
  struct Case {
    const char* what;
    int streak;
    std::int64_t lastWin;
    std::int64_t win;
    int expectedStreak;
    std::int64_t expectedFrom;
  };
  const Case cases[] = {
      {"first win", 0, 0, T, 1, T},
      {"as soon as it opens", 4, T, T + kDay + 1, 5, T + kDay + 1},
      {"a day and a half later", 4, T, T + kDay + kDay / 2, 5, T + kDay + kDay / 2},
      {"the last second of the window", 4, T, T + 2 * kDay, 5, T + 2 * kDay},
      {"one second too late", 4, T, T + 2 * kDay + 1, 1, T + 2 * kDay + 1},
      {"a week later", 9, T, T + 7 * kDay, 1, T + 7 * kDay},
      // The clock was set back before the previous win: neither longer nor broken,
      // and later wins are still measured from the later time.
      {"clock an hour before the previous win", 4, T, T - 3600, 4, T},
      {"clock at the previous win", 4, T, T, 4, T},
      {"clock a year back", 4, T, T - 365 * kDay, 4, T},
      {"clock set back with no streak yet", 0, T, T - 10, 1, T},
  };
  // Length and date are checked apart because they can part ways: a win one second too late drops
  // the streak to 1 yet moves the date on to that win, while a win dated before the previous one
  // leaves both at 4 and T.
  for (const Case& c : cases) {
    EXPECT_EQ(StreakAfterWin(c.streak, c.lastWin, c.win), c.expectedStreak) << c.what;
    EXPECT_EQ(StreakDateAfterWin(c.lastWin, c.win), c.expectedFrom) << c.what;
  }
}

TEST(StreakRule, TheCurrentStreakLapsesAfterFortyEightHoursWithoutAWinButNotOnAClockSetBack) {
  DailyTotals daily;
  EXPECT_EQ(CurrentStreak(daily, T), 0) << "no win yet";
  daily.currentStreak = 6;
  daily.lastWinDate = T;
  EXPECT_EQ(CurrentStreak(daily, T + 2 * kDay), 6);
  EXPECT_EQ(CurrentStreak(daily, T + 2 * kDay + 1), 0);
  // The call before this one answered 0 for a lapsed streak, and the same record answers 6 again
  // here, so the query works from the time it is given and doesn't write the lapse into the
  // record.
  EXPECT_EQ(CurrentStreak(daily, T - 5 * kDay), 6) << "a clock set back breaks nothing";
}

TEST(StreakRule, ASeriesOfWinsAndAnAbandonedChallengeCountsAsAPlayerWouldExpect) {
  DailyTotals daily;
  // Each call adds to the same totals, so the order of the calls is the history that the checks
  // below count on.
  auto win = [&](std::int64_t date, int seconds) {
    DailyResult r;
    r.won = true;
    r.date = date;
    r.seconds = seconds;
    CountDailyResult(daily, r);
  };
  win(T, 80);
  win(T + kDay + 10, 60);
  // Given up between two wins: counted as played, the streak holds.
  DailyResult left;
  // Only the date is set; won keeps its default of false, which is what makes this an abandoned
  // challenge.
  left.date = T + 2 * kDay;
  CountDailyResult(daily, left);
  win(T + 2 * kDay + 20, 100);
  // The gap to the win before is 4 days less 20 seconds, past the two-day window, so the current
  // streak falls to 1 while the best stays at 3.
  win(T + 6 * kDay, 70);  // too late: starts again
  EXPECT_EQ(daily.played, 5);
  EXPECT_EQ(daily.won, 4);
  EXPECT_EQ(WinRatePercent(daily), 80);
  EXPECT_EQ(daily.currentStreak, 1);
  EXPECT_EQ(daily.bestStreak, 3);
  EXPECT_EQ(daily.bestSeconds, 60);
  // Only wins count in the average: 80 + 60 + 100 + 70 = 310, and 310 / 4 = 77.5 becomes 78.
  // Dividing by all five plays would give 62.
  EXPECT_EQ(AverageWinSeconds(daily), 78);  // 310 / 4, rounded
  ASSERT_EQ(daily.results.size(), 5u);
  EXPECT_EQ(daily.results[2].streak, 2) << "an abandoned challenge shows the streak it left standing";
  EXPECT_EQ(daily.results[3].streak, 3);
  EXPECT_EQ(daily.results.back().streak, 1);
}

TEST(StreakRule, OnlyTheNewestThirtyResultsAreKeptWhileTheTotalsGoOn) {
  DailyTotals daily;
  for (int i = 1; i <= 45; ++i) {
    DailyResult r;
    r.number = i;
    r.won = true;
    r.seconds = 50 + i;
    // Steps of kDay + 1 keep each win inside the window of the one before, so all 45 form one
    // streak.
    r.date = T + i * (kDay + 1);
    CountDailyResult(daily, r);
  }
  EXPECT_EQ(daily.played, 45);
  EXPECT_EQ(daily.currentStreak, 45);
  ASSERT_EQ(daily.results.size(), Statistics::MAX_RESULTS);
  // The list drops from the front: 45 results less the 30 kept leaves out numbers 1 to 15.
  EXPECT_EQ(daily.results.front().number, 16);
  EXPECT_EQ(daily.results.back().number, 45);
  // Result 1, with 51 seconds, has left the list by now, so the best time can't be worked out
  // again from the results that remain.
  EXPECT_EQ(daily.bestSeconds, 51) << "the best time is kept beyond the list";
}

TEST(Countdown, CountsToTheLockEdgeAndReadsReadyOneSecondLater) {
  struct Case {
    std::int64_t now;
    const char* expected;
  };
  // The wait is T + kDay - now, with hours unpadded and minutes and seconds in two digits. 48125
  // seconds are 13 hours (46800), 22 minutes (1320) and 5 seconds. A clock 3600 seconds before the
  // win has 90000 seconds ahead, hence 25 hours.
  const Case cases[] = {
      {T, "Next in 24:00:00"},
      {T + 1, "Next in 23:59:59"},
      {T + kDay - 48125, "Next in 13:22:05"},
      {T + kDay - 3599, "Next in 0:59:59"},
      {T + kDay - 5, "Next in 0:00:05"},
      {T + kDay, "Next in 0:00:00"},  // still locked, never negative
      {T + kDay + 1, "Ready"},        // the challenge is open again
      {T + 30 * kDay, "Ready"},
      // A clock set before the win: the whole wait that clock has ahead.
      {T - 3600, "Next in 25:00:00"},
      {T - 3 * kDay, "Next in 96:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(CountdownText(T, c.now), c.expected) << c.now - T;
  EXPECT_EQ(CountdownText(0, T), "Ready") << "never won";
}

TEST(ShareText, NamesTheNumberCountTimeHintsAndStreakAndNothingOfTheGrid) {
  DailyResult r;
  r.number = 37;
  r.wordsFound = 12;
  r.wordCount = 12;
  r.seconds = 72;
  r.won = true;
  r.streak = 5;
  EXPECT_EQ(ShareText(r), "Lexigrove daily #37 \u2014 12 of 12 words in 1:12, no hints, streak 5");
  r.hints = 1;
  EXPECT_EQ(ShareText(r), "Lexigrove daily #37 \u2014 12 of 12 words in 1:12, 1 hint, streak 5");
  r.hints = 3;
  r.extraSeconds = 30;
  r.seconds = 3725;
  // 3725 seconds are 3600 + 2 * 60 + 5. Once there is an hour the minutes are padded, so 1:02:05
  // and not 1:2:05. The extra seconds appear only when they aren't zero.
  EXPECT_EQ(ShareText(r), "Lexigrove daily #37 \u2014 12 of 12 words in 1:02:05, 3 hints, +30 s, streak 5");
  // A challenge given up has no time.
  DailyResult left;
  left.number = 8;
  left.wordsFound = 5;
  left.wordCount = 12;
  EXPECT_EQ(ShareText(left), "Lexigrove daily #8 \u2014 5 of 12 words, no hints, streak 0");
}

TEST(StatisticsFile, ARecordReadsBackAsItWasWritten) {
  Statistics stats;
  // The fraction in 845.9 is there on purpose: the file cuts it to 845, where rounding would give
  // 846.
  stats.levels = {12, 60, 3, 7, 845.9};
  DailyResult r;
  r.number = 4;
  r.date = T;
  r.seconds = 66;
  r.hints = 1;
  r.extraSeconds = 30;
  r.restarts = 2;
  r.wordsFound = 12;
  r.wordCount = 12;
  r.won = true;
  CountDailyResult(stats.daily, r);
  stats.daily.open = OpenChallenge{5, 12, 1, 0, 1};
  std::string error;
  std::vector<std::string> unusable;
  const auto read = Statistics::FromJson(stats.ToJson(), &error, &unusable);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(unusable.empty());
  // The records are compared through their written form, so the expected one needs the same cut to
  // whole seconds before it is written.
  EXPECT_EQ(read->ToJson(), Statistics{[&] {
                              Statistics s = stats;
                              s.levels.secondsPlayed = 845;  // whole seconds in the file
                              return s;
                            }()}
                                .ToJson());
  ASSERT_TRUE(read->daily.open);
  EXPECT_EQ(read->daily.open->restarts, 1);
  EXPECT_EQ(read->daily.results.at(0).restarts, 2);
}

TEST(StatisticsFile, BadMembersKeepTheirDefaultsAndAreNamedWhileTheGoodOnesStay) {
  std::string error;
  std::vector<std::string> unusable;
  const auto read = Statistics::FromJson(
      R"({"levels":{"completed":9,"spins":"many","hintsUsed":-4},"daily":{"played":3,"won":5,)"
      R"("results":[{"number":2,"won":true,"seconds":40},7,{"number":3,"date":"today"}],"open":[]},"extra":1})",
      &error, &unusable);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->levels.completed, 9);
  EXPECT_EQ(read->levels.spins, 0);
  EXPECT_EQ(read->levels.hintsUsed, 0);
  EXPECT_EQ(read->daily.played, 3);
  EXPECT_EQ(read->daily.won, 3) << "never more wins than plays";
  // The bare 7 is dropped, but the entry with the bad date is kept with date 0, so the file's
  // third entry becomes index 1 here.
  ASSERT_EQ(read->daily.results.size(), 2u);
  EXPECT_EQ(read->daily.results[1].number, 3);
  EXPECT_EQ(read->daily.results[1].date, 0);
  EXPECT_FALSE(read->daily.open);
  // The indexes in these names are those of the file, not of the list read: daily.results[2].date
  // belongs to the result now at index 1. The unknown member "extra" isn't reported.
  const std::vector<std::string> names = {"levels.hintsUsed", "levels.spins",          "daily.won",
                                          "daily.results[1]", "daily.results[2].date", "daily.open"};
  ASSERT_EQ(unusable.size(), names.size());
  // rfind with position 0 tests for a prefix, so an entry may say more after the member's name.
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(unusable[i].rfind(names[i], 0), 0u) << unusable[i];

  for (const char* text : {"", "not json", "[1,2]", "42", R"({"levels":)"}) {
    // Without this, the message left by the text before would satisfy the check that an error was
    // given.
    error.clear();
    EXPECT_FALSE(Statistics::FromJson(text, &error, nullptr)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  EXPECT_FALSE(Statistics::FromJson(std::string(100, '[') + std::string(100, ']'), &error, nullptr))
      << "nesting is bounded before parsing";
}

}  // namespace
}  // namespace Lexigrove::Stats
