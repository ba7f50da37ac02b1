#pragma once
// The player's statistics as a plain record, with the rules that read and
// change it: what a finished daily challenge adds, how a streak goes on or
// starts again, the countdown to the next challenge, and the text a player
// shares. Kept in a file of its own beside the save (StatsManager); nothing
// here touches a file or the scene.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Lexigrove::Stats {

// One finished daily challenge: won, or abandoned (left, or the game ended
// while it was in play).
struct DailyResult {
  int number = 0;         // the challenge's number: the player's challenge index + 1
  std::int64_t date = 0;  // when it was won or abandoned, Unix seconds
  int seconds = 0;        // clock time used on the grid it ended on (extra time included)
  int hints = 0;          // hints used, over every grid of the challenge
  int extraSeconds = 0;   // extra time earned with videos
  int restarts = 0;       // times started over
  int wordsFound = 0;     // on the grid it ended on
  int wordCount = 0;
  bool won = false;
  bool moreTime = false;  // played with the clock doubled (accessibility): kept out of the best time
  int streak = 0;         // the current streak once this result counted
};

// A daily challenge in play, not yet counted.
struct OpenChallenge {
  int number = 0;
  int wordCount = 0;
  int hints = 0;
  int extraSeconds = 0;
  int restarts = 0;
};

struct LevelTotals {
  int completed = 0;
  int wordsFound = 0;  // found by the player (a hint's word is not counted)
  int hintsUsed = 0;
  int spins = 0;
  double secondsPlayed = 0.0;
};

struct DailyTotals {
  int played = 0;
  int won = 0;
  int currentStreak = 0;
  int bestStreak = 0;
  // Time of the win the streak is measured from; 0 = no win yet.
  std::int64_t lastWinDate = 0;
  int bestSeconds = 0;  // 0 = no win yet
  std::int64_t totalWinSeconds = 0;
  std::deque<DailyResult> results;  // oldest first, at most MAX_RESULTS
  std::optional<OpenChallenge> open;
};

struct Statistics {
  static constexpr std::size_t MAX_RESULTS = 30;

  LevelTotals levels;
  DailyTotals daily;

  // The record as compact JSON text.
  std::string ToJson() const;
  // The record from JSON text, or nothing (with the reason in *error) when
  // the text is not a JSON object. Members that are missing keep their
  // defaults; those of a wrong type or range keep their defaults too and are
  // named in *unusable.
  static std::optional<Statistics> FromJson(const std::string& text, std::string* error,
                                            std::vector<std::string>* unusable);
};

// Seconds from the previous win within which the next win keeps the streak
// going: the challenge opens 24 hours after a win and stays worth a streak
// for 24 hours more.
inline constexpr std::int64_t STREAK_WINDOW_SECONDS = 2 * 86400;

// The streak after a win at winDate, given the streak and the time of the win
// it is measured from (0: none). A win up to 48 hours after it goes on (+1);
// a later one starts again at 1. A win dated at or before it (the clock was
// set backwards) leaves the streak as it was.
int StreakAfterWin(int streak, std::int64_t lastWinDate, std::int64_t winDate);
// The time later wins are measured from after that win: the later of the
// two, so that a clock set backwards never moves it back.
std::int64_t StreakDateAfterWin(std::int64_t lastWinDate, std::int64_t winDate);
// The streak as it stands at now: 0 once 48 hours have passed since the win
// it is measured from with no new win; a clock earlier than that win changes
// nothing.
int CurrentStreak(const DailyTotals& daily, std::int64_t now);

// Counts a finished challenge: the totals, the streak for a win, and the
// result at the end of the list (the oldest dropped beyond MAX_RESULTS).
// result.streak is filled in.
void CountDailyResult(DailyTotals& daily, DailyResult result);

// Whole per cent of won challenges, rounded down; 0 with none played.
int WinRatePercent(const DailyTotals& daily);
// Whole seconds of the average winning time, rounded; 0 with no win.
int AverageWinSeconds(const DailyTotals& daily);

// The home button's and the challenge-complete dialog's line while the
// challenge is locked: "Next in 13:22:05" until the lock ends (completed +
// 86400 s minus now, never negative, as hours, minutes and seconds with the
// hours as the clock shows them: "Next in 0:00:05" near the end), and
// "Ready" once it has (more than 86400 s after the win). A clock set before
// the win shows the whole wait that clock still has ahead ("Next in 25:00:00"
// an hour before the win).
std::string CountdownText(std::int64_t completedDate, std::int64_t now);

// A duration for the statistics and the shared text: "0:45", "1:12",
// "1:02:03".
std::string FormatDuration(std::int64_t seconds);
// A date as the statistics show it, in UTC: "Jan 2".
std::string FormatShortDate(std::int64_t unixSeconds);

// The spoiler-free text a player shares: no word of the grid in it.
// "Lexigrove daily #37 — 12 of 12 words in 1:12, no hints, streak 5".
std::string ShareText(const DailyResult& result);

}  // namespace Lexigrove::Stats
