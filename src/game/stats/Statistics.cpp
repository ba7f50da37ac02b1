/*
 * Keeps the player's record consistent while it is saved, loaded, counted and shown. ToJson and
 * FromJson mirror each other: a member added to one has to be added to the other, and loading
 * repairs or reports bad values instead of giving up the whole record. CountDailyResult is where a
 * finished challenge enters the totals, using the streak functions below it in the same rules that
 * later decide what is displayed. The remaining functions turn numbers into text. Times are Unix
 * seconds throughout, and 0 stands for no win yet.
 */
#include "game/stats/Statistics.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/data/BoundedInput.h"

namespace Lexigrove::Stats {
namespace {

using Json = nlohmann::ordered_json;

// The record nests three levels: the record, its areas, the results.
constexpr int kMaxNesting = 6;
// Beyond any real count, and small enough that sums stay in range.
constexpr std::int64_t kMaxCount = 1'000'000'000;

// Reads one member into *out when it is an integer in [low, high]; a missing
// member is left alone, a wrong one named in *unusable.
template <class T>
void ReadInt(const nlohmann::json& object, const char* name, T* out, std::int64_t low, std::int64_t high,
             const std::string& where, std::vector<std::string>* unusable) {
  // Callers must pass bounds that fit T, because the cast happens after the range check alone. A
  // whole number written as 5.0 is a floating-point value in JSON and is refused.
  const auto it = object.find(name);
  if (it == object.end()) return;
  if (it->is_number_integer()) {
    // An unsigned number too large for 64 signed bits turns negative here, so it fails the low
    // bound of 0 that the callers pass: 18446744073709551615 becomes -1.
    const std::int64_t value = it->get<std::int64_t>();
    if (value >= low && value <= high) {
      *out = static_cast<T>(value);
      return;
    }
  }
  if (unusable) unusable->push_back(where + name + " (" + Data::DescribeJsonValue(*it) + ")");
}

void ReadBool(const nlohmann::json& object, const char* name, bool* out, const std::string& where,
              std::vector<std::string>* unusable) {
  // Only true and false are taken; a 0 or 1 is reported and the default stays.
  const auto it = object.find(name);
  if (it == object.end()) return;
  if (it->is_boolean()) {
    *out = it->get<bool>();
    return;
  }
  if (unusable) unusable->push_back(where + name + " (" + Data::DescribeJsonValue(*it) + ")");
}

// The object member name, or nothing; a member that is not an object is named.
const nlohmann::json* ReadObject(const nlohmann::json& object, const char* name, const std::string& where,
                                 std::vector<std::string>* unusable) {
  const auto it = object.find(name);
  // An explicit null counts as missing and is not reported, unlike in ReadInt and ReadBool, where
  // a null is named as unusable.
  if (it == object.end() || it->is_null()) return nullptr;
  if (it->is_object()) return &*it;
  if (unusable) unusable->push_back(where + name + " (" + Data::DescribeJsonValue(*it) + ")");
  return nullptr;
}

// The library turns this braced list into an object because each entry is a pair that starts with
// a string. The ordered type keeps the members in the order written here.
Json ResultJson(const DailyResult& r) {
  return Json{{"number", r.number},
              {"date", r.date},
              {"seconds", r.seconds},
              {"hints", r.hints},
              {"extraSeconds", r.extraSeconds},
              {"restarts", r.restarts},
              {"wordsFound", r.wordsFound},
              {"wordCount", r.wordCount},
              {"won", r.won},
              {"streak", r.streak},
              {"moreTime", r.moreTime}};
}

void ReadResult(const nlohmann::json& object, DailyResult* r, const std::string& where,
                std::vector<std::string>* unusable) {
  ReadInt(object, "number", &r->number, 0, kMaxCount, where, unusable);
  ReadInt(object, "date", &r->date, 0, std::numeric_limits<std::int64_t>::max(), where, unusable);
  ReadInt(object, "seconds", &r->seconds, 0, kMaxCount, where, unusable);
  ReadInt(object, "hints", &r->hints, 0, kMaxCount, where, unusable);
  ReadInt(object, "extraSeconds", &r->extraSeconds, 0, kMaxCount, where, unusable);
  ReadInt(object, "restarts", &r->restarts, 0, kMaxCount, where, unusable);
  ReadInt(object, "wordsFound", &r->wordsFound, 0, kMaxCount, where, unusable);
  ReadInt(object, "wordCount", &r->wordCount, 0, kMaxCount, where, unusable);
  ReadBool(object, "won", &r->won, where, unusable);
  if (object.contains("moreTime")) ReadBool(object, "moreTime", &r->moreTime, where, unusable);
  ReadInt(object, "streak", &r->streak, 0, kMaxCount, where, unusable);
}

}  // namespace

std::string Statistics::ToJson() const {
  // Made an array explicitly, so an empty history is saved as [] and not as null.
  Json results = Json::array();
  for (const DailyResult& r : daily.results) results.push_back(ResultJson(r));
  Json dailyJson{{"played", daily.played},
                 {"won", daily.won},
                 {"currentStreak", daily.currentStreak},
                 {"bestStreak", daily.bestStreak},
                 {"lastWinDate", daily.lastWinDate},
                 {"bestSeconds", daily.bestSeconds},
                 {"totalWinSeconds", daily.totalWinSeconds},
                 {"results", std::move(results)}};
  // Written only while a challenge is in play; its absence is what FromJson reads back as no open
  // challenge.
  if (daily.open) {
    dailyJson["open"] = Json{{"number", daily.open->number},
                             {"wordCount", daily.open->wordCount},
                             {"hints", daily.open->hints},
                             {"extraSeconds", daily.open->extraSeconds},
                             {"restarts", daily.open->restarts}};
  }
  // secondsPlayed loses its fraction here, since FromJson accepts integers only: 125.9 seconds are
  // saved as 125.
  const Json record{{"levels",
                     {{"completed", levels.completed},
                      {"wordsFound", levels.wordsFound},
                      {"hintsUsed", levels.hintsUsed},
                      {"spins", levels.spins},
                      {"secondsPlayed", static_cast<std::int64_t>(levels.secondsPlayed)}}},
                    {"daily", std::move(dailyJson)}};
  return record.dump();
}

std::optional<Statistics> Statistics::FromJson(const std::string& text, std::string* error,
                                               std::vector<std::string>* unusable) {
  // The nesting limit leaves room above the levels the record uses. When parsing fails, the reason
  // in *error comes from the parser.
  std::optional<nlohmann::json> parsed = Data::ParseJsonBounded(text, kMaxNesting, error);
  if (!parsed) return std::nullopt;
  if (!parsed->is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  // Starts from the defaults, so whatever is skipped below still has a valid value.
  Statistics stats;
  if (const nlohmann::json* levels = ReadObject(*parsed, "levels", "", unusable)) {
    const std::string where = "levels.";
    ReadInt(*levels, "completed", &stats.levels.completed, 0, kMaxCount, where, unusable);
    ReadInt(*levels, "wordsFound", &stats.levels.wordsFound, 0, kMaxCount, where, unusable);
    ReadInt(*levels, "hintsUsed", &stats.levels.hintsUsed, 0, kMaxCount, where, unusable);
    ReadInt(*levels, "spins", &stats.levels.spins, 0, kMaxCount, where, unusable);
    std::int64_t seconds = 0;
    ReadInt(*levels, "secondsPlayed", &seconds, 0, kMaxCount, where, unusable);
    stats.levels.secondsPlayed = static_cast<double>(seconds);
  }
  if (const nlohmann::json* daily = ReadObject(*parsed, "daily", "", unusable)) {
    const std::string where = "daily.";
    DailyTotals& d = stats.daily;
    ReadInt(*daily, "played", &d.played, 0, kMaxCount, where, unusable);
    ReadInt(*daily, "won", &d.won, 0, kMaxCount, where, unusable);
    ReadInt(*daily, "currentStreak", &d.currentStreak, 0, kMaxCount, where, unusable);
    ReadInt(*daily, "bestStreak", &d.bestStreak, 0, kMaxCount, where, unusable);
    ReadInt(*daily, "lastWinDate", &d.lastWinDate, 0, std::numeric_limits<std::int64_t>::max(), where,
            unusable);
    ReadInt(*daily, "bestSeconds", &d.bestSeconds, 0, kMaxCount, where, unusable);
    // The sum needs a wider limit than a single count: 1,000,000,000 times 1000, which fits
    // because kMaxCount is 64 bits wide.
    ReadInt(*daily, "totalWinSeconds", &d.totalWinSeconds, 0, kMaxCount * 1000, where, unusable);
    // Checked after both are read, to keep the win rate at 100 per cent or less. Seven wins of
    // five played become five; if played itself was unusable it is 0, and won falls to 0 with it.
    if (d.won > d.played) {
      if (unusable) unusable->push_back(where + "won (more than played)");
      d.won = d.played;
    }
    const auto results = daily->find("results");
    if (results != daily->end() && !results->is_null()) {
      if (!results->is_array()) {
        if (unusable) unusable->push_back(where + "results (" + Data::DescribeJsonValue(*results) + ")");
      } else {
        // Only the newest MAX_RESULTS count.
        const std::size_t first = results->size() > MAX_RESULTS ? results->size() - MAX_RESULTS : 0;
        // With 45 saved entries, first is 15 and entries 15 to 44 are read. The index stays that
        // of the saved array, so a reported name points at the right entry.
        for (std::size_t i = first; i < results->size(); ++i) {
          const nlohmann::json& item = (*results)[i];
          const std::string at = where + "results[" + std::to_string(i) + "].";
          if (!item.is_object()) {
            // Drops the closing dot, as the entry itself is named and not a member of it:
            // "daily.results[3]".
            if (unusable)
              unusable->push_back(at.substr(0, at.size() - 1) + " (" + Data::DescribeJsonValue(item) + ")");
            continue;
          }
          DailyResult r;
          // A result with some bad members is kept with defaults in their place; only an entry
          // that is no object is left out.
          ReadResult(item, &r, at, unusable);
          d.results.push_back(r);
        }
      }
    }
    if (const nlohmann::json* open = ReadObject(*daily, "open", where, unusable)) {
      const std::string at = where + "open.";
      // Any object makes a challenge count as open, even an empty one, which leaves its counts at
      // 0.
      OpenChallenge o;
      ReadInt(*open, "number", &o.number, 0, kMaxCount, at, unusable);
      ReadInt(*open, "wordCount", &o.wordCount, 0, kMaxCount, at, unusable);
      ReadInt(*open, "hints", &o.hints, 0, kMaxCount, at, unusable);
      ReadInt(*open, "extraSeconds", &o.extraSeconds, 0, kMaxCount, at, unusable);
      ReadInt(*open, "restarts", &o.restarts, 0, kMaxCount, at, unusable);
      d.open = o;
    }
  }
  return stats;
}

// The window includes its last second: with a streak of 4, a win exactly 172800 s after the last
// gives 5, and one at 172801 s gives 1.
int StreakAfterWin(int streak, std::int64_t lastWinDate, std::int64_t winDate) {
  if (lastWinDate <= 0) return 1;
  // The clock reads earlier than the win the streak is measured from: the
  // clock was set backwards, which neither adds to the streak nor breaks it.
  if (winDate <= lastWinDate) return std::max(streak, 1);
  if (winDate - lastWinDate <= STREAK_WINDOW_SECONDS) return streak + 1;
  return 1;
}

std::int64_t StreakDateAfterWin(std::int64_t lastWinDate, std::int64_t winDate) {
  return std::max(lastWinDate, winDate);
}

// The stored streak is not reset when it lapses, so anything that displays it must come through
// here. The next late win puts the stored value right, as StreakAfterWin then returns 1.
int CurrentStreak(const DailyTotals& daily, std::int64_t now) {
  if (daily.lastWinDate <= 0) return 0;
  if (now - daily.lastWinDate > STREAK_WINDOW_SECONDS) return 0;
  return daily.currentStreak;
}

// The order matters. played rises first, so that the cap on won leaves room for this win, and the
// streak is worked out before lastWinDate moves; the other way round, the win would be compared
// with its own date and the streak would not grow.
void CountDailyResult(DailyTotals& daily, DailyResult result) {
  // Adding in 64 bits avoids overflow, and the cap keeps the total within the range FromJson
  // accepts.
  daily.played = static_cast<int>(std::min<std::int64_t>(daily.played + 1LL, kMaxCount));
  if (result.won) {
    daily.won = std::min(daily.won + 1, daily.played);
    daily.currentStreak = StreakAfterWin(daily.currentStreak, daily.lastWinDate, result.date);
    daily.lastWinDate = StreakDateAfterWin(daily.lastWinDate, result.date);
    // The best time below is stored as at least 1, because 0 there means that there is none.
    daily.bestStreak = std::max(daily.bestStreak, daily.currentStreak);
    // A win with the clock doubled is no best time.
    if (!result.moreTime && (daily.bestSeconds == 0 || result.seconds < daily.bestSeconds))
      daily.bestSeconds = std::max(result.seconds, 1);
    // Wins with more time are left out of the best time but do count towards the average.
    daily.totalWinSeconds += result.seconds;
  }
  // Runs for losses too. A loss does not break the streak: it records the streak as it stands at
  // its date, which is 0 once the window has passed.
  result.streak = CurrentStreak(daily, result.date);
  daily.results.push_back(result);
  while (daily.results.size() > Statistics::MAX_RESULTS) daily.results.pop_front();
}

int WinRatePercent(const DailyTotals& daily) {
  if (daily.played <= 0) return 0;
  // Multiplied before dividing, and in 64 bits because a large count times 100 exceeds an int. Two
  // wins of three give 200 / 3 = 66.
  return static_cast<int>(static_cast<std::int64_t>(daily.won) * 100 / daily.played);
}

int AverageWinSeconds(const DailyTotals& daily) {
  if (daily.won <= 0) return 0;
  // Adding half the divisor rounds to the nearest second: 200 s over 3 wins is (200 + 1) / 3 = 67,
  // where plain division gives 66.
  return static_cast<int>((daily.totalWinSeconds + daily.won / 2) / daily.won);
}

std::string CountdownText(std::int64_t completedDate, std::int64_t now) {
  constexpr std::int64_t kLock = 86400;
  // Far beyond any real date, and safe to add the lock to.
  completedDate = std::clamp<std::int64_t>(completedDate, -(1LL << 62), 1LL << 62);
  now = std::clamp<std::int64_t>(now, -(1LL << 62), 1LL << 62);
  // Strictly greater, so at exactly 86400 s the line still reads "Next in 0:00:00" and turns to
  // "Ready" one second later.
  if (now - completedDate > kLock) return "Ready";
  const std::int64_t left = std::max<std::int64_t>(0, completedDate + kLock - now);
  // Hours without a leading zero, as the clock shows them from an hour on;
  // always with the hours, so the wait reads the same way to its end.
  char text[48];
  // 48125 s left splits into 13 hours, 802 % 60 = 22 minutes and 5 seconds. The casts match %lld
  // on platforms where the 64-bit type is a plain long.
  std::snprintf(text, sizeof text, "Next in %lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
  return text;
}

// Hours appear only when needed: 3599 gives "59:59" and 3600 gives "1:00:00". Negative input reads
// "0:00".
std::string FormatDuration(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[40];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  }
  return text;
}

std::string FormatShortDate(std::int64_t unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  // A fixed table keeps the month names the same whatever the device's locale; tm_mon counts from
  // 0.
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::string(kMonths[utc.tm_mon % 12]) + " " + std::to_string(utc.tm_mday);
}

// Time is given for a win only, and extra time only when some was earned. A loss might read "7 of
// 12 words, 1 hint, +30 s, streak 0" after the number. The streak is the one stored with the
// result, not the streak at the time of sharing.
std::string ShareText(const DailyResult& result) {
  std::string text = "Lexigrove daily #" + std::to_string(result.number) + " \u2014 " +
                     std::to_string(result.wordsFound) + " of " + std::to_string(result.wordCount) + " words";
  if (result.won) text += " in " + FormatDuration(result.seconds) + (result.moreTime ? " (more time)" : "");
  if (result.hints == 0) {
    text += ", no hints";
  } else {
    text += ", " + std::to_string(result.hints) + (result.hints == 1 ? " hint" : " hints");
  }
  if (result.extraSeconds > 0) text += ", +" + std::to_string(result.extraSeconds) + " s";
  text += ", streak " + std::to_string(result.streak);
  return text;
}

}  // namespace Lexigrove::Stats
