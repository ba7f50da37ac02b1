// The event queue keeps every event across a crash, sends them to a real
// collector on the loopback address in batches of newline-delimited JSON,
// and forgets them only after the collector took them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "platform/EventQueue.h"
#include "support/PlatformTestSupport.h"

namespace {

using Lexigrove::Platform::EventQueue;
using Lexigrove::Platform::EventQueueOptions;
using Lexigrove::Testing::FileExists;
using Lexigrove::Testing::LocalServer;
using Lexigrove::Testing::ReadFile;
using Lexigrove::Testing::TempDir;
using Lexigrove::Testing::WriteFile;

// These tests compare three views of one queue: the lines it holds, its file on disk, and the
// posts a local HTTP server took. The builders below make numbered JSON objects, and the same
// joined text serves as expected file content and as expected post body. Sending runs alongside
// the test, so tests that send poll a request counter or wait for the queue to empty before they
// compare. Each collector is declared before the queue that posts to it, and so outlives that
// queue.
std::string Event(int n) {
  return R"({"name":"event","n":)" + std::to_string(n) + "}";
}

// Both ends are included: Events(1, 3) holds three events and Events(5, 5) holds one.
std::vector<std::string> Events(int first, int last) {
  std::vector<std::string> events;
  for (int n = first; n <= last; ++n) events.push_back(Event(n));
  return events;
}

// The last line gets its newline too, because a line without one counts as torn. An empty list
// gives an empty string.
std::string JsonLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A collector that answers with the status the test sets and keeps what it was sent.
class Collector {
 public:
  struct Post {
    std::string body;
    std::string contentType;
  };

  // May be called while the server thread is answering: the status is atomic and the body is
  // guarded by the mutex. Leaving out the body clears the one set before.
  void AnswerWith(int status, std::string body = "") {
    status_ = status;
    std::lock_guard lock(mutex_);
    answerBody_ = std::move(body);
  }
  int requests() const { return requests_.load(); }
  // Returns a copy made under the lock, so a test can walk the posts while the server thread adds
  // more.
  std::vector<Post> accepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
  }
  // Holds the next answer until Release().
  void Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  // The flag changes under the lock, so a handler cannot miss it between its check and its wait.
  // The notification comes after the inner scope has unlocked, so the woken handler can take the
  // mutex at once.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    released_.notify_all();
  }
  std::string Url() const { return server_.Url("/collect"); }

 private:
  std::atomic<int> status_{200};
  std::atomic<int> requests_{0};
  // Mutable so that the const accepted() can lock it.
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  std::string answerBody_;
  std::vector<Post> accepted_;
  // Declared last, so the fields its handler uses are constructed before the server and destroyed
  // after it.
  LocalServer server_{[this](httplib::Server& server) {
    server.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
      // Counted before the wait below, so a test can see that a request has arrived while its
      // answer is still held back.
      ++requests_;
      std::unique_lock lock(mutex_);
      // The wait gives up the mutex while it blocks, which lets Release() take it. When nothing is
      // held, the predicate is true and the handler goes straight on.
      released_.wait(lock, [this] { return !holding_; });
      response.status = status_.load();
      if (!answerBody_.empty()) response.set_content(answerBody_, "text/plain");
      // Integer division groups the statuses: 200 and 204 both give 2, while 500 gives 5. A
      // refused post therefore shows up in requests() but not in accepted().
      if (response.status / 100 == 2)
        accepted_.push_back({request.body, request.get_header_value("Content-Type")});
    });
  }};
};

// Options for the same directory name the same file, so tests call this again without a URL just
// to get the path. Retries wait 10 to 40 ms, which lets several failures pass quickly.
EventQueueOptions QuickOptions(const TempDir& dir, const std::string& collectorUrl = "") {
  EventQueueOptions options;
  options.path = dir.File("events.jsonl");
  options.collectorUrl = collectorUrl;
  options.retryDelay = std::chrono::milliseconds(10);
  options.maxRetryDelay = std::chrono::milliseconds(40);
  return options;
}

// Checks first and sleeps afterwards, so a condition that already holds costs no delay. After 20
// seconds it returns false instead of hanging, and the caller's assertion reports it. The steady
// clock is not moved by changes to the system time.
bool WaitFor(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// All 25 rounds share one file. Each child numbers its events from the count it finds, so after 7
// kept events (0 to 6) it goes on with Event(7). The file must then read 0, 1, 2 and so on without
// a gap, whichever round wrote the line.
TEST(EventQueueTest, EventsAppendedByAProcessKilledAtAnyMomentAreAllKeptInOrder) {
  TempDir dir;
  EventQueueOptions options = QuickOptions(dir);
  // Keeps the limit out of the way, since dropping the oldest events would look the same as losing
  // them.
  options.maxEvents = 1'000'000;
  // Printed with each failure so that the same delays can be drawn again, though process
  // scheduling still varies.
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(200, 3000);
  std::size_t kept = 0;
  // The loop variable hides the system call of the same name, which is why that call is written
  // with a leading ::.
  for (int kill = 0; kill < 25; ++kill) {
    // The child writes one byte here after its first append, and the parent blocks on reading it.
    // The kill therefore cannot come before an event has been appended.
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Goes on from what the file holds, appending as fast as it can until
      // killed; it says so once its first event is down.
      EventQueue queue(options);
      for (int n = static_cast<int>(queue.size());; ++n) {
        queue.Append(Event(n));
        // Setting the descriptor to -1 after the first byte keeps later turns of the loop from
        // writing again.
        if (started[1] >= 0 && write(started[1], "x", 1) >= 0) {
          close(started[1]);
          started[1] = -1;
        }
      }
    }
    // With the parent's write end closed, the read below returns 0 if the child dies early. Left
    // open, it would keep the parent waiting forever.
    close(started[1]);
    char byte = 0;
    ASSERT_EQ(read(started[0], &byte, 1), 1) << "the child never appended";
    close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it cannot still be appending when the parent
    // opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    Engine::LogCapture log;
    // Lives for one round only, so the parent's queue is closed before the next child opens the
    // file.
    EventQueue queue(options);
    const std::vector<std::string> lines = queue.Lines();
    // Every child got at least its first event down before it was killed.
    ASSERT_GT(lines.size(), kept) << "kill " << kill << " (seed " << seed << ") lost events";
    for (std::size_t n = 0; n < lines.size(); ++n)
      ASSERT_EQ(lines[n], Event(static_cast<int>(n))) << "kill " << kill << " (seed " << seed << ")";
    EXPECT_FALSE(log.Contains("damaged")) << "a torn last line is not damage";
    EXPECT_FALSE(FileExists(options.path + ".damaged"));
    kept = lines.size();
  }
}

TEST(EventQueueTest, EventsStayQueuedWhileTheCollectorFailsAndGoOnceItAccepts) {
  TempDir dir;
  Collector collector;
  collector.AnswerWith(500);
  EventQueue queue(QuickOptions(dir, collector.Url()));
  for (const std::string& event : Events(1, 3)) queue.Append(event);

  // Three requests mean the first attempt and at least two retries, all answered with 500.
  ASSERT_TRUE(WaitFor([&] { return collector.requests() >= 3; })) << "the failed send is tried again";
  EXPECT_EQ(queue.Lines(), Events(1, 3));
  EXPECT_EQ(ReadFile(QuickOptions(dir).path), JsonLines(Events(1, 3)));
  EXPECT_EQ(queue.sentCount(), 0u);

  collector.AnswerWith(204);
  ASSERT_TRUE(queue.WaitUntilEmpty(std::chrono::seconds(20)));
  // Early attempts may have carried fewer than three events, since sending runs alongside the
  // appends. None of those was accepted, and by now all three events are waiting, so one post
  // takes them together.
  ASSERT_EQ(collector.accepted().size(), 1u);
  EXPECT_EQ(collector.accepted()[0].body, JsonLines(Events(1, 3)));
  EXPECT_EQ(collector.accepted()[0].contentType, "application/x-ndjson");
  EXPECT_EQ(queue.sentCount(), 3u);
  EXPECT_EQ(ReadFile(QuickOptions(dir).path), "");
}

// The bodies are empty, 10 bytes and 204,800 bytes long. The pause of 100 ms is longer than the 40
// ms limit on the retry delay, so a batch wrongly taken as failed would raise the request count
// above 1.
TEST(EventQueueTest, ABatchAnsweredWith2xxIsSentOnceWhateverTheAnswersBody) {
  for (const std::size_t bodyBytes : {std::size_t{0}, std::size_t{10}, std::size_t{200 * 1024}}) {
    SCOPED_TRACE(std::to_string(bodyBytes) + " bytes of answer");
    TempDir dir;
    Collector collector;
    collector.AnswerWith(200, std::string(bodyBytes, 'x'));
    EventQueue queue(QuickOptions(dir, collector.Url()));
    queue.Append(Event(1));
    ASSERT_TRUE(queue.WaitUntilEmpty(std::chrono::seconds(5)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time for a send again, were one made
    EXPECT_EQ(collector.requests(), 1);
    EXPECT_EQ(queue.sentCount(), 1u);
    EXPECT_EQ(ReadFile(QuickOptions(dir).path), "");
  }
}

TEST(EventQueueTest, AQueueLeftByAnOfflineRunGoesInBatchesOfOnePostEach) {
  TempDir dir;
  {
    // Has no collector URL, so its events stay in the file. The scope closes it before the second
    // queue opens the same path.
    EventQueue offline(QuickOptions(dir));
    for (const std::string& event : Events(1, 5)) offline.Append(event);
  }
  Collector collector;
  EventQueueOptions options = QuickOptions(dir, collector.Url());
  // Five events in batches of two make posts of 2, 2 and 1.
  options.batchSize = 2;
  EventQueue queue(options);
  ASSERT_TRUE(queue.WaitUntilEmpty(std::chrono::seconds(20)));
  const auto posts = collector.accepted();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].body, JsonLines(Events(1, 2)));
  EXPECT_EQ(posts[1].body, JsonLines(Events(3, 4)));
  EXPECT_EQ(posts[2].body, JsonLines(Events(5, 5)));
  for (const auto& post : posts) {
    std::size_t start = 0;
    // Each turn takes the text up to the next newline. After the last newline start equals the
    // body's size, find returns npos, and the loop ends.
    for (std::size_t end; (end = post.body.find('\n', start)) != std::string::npos; start = end + 1)
      EXPECT_TRUE(nlohmann::json::parse(post.body.substr(start, end - start)).is_object());
  }
}

TEST(EventQueueTest, AnEventAppendedWhileABatchIsOnItsWayIsKeptForTheNextOne) {
  TempDir dir;
  Collector collector;
  // Held before the queue exists, so the first post cannot be answered early. Once the request
  // count is 1, that batch has left with event 1 alone, and event 2 is certain to arrive while the
  // answer is pending. Clearing the whole queue on success would lose event 2.
  collector.Hold();
  EventQueue queue(QuickOptions(dir, collector.Url()));
  queue.Append(Event(1));
  ASSERT_TRUE(WaitFor([&] { return collector.requests() == 1; }));
  queue.Append(Event(2));
  collector.Release();
  ASSERT_TRUE(queue.WaitUntilEmpty(std::chrono::seconds(20)));
  const auto posts = collector.accepted();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].body, JsonLines({Event(1)}));
  EXPECT_EQ(posts[1].body, JsonLines({Event(2)}));
}

TEST(EventQueueTest, ATornLastLineIsDroppedWithoutSettingTheFileAside) {
  TempDir dir;
  const EventQueueOptions options = QuickOptions(dir);
  // The fragment has no newline after it, which marks it as an unfinished write.
  WriteFile(options.path, JsonLines(Events(1, 2)) + R"({"name":"eve)");
  Engine::LogCapture log;
  EventQueue queue(options);
  EXPECT_EQ(queue.Lines(), Events(1, 2));
  EXPECT_FALSE(FileExists(options.path + ".damaged"));
  EXPECT_FALSE(log.Contains("damaged"));
  queue.Append(Event(3));
  EXPECT_EQ(ReadFile(options.path), JsonLines(Events(1, 3))) << "the next event starts a line of its own";
}

TEST(EventQueueTest, AnEventAfterAWriteTornDuringTheRunStartsALineOfItsOwnAndIsKept) {
  TempDir dir;
  const EventQueueOptions options = QuickOptions(dir);
  {
    EventQueue queue(options);
    queue.Append(Event(1));
    // What a full disk leaves of the next event's line.
    WriteFile(options.path, ReadFile(options.path) + R"({"time":17,"na)");
    // The queue has been open all along, so the fragment is in the file but not among its lines.
    // The file must end up with the fragment gone, not merely closed off by a newline.
    queue.Append(Event(2));
    EXPECT_EQ(ReadFile(options.path), JsonLines(Events(1, 2)));
  }
  Engine::LogCapture log;
  EventQueue next(options);
  EXPECT_EQ(next.Lines(), Events(1, 2));
  EXPECT_FALSE(FileExists(options.path + ".damaged"));
}

TEST(EventQueueTest, ADamagedFileIsSetAsideAndItsGoodLinesAreKept) {
  // Each bad text stands between two good lines and ends in a newline, so it cannot pass for a
  // torn last line. The last two are well-formed JSON objects, refused for their nesting of 20
  // arrays and their 20,000 characters.
  const std::string damages[] = {
      "not an event",
      "[1,2,3]",
      R"({"name":"cut)",
      "{\"deep\":" + std::string(20, '[') + std::string(20, ']') + "}",
      "{\"long\":\"" + std::string(20000, 'x') + "\"}",
  };
  for (const std::string& bad : damages) {
    SCOPED_TRACE(bad.substr(0, 40));
    TempDir dir;
    const EventQueueOptions options = QuickOptions(dir);
    const std::string text = JsonLines({Event(1), bad, Event(2)});
    WriteFile(options.path, text);
    Engine::LogCapture log;
    EventQueue queue(options);
    EXPECT_EQ(queue.Lines(), Events(1, 2));
    // The file set aside is the whole original, good lines included, while the live file is
    // rewritten with the good lines alone.
    EXPECT_EQ(ReadFile(options.path + ".damaged"), text);
    EXPECT_EQ(ReadFile(options.path), JsonLines(Events(1, 2)));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "damaged"));
  }
}

TEST(EventQueueTest, AFullQueueDropsItsOldestEventsWithALogLine) {
  TempDir dir;
  EventQueueOptions options = QuickOptions(dir);
  // With a limit of 20, a tenth is 2 events. The 21st append drops events 1 and 2 and leaves 19,
  // so the next append fits without another rewrite.
  options.maxEvents = 20;
  EventQueue queue(options);
  Engine::LogCapture log;
  for (const std::string& event : Events(1, 20)) queue.Append(event);
  // Exactly 20 events still fit, so nothing has been dropped or logged yet.
  EXPECT_TRUE(log.Lines().empty());
  queue.Append(Event(21));
  // A tenth goes at once, so that a full queue is not rewritten for every event.
  EXPECT_EQ(queue.Lines(), Events(3, 21));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "the 2 oldest events were dropped"));
  EXPECT_EQ(ReadFile(options.path), JsonLines(Events(3, 21)));
  // A second queue on the same file reads what the next start would find.
  EXPECT_EQ(EventQueue(options).Lines(), Events(3, 21));
}

}  // namespace

namespace {

TEST(EventQueueTest, ADrainAtTheEndOfARunSendsAtOnceAndGivesUpAtTheFirstFailure) {
  TempDir dir;
  Collector collector;
  EventQueueOptions options = QuickOptions(dir, collector.Url());
  // After a failure the queue would wait a minute before trying again.
  options.retryDelay = std::chrono::minutes(1);
  options.maxRetryDelay = std::chrono::minutes(1);
  collector.AnswerWith(500);
  EventQueue queue(options);
  queue.Append(Event(1));
  // Makes sure the first failure has happened, so the queue is in its one-minute delay when the
  // drain begins.
  ASSERT_TRUE(WaitFor([&] { return collector.requests() >= 1; }));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(queue.Drain(std::chrono::seconds(30)))
      << "a failing collector is tried once more, not waited for";
  // Twenty seconds is less than both the 30 allowed to the drain and the one-minute delay, so a
  // drain that waited out either would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  collector.AnswerWith(200);
  queue.Append(Event(2));
  EXPECT_TRUE(queue.Drain(std::chrono::seconds(30))) << "the retry delay is not waited out";
  ASSERT_FALSE(collector.accepted().empty());
  // Event 1 survived both failures and goes ahead of event 2 in the same post.
  EXPECT_EQ(collector.accepted().back().body, JsonLines(Events(1, 2)));
  EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
