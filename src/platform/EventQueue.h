#pragma once
// A crash-safe queue of analytics and attribution events, kept as one JSON
// object per line in a file of the app's storage. Appending writes the line
// to the file at once, so an event survives the process being killed. When a
// collector address is given, a worker thread (in a web page, the browser's
// fetch) sends the queued events in batches (newline-delimited JSON in one
// POST) and removes them from the queue only after the collector answered
// 2xx; a failed send keeps them and is tried again later. A page whose
// browser is offline sends nothing and keeps its events, as an offline run
// does; they go out as soon as the browser says the network is back. The
// queue is bounded: past its limit the oldest events are dropped, with a log
// line.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/Http.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/PageNetwork.h"
#endif

namespace Lexigrove::Platform {

class EventEnvelope;

struct EventQueueOptions {
  std::string path;          // the queue file
  std::string collectorUrl;  // empty: events are only kept
  std::size_t maxEvents = 5000;
  std::size_t batchSize = 200;
  // Wait after a failed send before the next try; doubles up to the maximum.
  std::chrono::milliseconds retryDelay{5000};
  std::chrono::milliseconds maxRetryDelay{300000};
  // A 2xx answer means the batch was taken, whatever its body: none of it is read.
  HttpOptions http{3000, 8000, 0, nullptr, true};
  // Stamps every event given to AppendEvent; none: events go as they are.
  EventEnvelope* envelope = nullptr;
};

class EventQueue {
 public:
  explicit EventQueue(EventQueueOptions options);
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Queues one event (a JSON object as text, without a line break).
  void Append(const std::string& jsonLine);
  // Queues one event after the envelope (when there is one) has stamped it.
  void AppendEvent(nlohmann::ordered_json event);

  std::size_t size() const;
  std::vector<std::string> Lines() const;
  // Events the collector has accepted in this run.
  std::size_t sentCount() const { return sent_.load(); }
  // Blocks until the queue is empty or the time is up (tests and shutdown).
  bool WaitUntilEmpty(std::chrono::milliseconds timeout) const;
  // At the end of a run: sends what is queued now, without waiting out a
  // retry delay, and returns once the queue is empty (true), a send failed or
  // the time is up. A page never blocks: it only says whether it is empty.
  bool Drain(std::chrono::milliseconds timeout);

 private:
  struct Entry {
    std::uint64_t seq;
    std::string line;
  };
  void Load();
  void RewriteLocked();
  // The next batch to send: the body and the number of its last event.
  std::size_t NextBatchLocked(std::string& body, std::uint64_t& lastSeq) const;
  // The collector took the events up to lastSeq.
  void BatchSentLocked(std::uint64_t lastSeq, std::size_t count);
  void UploadLoop();
  // A web page has no threads: batches go out with the browser's fetch, one
  // at a time, started by an append, an answer or a retry timer.
  void SendNextBatch();
  static void RetryTimerFired(void* queue);
  // The browser's network is back: a waiting retry goes at once.
  void NetworkBack();
  [[maybe_unused]] bool sending_ = false;  // a page only
  [[maybe_unused]] long retryTimer_ = 0;   // a page only
  std::chrono::milliseconds delay_{0};
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
#ifdef __EMSCRIPTEN__
  std::unique_ptr<PageOnlineListener> online_;
#endif

  EventQueueOptions options_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<Entry> entries_;
  std::uint64_t nextSeq_ = 1;
  std::atomic<bool> stopping_{false};
  bool draining_ = false;  // a drain waits: the next send goes at once
  std::atomic<std::size_t> sent_{0};
  std::thread uploader_;
};

}  // namespace Lexigrove::Platform
