// The desktop services client against a real HTTP server on the loopback
// address: remote values fetched, cached for six hours, throttled, refused
// or failed; the local values file; the dependency check; analytics events
// and the push permission request.
#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/DesktopServices.h"
#include "platform/EventQueue.h"
#include "support/PlatformTestSupport.h"

namespace {

using Lexigrove::Platform::ConfigInfo;
using Lexigrove::Platform::DependencyStatus;
using Lexigrove::Platform::DesktopServices;
using Lexigrove::Platform::DesktopServicesOptions;
using Lexigrove::Platform::EventQueue;
using Lexigrove::Platform::EventQueueOptions;
using Lexigrove::Platform::FetchFailureReason;
using Lexigrove::Platform::LastFetchStatus;
using Lexigrove::Testing::AwaitCompletion;
using Lexigrove::Testing::FileExists;
using Lexigrove::Testing::LocalServer;
using Lexigrove::Testing::MainThreadPump;
using Lexigrove::Testing::ReadFile;
using Lexigrove::Testing::TempDir;
using Lexigrove::Testing::WriteFile;

// In seconds, the unit of Now() and of the fetch times in the cache file, so the tests can add and
// subtract them directly.
constexpr std::int64_t SIX_HOURS = 6 * 60 * 60;

// Three of the four differ from 0, the answer for an unknown key, so a default that was lost shows
// up as 0 in ExpectDefaults. For critical_update the two look the same.
const std::vector<std::pair<std::string, std::int64_t>> DEFAULTS = {{"critical_update", 0},
                                                                    {"rate_the_app", 1},
                                                                    {"daily_challenge_time", 90},
                                                                    {"daily_challenge_wordcount", 12}};

// Cut to whole seconds. Tests read it before and after a call and expect the client's time to lie
// between the two readings, ends included.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Gives the fixed-length date form of HTTP headers, always in UTC: 0 becomes "Thu, 01 Jan 1970
// 00:00:00 GMT". Its 29 characters fit the buffer with room to spare.
std::string HttpDate(std::int64_t seconds) {
  const time_t when = static_cast<time_t>(seconds);
  tm utc{};
  gmtime_r(&when, &utc);
  char text[64];
  strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

// A JSON object of integers larger than any answer the client takes.
std::string OversizedValues() {
  std::string text = "{";
  // The size is checked before each member is added, so the text ends up with at least 81920
  // bytes. It stays valid JSON made of integers, {"key0":1,"key1":1 and so on, which leaves its
  // size as the one ground for refusing it.
  for (int i = 0; text.size() < 80 * 1024; ++i) text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":1";
  return text + "}";
}

// The brackets balance, so this is valid JSON of about 8 KB. That is a tenth of OversizedValues,
// so it tests depth and not size.
std::string DeeplyNested() {
  return "{\"critical_update\":" + std::string(4000, '[') + std::string(4000, ']') + "}";
}

void ExpectDefaults(const DesktopServices& client) {
  for (const auto& [key, value] : DEFAULTS) EXPECT_EQ(client.GetLongValue(key), value) << key;
}

// Each test gets its own fixture, and with it its own server, reply and request count. The test
// thread sets the reply and the server's handler reads it from another thread.
class DesktopServicesTest : public ::testing::Test {
 protected:
  // The tests fill this by position, as in {429, "", headers}, so the order of the fields matters.
  // Left empty, it is a 200 with an empty JSON object.
  struct Reply {
    int status = 200;
    std::string body = "{}";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};
  };

  // Reset on both sides of a test, so that main-thread work left over from one test does not run
  // in another.
  DesktopServicesTest() { Engine::MainThread::Reset(); }
  ~DesktopServicesTest() override { Engine::MainThread::Reset(); }

  // Applies to requests that arrive from now on. A request already being handled has made its own
  // copy of the earlier reply.
  void Answer(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  // Counts over the whole test. Tests that loop over cases take a reading first and compare the
  // difference.
  int hits() const { return hits_.load(); }

  DesktopServicesOptions Options(const TempDir& dir) const {
    DesktopServicesOptions options;
    options.storageDir = dir.path();
    options.remoteConfigUrl = server_.Url("/config");
    return options;
  }
  static std::string CachePath(const TempDir& dir) { return dir.File(DesktopServices::kCacheFileName); }

  // The game's order: defaults, fetch, and activation after a successful fetch.
  static ConfigInfo FetchAndActivate(DesktopServices& client) {
    AwaitCompletion([&](auto done) { client.SetDefaultsAsync(DEFAULTS, done); });
    AwaitCompletion([&](auto done) {
      client.FetchAsync(SIX_HOURS, done);
      // Read before the main thread is pumped again. Every fetch has to show Pending here, even
      // one that the cache, a throttle or a missing address will settle without a request.
      EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Pending);
    });
    // Taken before the activation, so callers see the state that the fetch itself left behind.
    const ConfigInfo info = client.Info();
    // After a failed fetch nothing is activated. A test that wants to see what an activation does
    // then has to call Activate itself.
    if (info.lastFetchStatus == LastFetchStatus::Success) Activate(client);
    return info;
  }
  static void Activate(DesktopServices& client) {
    AwaitCompletion([&](auto done) { client.ActivateAsync([done](bool) { done(); }); });
  }

  // Guards reply_, which the test thread writes while the server's handler may be copying it.
  mutable std::mutex mutex_;
  Reply reply_;
  std::atomic<int> hits_{0};
  // Declared last on purpose: the handler uses the mutex, the reply and the counter, so these must
  // be constructed before the server starts and destroyed after it.
  LocalServer server_{[this](httplib::Server& server) {
    server.Get("/config", [this](const httplib::Request&, httplib::Response& response) {
      Reply reply;
      {
        // The lock covers the copy alone. Held through the delay below, it would block Answer for
        // as long as the reply is slow.
        std::lock_guard lock(mutex_);
        reply = reply_;
      }
      // Counted before the delay, so a test can wait for hits() to reach 1 and know that the
      // request is under way and still unanswered.
      ++hits_;
      std::this_thread::sleep_for(reply.delay);
      response.status = reply.status;
      for (const auto& [name, value] : reply.headers) response.set_header(name, value);
      response.set_content(reply.body, "application/json");
    });
  }};
};

TEST_F(DesktopServicesTest, FetchedValuesActivateAndServeTheNextRunFromTheCacheForSixHours) {
  TempDir dir;
  // Each known key gets a value other than its default, including 0 where the default is 1 or 12,
  // so a fetched zero cannot be mistaken for a missing value. The last number is 2^53 + 1, which a
  // double would round to 9007199254740992.
  Answer({200,
          R"({"critical_update":2,"rate_the_app":0,"daily_challenge_time":-5,"daily_challenge_wordcount":0,)"
          R"("extra":9007199254740993})"});
  std::int64_t firstFetchTime = 0;
  {
    DesktopServices client(Options(dir));
    AwaitCompletion([&](auto done) { client.SetDefaultsAsync(DEFAULTS, done); });
    const std::int64_t before = Now();
    AwaitCompletion([&](auto done) { client.FetchAsync(SIX_HOURS, done); });
    const std::int64_t after = Now();
    const ConfigInfo info = client.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GE(info.fetchTime, before);
    EXPECT_LE(info.fetchTime, after);
    EXPECT_TRUE(client.lastFetchUsedNetwork());
    EXPECT_EQ(hits(), 1);
    // Fetched values wait for the activation.
    ExpectDefaults(client);
    Activate(client);
    EXPECT_EQ(client.GetLongValue("critical_update"), 2);
    EXPECT_EQ(client.GetLongValue("rate_the_app"), 0);
    EXPECT_EQ(client.GetLongValue("daily_challenge_time"), -5);
    EXPECT_EQ(client.GetLongValue("daily_challenge_wordcount"), 0);
    EXPECT_EQ(client.GetLongValue("extra"), 9007199254740993);  // beyond a double's precision
    EXPECT_EQ(client.GetStringValue("daily_challenge_time"), "-5");
    // A key without a fetched value or a default reads as 0, so callers cannot tell it from a
    // stored 0.
    EXPECT_EQ(client.GetLongValue("no_such_key"), 0);
    EXPECT_TRUE(FileExists(CachePath(dir)));
    firstFetchTime = info.fetchTime;
  }

  // The server has changed its mind, but the next run is within six hours.
  Answer({200, R"({"critical_update":1})"});
  // The first client is gone by now. What this one knows can come only from the cache file in the
  // same directory.
  DesktopServices next(Options(dir));
  EXPECT_EQ(next.GetLongValue("critical_update"), 2) << "the last good values are active from the start";
  const ConfigInfo info = FetchAndActivate(next);
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
  // The time of the original fetch is kept. If reuse renewed it, frequent starts could keep the
  // old values alive past six hours.
  EXPECT_EQ(info.fetchTime, firstFetchTime);
  EXPECT_FALSE(next.lastFetchUsedNetwork());
  EXPECT_EQ(hits(), 1) << "a cached fetch makes no request";
  EXPECT_EQ(next.GetLongValue("critical_update"), 2);
}

TEST_F(DesktopServicesTest, TheCacheAgeDecidesBetweenTheCacheAndTheServer) {
  // The ages stay a minute clear of the limit, so a slow run cannot push a case across it. An age
  // of -3600 is a fetch time in the future. It counts as stale, since otherwise the cache would
  // stay in use until the clock caught up and six hours more.
  struct Case {
    const char* name;
    std::int64_t age;
    bool fromCache;
  };
  const Case cases[] = {
      {"a minute short of six hours", SIX_HOURS - 60, true},
      {"a minute past six hours", SIX_HOURS + 60, false},
      {"dated an hour ahead (the clock was set back)", -3600, false},
  };
  Answer({200, R"({"critical_update":1})"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::int64_t fetchTime = Now() - c.age;
    // The layout the client itself reads: the fetch time in seconds beside an object of values.
    WriteFile(CachePath(dir),
              R"({"fetchTime":)" + std::to_string(fetchTime) + R"(,"values":{"critical_update":5}})");
    const int hitsBefore = hits();
    DesktopServices client(Options(dir));
    const ConfigInfo info = FetchAndActivate(client);
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(hits() - hitsBefore, c.fromCache ? 0 : 1);
    // The cache holds 5 and the server answers 1, so the value shows which of the two was used.
    EXPECT_EQ(client.GetLongValue("critical_update"), c.fromCache ? 5 : 1);
    if (c.fromCache) {
      EXPECT_EQ(info.fetchTime, fetchTime);
    } else {
      EXPECT_NEAR(static_cast<double>(info.fetchTime), static_cast<double>(Now()), 5.0);
    }
  }
}

TEST_F(DesktopServicesTest, AThrottledFetchNamesItsEndAndNoRequestGoesOutUntilThen) {
  struct Case {
    // waitSeconds is the distance from the fetch to the expected end of the throttle.
    const char* name;
    std::vector<std::pair<std::string, std::string>> headers;
    std::int64_t waitSeconds;  // from now
  };
  const std::int64_t dateWait = 300;
  const Case cases[] = {
      {"Retry-After in seconds", {{"Retry-After", "120"}}, 120},
      {"Retry-After as an HTTP date", {{"Retry-After", HttpDate(Now() + dateWait)}}, dateWait},
      {"no Retry-After: the client's own pause", {}, 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Answer({429, "", c.headers});
    const int hitsBefore = hits();
    DesktopServicesOptions options = Options(dir);
    // Set explicitly so that the case without a Retry-After header does not depend on the built-in
    // pause.
    options.defaultThrottleSeconds = 3600;
    DesktopServices client(options);
    const std::int64_t before = Now();
    const ConfigInfo info = FetchAndActivate(client);
    const std::int64_t after = Now();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    // An HTTP date has whole seconds, and was written a moment before the fetch.
    EXPECT_GE(info.throttledEndTime, before + c.waitSeconds - 2);
    EXPECT_LE(info.throttledEndTime, after + c.waitSeconds);
    EXPECT_EQ(hits() - hitsBefore, 1);
    ExpectDefaults(client);

    // Neither this run nor the next one asks the server before the end.
    Answer({200, R"({"critical_update":1})"});
    AwaitCompletion([&](auto done) { client.FetchAsync(SIX_HOURS, done); });
    EXPECT_EQ(client.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    // A second client on the same directory learns of the throttle from the cache file, so
    // restarting the game does not get round the wait.
    DesktopServices nextRun(options);
    const ConfigInfo nextInfo = FetchAndActivate(nextRun);
    EXPECT_EQ(nextInfo.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(nextInfo.throttledEndTime, info.throttledEndTime);
    EXPECT_EQ(hits() - hitsBefore, 1);

    // Once the end has passed, the fetch goes out again.
    auto cache = nlohmann::json::parse(ReadFile(CachePath(dir)));
    // Moves the stored end one second into the past instead of waiting for it. The client made
    // next reads the changed file when it starts.
    cache["throttledUntil"] = Now() - 1;
    WriteFile(CachePath(dir), cache.dump());
    DesktopServices later(options);
    EXPECT_EQ(FetchAndActivate(later).lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(hits() - hitsBefore, 2);
    EXPECT_EQ(later.GetLongValue("critical_update"), 1);
  }
}

TEST_F(DesktopServicesTest, AThrottleLastsADayAtMostAndAWaitGoneByHoldsNothingBack) {
  constexpr std::int64_t DAY = 24 * 60 * 60;
  // Past 2147483647, so the date also does not fit a signed 32-bit count of seconds.
  const std::int64_t in2058 = 2'700'000'000;
  // Waits longer than a day are cut to 86400 seconds, whatever form the header has. A wait that is
  // negative or already over gives a plain failure without a throttle.
  struct Case {
    const char* name;
    std::string retryAfter;
    std::int64_t waitSeconds;  // from now; 0: no throttle
  };
  const Case cases[] = {
      {"a number of seconds past a day", "999999999", DAY},
      {"a number too long for any clock", "99999999999999999999999", DAY},
      {"a date decades away", HttpDate(in2058), DAY},
      {"a negative number", "-5", 0},
      {"a date gone by", HttpDate(Now() - 600), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Answer({429, "", {{"Retry-After", c.retryAfter}}});
    const int hitsBefore = hits();
    DesktopServicesOptions options = Options(dir);
    DesktopServices client(options);
    const std::int64_t before = Now();
    const ConfigInfo info = FetchAndActivate(client);
    const std::int64_t after = Now();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    if (c.waitSeconds > 0) {
      EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
      // No slack is needed as in the test above: each of these waits is cut to a day counted from
      // the fetch, not from a date written earlier.
      EXPECT_GE(info.throttledEndTime, before + c.waitSeconds);
      EXPECT_LE(info.throttledEndTime, after + c.waitSeconds);
      // The stored end must be cut as well, because the next run takes its throttle from the file.
      EXPECT_LE(nlohmann::json::parse(ReadFile(CachePath(dir)))["throttledUntil"].get<std::int64_t>(),
                after + DAY);
      // The rest of the loop checks an immediate second fetch, which a throttled case would
      // refuse.
      continue;
    }
    EXPECT_NE(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(info.throttledEndTime, 0);
    // The next fetch goes out at once.
    Answer({200, R"({"critical_update":1})"});
    DesktopServices nextRun(options);
    EXPECT_EQ(FetchAndActivate(nextRun).lastFetchStatus, LastFetchStatus::Success);
    // One request for the 429 and one for the fetch that followed it without a pause.
    EXPECT_EQ(hits() - hitsBefore, 2);
    EXPECT_EQ(nextRun.GetLongValue("critical_update"), 1);
  }

  // A deadline decades away, kept by an older version, holds nothing back either.
  TempDir dir;
  // The file holds a deadline and nothing else. With no fetch time or values to serve, the client
  // has to ask the server.
  WriteFile(CachePath(dir), nlohmann::json{{"throttledUntil", in2058}}.dump());
  Answer({200, R"({"critical_update":1})"});
  DesktopServices client(Options(dir));
  EXPECT_EQ(FetchAndActivate(client).lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(client.GetLongValue("critical_update"), 1);
}

TEST_F(DesktopServicesTest, AFetchWithoutUsableValuesFailsWithItsReasonAndUsesNothingOfTheAnswer) {
  // Started and stopped again just to obtain an address on a port where nothing listens any more,
  // so that connecting to it fails.
  LocalServer closed([](httplib::Server&) {});
  const std::string closedUrl = closed.Url("/config");
  closed.Stop();

  // requests is the number that reach the test server. It is 0 where the client fails without
  // contacting it, and 1 for the time-out, since the handler counts before it sleeps.
  struct Case {
    const char* name;
    Reply reply;
    std::function<void(DesktopServicesOptions&)> adjust;
    FetchFailureReason reason;
    int requests;
  };
  const auto none = [](DesktopServicesOptions&) {};
  // Error stands for a fetch that brought no successful answer, Invalid for a 200 whose body is
  // refused.
  const FetchFailureReason Error = FetchFailureReason::Error, Invalid = FetchFailureReason::Invalid;
  // One bad member spoils the whole answer, even when the others are sound. 18446744073709551615
  // is 2^64 - 1: it fits an unsigned 64-bit integer but not the signed one that values are kept
  // in, where a plain cast would turn it into -1.
  const Case cases[] = {
      {"server error", {500, R"({"critical_update":1})"}, none, Error, 1},
      {"service unavailable", {503, "{}"}, none, Error, 1},
      {"no such page", {404, "{}"}, none, Error, 1},
      {"slower than the client's time-out",
       {200, R"({"critical_update":1})", {}, std::chrono::milliseconds(1500)},
       [](DesktopServicesOptions& o) { o.http.totalTimeoutMs = 200; },
       Error,
       1},
      {"closed port", {}, [&](DesktopServicesOptions& o) { o.remoteConfigUrl = closedUrl; }, Error, 0},
      {"offline first run", {}, [](DesktopServicesOptions& o) { o.offline = true; }, Error, 0},
      {"no address", {}, [](DesktopServicesOptions& o) { o.remoteConfigUrl.clear(); }, Error, 0},
      {"not an http address",
       {},
       [](DesktopServicesOptions& o) { o.remoteConfigUrl = "file:///etc/hostname"; },
       Error,
       0},
      {"an array", {200, "[1,2,3]"}, none, Invalid, 1},
      {"a string", {200, R"("critical_update")"}, none, Invalid, 1},
      {"not JSON", {200, "critical_update=1"}, none, Invalid, 1},
      {"cut off", {200, R"({"critical_update":1)"}, none, Invalid, 1},
      {"a text value", {200, R"({"critical_update":"1"})"}, none, Invalid, 1},
      {"a fraction", {200, R"({"daily_challenge_time":90.5})"}, none, Invalid, 1},
      {"a nested object", {200, R"({"critical_update":{"value":1}})"}, none, Invalid, 1},
      {"a boolean", {200, R"({"critical_update":true})"}, none, Invalid, 1},
      {"null", {200, R"({"critical_update":null})"}, none, Invalid, 1},
      {"beyond 64 bits", {200, R"({"critical_update":18446744073709551615})"}, none, Invalid, 1},
      {"one bad member among good ones",
       {200, R"({"critical_update":1,"rate_the_app":"0"})"},
       none,
       Invalid,
       1},
      {"oversized", {200, OversizedValues()}, none, Invalid, 1},
      {"deeply nested", {200, DeeplyNested()}, none, Invalid, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Answer(c.reply);
    DesktopServicesOptions options = Options(dir);
    c.adjust(options);
    const int hitsBefore = hits();
    DesktopServices client(options);
    const ConfigInfo info = FetchAndActivate(client);
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, c.reason);
    EXPECT_EQ(info.fetchTime, 0);
    EXPECT_EQ(hits() - hitsBefore, c.requests);
    Activate(client);  // even an activation takes nothing of the answer
    ExpectDefaults(client);
    // Unlike a 429, which leaves its deadline in the cache file, these failures write nothing. The
    // next run starts afresh.
    EXPECT_FALSE(FileExists(CachePath(dir)));
  }
}

TEST_F(DesktopServicesTest, ALocalValuesFileReplacesTheFetch) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // absent: no such file
    LastFetchStatus status;
    FetchFailureReason reason;
    std::int64_t criticalUpdate;
  };
  // The reason in the first row is a filler, as reasons are compared for failures alone. A missing
  // file counts as Error, while a file with unusable content counts as Invalid.
  const Case cases[] = {
      {"integers", R"({"critical_update":1,"daily_challenge_time":45})", LastFetchStatus::Success,
       FetchFailureReason::Unknown, 1},
      {"a text value", R"({"critical_update":"1"})", LastFetchStatus::Failure, FetchFailureReason::Invalid,
       0},
      {"oversized", OversizedValues(), LastFetchStatus::Failure, FetchFailureReason::Invalid, 0},
      {"no such file", std::nullopt, LastFetchStatus::Failure, FetchFailureReason::Error, 0},
  };
  // No case expects 7, so values taken from the server would show at once.
  Answer({200, R"({"critical_update":7})"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The values file lives outside the storage directory, so the check for a cache file below
    // looks at what the client wrote.
    TempDir dir, designer;
    DesktopServicesOptions options = Options(dir);
    // The address from Options stays set as well. The file takes precedence, and a bad or missing
    // file does not make the client fall back to the server.
    options.remoteConfigFile = designer.File("values.json");
    if (c.content) WriteFile(options.remoteConfigFile, *c.content);
    DesktopServices client(options);
    const std::int64_t before = Now();
    const ConfigInfo info = FetchAndActivate(client);
    EXPECT_EQ(info.lastFetchStatus, c.status);
    if (c.status == LastFetchStatus::Success) {
      EXPECT_GE(info.fetchTime, before);
      EXPECT_LE(info.fetchTime, Now());
      EXPECT_EQ(client.GetLongValue("daily_challenge_time"), 45);
    } else {
      EXPECT_EQ(info.lastFetchFailureReason, c.reason);
    }
    EXPECT_EQ(client.GetLongValue("critical_update"), c.criticalUpdate);
    EXPECT_EQ(hits(), 0) << "the server is never asked";
    EXPECT_FALSE(FileExists(CachePath(dir))) << "a designer's file is not cached for later runs";
  }
}

TEST_F(DesktopServicesTest, ADamagedCacheIsSetAsideAndReplacedByAFreshFetch) {
  const std::string recent = std::to_string(Now());
  // The damages range from text cut off midway to valid JSON of the wrong shape. Two carry a
  // recent fetch time, so their age alone would not cause a new fetch.
  const std::string damages[] = {
      R"({"fetchTime":)",
      "[]",
      R"({"fetchTime":)" + recent + R"(,"values":{"critical_update":"x"}})",
      R"({"fetchTime":)" + recent + R"(,"values":3})",
      std::string(100, '[') + std::string(100, ']'),
      OversizedValues(),
  };
  Answer({200, R"({"critical_update":1})"});
  for (const std::string& damaged : damages) {
    SCOPED_TRACE(damaged.substr(0, 60));
    TempDir dir;
    WriteFile(CachePath(dir), damaged);
    const int hitsBefore = hits();
    // Must exist before the client, which reads the cache and logs the damage while it is being
    // constructed.
    Engine::LogCapture log;
    DesktopServices client(Options(dir));
    EXPECT_TRUE(log.Contains("could not be read"));
    // The damaged file is kept byte for byte under a new name, so it can still be examined after
    // the fresh fetch has written its replacement.
    EXPECT_EQ(ReadFile(CachePath(dir) + ".damaged"), damaged);
    EXPECT_EQ(client.GetLongValue("critical_update"), 0) << "nothing of the damaged cache is active";
    EXPECT_EQ(FetchAndActivate(client).lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(hits() - hitsBefore, 1);
    EXPECT_EQ(client.GetLongValue("critical_update"), 1);

    DesktopServices nextRun(Options(dir));
    EXPECT_EQ(FetchAndActivate(nextRun).lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(hits() - hitsBefore, 1) << "the new cache serves the next run";
  }
}

TEST_F(DesktopServicesTest, AClientDestroyedDuringAFetchEndsItAndItsCompletionNeverRuns) {
  TempDir dir;
  Answer({200, R"({"critical_update":1})", {}, std::chrono::milliseconds(1500)});
  int completions = 0;
  {
    DesktopServices client(Options(dir));
    client.FetchAsync(SIX_HOURS, [&] { ++completions; });
    // Waits until the server has the request, so that the client is destroyed within the 1500 ms
    // before the answer.
    ASSERT_TRUE(MainThreadPump::RunUntil([&] { return hits() == 1; }));
  }
  // Gives a completion left in the main thread's queue its chance to run. It would then raise the
  // count.
  MainThreadPump::RunOnce();
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(FileExists(CachePath(dir)));
}

TEST_F(DesktopServicesTest, AFetchAskedForDuringAnotherReportsPendingAndSendsNoSecondRequest) {
  TempDir dir;
  Answer({200, R"({"critical_update":1})", {}, std::chrono::milliseconds(300)});
  DesktopServices client(Options(dir));
  std::vector<LastFetchStatus> reported;
  client.FetchAsync(SIX_HOURS, [&] { reported.push_back(client.Info().lastFetchStatus); });
  ASSERT_TRUE(MainThreadPump::RunUntil([&] { return hits() == 1; }));
  // Asked within the 300 ms in which the first request is still unanswered.
  client.FetchAsync(SIX_HOURS, [&] { reported.push_back(client.Info().lastFetchStatus); });
  ASSERT_TRUE(MainThreadPump::RunUntil([&] { return reported.size() == 2; }));
  // The second call completes first, with Pending, and does not wait for the result. The first
  // call's completion then reports Success.
  EXPECT_EQ(reported, (std::vector<LastFetchStatus>{LastFetchStatus::Pending, LastFetchStatus::Success}));
  EXPECT_EQ(hits(), 1);
}

TEST_F(DesktopServicesTest, TheDependencyCheckPassesOnlyWithWritableStorage) {
  TempDir dir;
  // A regular file in the place of a parent directory, so that no storage directory can be made
  // below it.
  WriteFile(dir.File("a-file"), "x");
  struct Case {
    const char* name;
    std::string storageDir;
    DependencyStatus status;
  };
  const Case cases[] = {
      {"existing directory", dir.path(), DependencyStatus::Available},
      {"directory still to be made", dir.File("new/storage"), DependencyStatus::Available},
      {"no directory given", "", DependencyStatus::UnavailablePermission},
      {"below a regular file", dir.File("a-file/storage"), DependencyStatus::UnavailablePermission},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesktopServicesOptions options;
    options.storageDir = c.storageDir;
    DesktopServices client(options);
    // Starts with a status that no case expects, so a check that reports nothing cannot pass by
    // accident.
    DependencyStatus status = DependencyStatus::UnavailableOther;
    AwaitCompletion([&](auto done) {
      client.CheckAndFixDependenciesAsync([&status, done](DependencyStatus reported) {
        status = reported;
        done();
      });
    });
    EXPECT_EQ(status, c.status);
  }
}

TEST_F(DesktopServicesTest, AnalyticsEventsAreQueuedAndLoggedOnlyWhileCollectionIsOn) {
  TempDir dir;
  EventQueueOptions queueOptions;
  queueOptions.path = dir.File("events.jsonl");
  EventQueue queue(queueOptions);
  DesktopServicesOptions options = Options(dir);
  // The client gets a plain pointer. The queue is declared first and so outlives it.
  options.events = &queue;
  DesktopServices client(options);
  const std::vector<Lexigrove::Platform::EventParameter> parameters = {
      {"virtual_currency_name", std::string("highlighter")}, {"value", std::int64_t{1}}, {"ratio", 0.5}};

  Engine::LogCapture log;
  client.LogEvent("earn_virtual_currency", parameters);
  EXPECT_EQ(queue.size(), 0u) << "collection starts switched off";
  EXPECT_TRUE(log.Lines().empty());

  client.SetAnalyticsCollectionEnabled(true);
  const std::int64_t before = Now();
  client.LogEvent("earn_virtual_currency", parameters);
  client.LogEvent("tutorial_begin", {});
  // Exactly two: the event logged while collection was off has been dropped, not kept back until
  // it was switched on.
  ASSERT_EQ(queue.size(), 2u);
  // Parsed in order, so that the dump below also checks that the parameters keep the order they
  // were given in and their types, 1 as an integer and 0.5 as a fraction.
  const auto first = nlohmann::ordered_json::parse(queue.Lines()[0]);
  EXPECT_EQ(first["name"], "earn_virtual_currency");
  EXPECT_EQ(first["source"], "analytics");
  EXPECT_GE(first["time"].get<std::int64_t>(), before);
  EXPECT_LE(first["time"].get<std::int64_t>(), Now());
  EXPECT_EQ(first["parameters"].dump(), R"({"virtual_currency_name":"highlighter","value":1,"ratio":0.5})");
  // An event without parameters still carries an empty object, so readers of the queue find the
  // member in each line.
  EXPECT_EQ(nlohmann::json::parse(queue.Lines()[1])["parameters"], nlohmann::json::object());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                           R"(analytics: earn_virtual_currency {"virtual_currency_name":"highlighter")"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "analytics: tutorial_begin"));
}

TEST_F(DesktopServicesTest, ThePushPermissionRequestEndsAtOnceAndNoTokenArrives) {
  TempDir dir;
  DesktopServices client(Options(dir));
  int tokens = 0;
  client.SetTokenReceivedHandler([&](const std::string&) { ++tokens; });
  AwaitCompletion([&](auto done) { client.RequestPermissionAsync(done); });
  // One more turn of the main thread, in case a token was to be delivered after the request had
  // completed.
  MainThreadPump::RunOnce();
  EXPECT_EQ(tokens, 0);
}

}  // namespace
