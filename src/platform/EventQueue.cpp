#include "platform/EventQueue.h"

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

#include "engine/Log.h"
#include "engine/StorageFile.h"
#include "platform/EventEnvelope.h"
#include "platform/JsonText.h"

namespace Lexigrove::Platform {
namespace {

// A queue file is at most this large; anything bigger is damaged.
constexpr std::size_t kMaxQueueFileBytes = 16 * 1024 * 1024;
// Event lines are small; a longer line is not one of ours.
constexpr std::size_t kMaxLineBytes = 16 * 1024;

bool IsEventLine(const std::string& line) {
  if (line.empty() || line.size() > kMaxLineBytes || line.front() != '{') return false;
  // Our lines nest a few levels at most; a deeper document is not one of ours.
  if (!JsonNestingWithin(line, 8)) return false;
  const auto parsed = nlohmann::json::parse(line, nullptr, false);
  return !parsed.is_discarded() && parsed.is_object();
}

}  // namespace

EventQueue::EventQueue(EventQueueOptions options) : options_(std::move(options)) {
  if (options_.maxEvents == 0) options_.maxEvents = 1;
  if (options_.batchSize == 0) options_.batchSize = 1;
  Load();
  delay_ = options_.retryDelay;
#ifdef __EMSCRIPTEN__
  if (!options_.collectorUrl.empty())
    online_ = std::make_unique<PageOnlineListener>([this] { NetworkBack(); });
  SendNextBatch();
#else
  if (!options_.collectorUrl.empty()) uploader_ = std::thread([this] { UploadLoop(); });
#endif
}

EventQueue::~EventQueue() {
  stopping_ = true;
  changed_.notify_all();
#ifdef __EMSCRIPTEN__
  if (retryTimer_) emscripten_clear_timeout(retryTimer_);
#else
  if (uploader_.joinable()) uploader_.join();
#endif
}

void EventQueue::AppendEvent(nlohmann::ordered_json event) {
  if (options_.envelope) options_.envelope->Stamp(event);
  Append(event.dump());
}

void EventQueue::Load() {
  const Engine::StorageFile::ReadResult read = Engine::StorageFile::Read(options_.path, kMaxQueueFileBytes);
  if (read.status == Engine::StorageFile::ReadStatus::Missing) return;
  bool damaged = read.status != Engine::StorageFile::ReadStatus::Ok;
  std::size_t start = 0;
  const std::string& text = read.text;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool complete = end != std::string::npos;
    if (!complete) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    if (IsEventLine(line)) {
      entries_.push_back({nextSeq_++, line});
    } else if (complete) {
      // A torn last line is what a crash during an append leaves; anything
      // else unreadable means the file is damaged.
      damaged = true;
    }
  }
  while (entries_.size() > options_.maxEvents) entries_.pop_front();
  if (damaged) {
    Engine::Log::Info("events: the queue file " + options_.path +
                      " was damaged; it is kept aside and its readable events are kept");
    Engine::StorageFile::SetAside(options_.path);
    RewriteLocked();
  } else if (!text.empty() && text.back() != '\n') {
    RewriteLocked();  // drops the torn line, so the next append starts a line of its own
  }
}

void EventQueue::RewriteLocked() {
  std::string text;
  for (const Entry& entry : entries_) {
    text += entry.line;
    text += '\n';
  }
  if (!Engine::StorageFile::WriteAtomically(options_.path, text))
    Engine::Log::Error("events: could not write the queue file " + options_.path);
}

void EventQueue::Append(const std::string& jsonLine) {
  {
    std::lock_guard lock(mutex_);
    entries_.push_back({nextSeq_++, jsonLine});
    if (entries_.size() > options_.maxEvents) {
      // Drop a tenth at once, so that a full queue is not rewritten on every event.
      const std::size_t drop = std::max<std::size_t>(1, options_.maxEvents / 10);
      for (std::size_t i = 0; i < drop && !entries_.empty(); ++i) entries_.pop_front();
      Engine::Log::Info("events: the queue is full; the " + std::to_string(drop) +
                        " oldest events were dropped");
      RewriteLocked();
    } else if (!Engine::StorageFile::AppendLines(options_.path, jsonLine + "\n")) {
      Engine::Log::Error("events: could not write the queue file " + options_.path);
    }
  }
  changed_.notify_all();
#ifdef __EMSCRIPTEN__
  SendNextBatch();
#endif
}

std::size_t EventQueue::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::vector<std::string> EventQueue::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  for (const Entry& entry : entries_) lines.push_back(entry.line);
  return lines;
}

bool EventQueue::WaitUntilEmpty(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return entries_.empty(); });
}

bool EventQueue::Drain(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
#ifdef __EMSCRIPTEN__
  (void)timeout;
#else
  if (!options_.collectorUrl.empty() && !entries_.empty()) {
    draining_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, timeout, [this] { return entries_.empty() || !draining_; });
    draining_ = false;
  }
#endif
  return entries_.empty();
}

std::size_t EventQueue::NextBatchLocked(std::string& body, std::uint64_t& lastSeq) const {
  body.clear();
  std::size_t count = 0;
  for (const Entry& entry : entries_) {
    if (count == options_.batchSize) break;
    body += entry.line;
    body += '\n';
    lastSeq = entry.seq;
    ++count;
  }
  return count;
}

void EventQueue::BatchSentLocked(std::uint64_t lastSeq, std::size_t count) {
  // Only what was sent goes; events dropped or added meanwhile are kept apart by number.
  while (!entries_.empty() && entries_.front().seq <= lastSeq) entries_.pop_front();
  sent_ += count;
  RewriteLocked();
  changed_.notify_all();
}

#ifdef __EMSCRIPTEN__
void EventQueue::SendNextBatch() {
  if (options_.collectorUrl.empty() || stopping_ || sending_ || retryTimer_) return;
  // Offline the events wait in the queue, with no request and no retry timer.
  if (!PageIsOnline()) return;
  std::string body;
  std::uint64_t lastSeq = 0;
  std::size_t count = 0;
  {
    std::lock_guard lock(mutex_);
    count = NextBatchLocked(body, lastSeq);
  }
  if (count == 0) return;
  sending_ = true;
  std::weak_ptr<int> alive = alive_;
  HttpSendAsync("POST", options_.collectorUrl, body, "application/x-ndjson", options_.http,
                [this, alive, lastSeq, count](HttpResponse response) {
                  if (alive.expired()) return;
                  sending_ = false;
                  if (response.isSuccess()) {
                    {
                      std::lock_guard lock(mutex_);
                      BatchSentLocked(lastSeq, count);
                    }
                    delay_ = options_.retryDelay;
                    SendNextBatch();
                    return;
                  }
                  // The events stay queued; the next try waits, longer after each failure.
                  // The destructor clears the timer, so it never fires on a gone queue.
                  retryTimer_ = emscripten_set_timeout(&EventQueue::RetryTimerFired,
                                                       static_cast<double>(delay_.count()), this);
                  delay_ = std::min(delay_ * 2, options_.maxRetryDelay);
                });
}

void EventQueue::RetryTimerFired(void* queue) {
  auto* self = static_cast<EventQueue*>(queue);
  self->retryTimer_ = 0;
  self->SendNextBatch();
}

void EventQueue::NetworkBack() {
  if (retryTimer_) emscripten_clear_timeout(retryTimer_);
  retryTimer_ = 0;
  delay_ = options_.retryDelay;
  SendNextBatch();
}
#else
void EventQueue::SendNextBatch() {}
void EventQueue::RetryTimerFired(void*) {}
void EventQueue::NetworkBack() {}

void EventQueue::UploadLoop() {
  HttpOptions http = options_.http;
  http.cancel = &stopping_;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    changed_.wait(lock, [this] { return stopping_ || !entries_.empty(); });
    if (stopping_) break;
    std::string body;
    std::uint64_t lastSeq = 0;
    const std::size_t count = NextBatchLocked(body, lastSeq);
    lock.unlock();
    const HttpResponse response = HttpPost(options_.collectorUrl, body, "application/x-ndjson", http);
    lock.lock();
    if (response.isSuccess()) {
      BatchSentLocked(lastSeq, count);
      delay_ = options_.retryDelay;
      continue;
    }
    if (stopping_) break;
    // A drain gives up at the first failure.
    draining_ = false;
    changed_.notify_all();
    // The events stay queued; the next try waits, longer after each failure.
    changed_.wait_for(lock, delay_, [this] { return stopping_.load() || draining_; });
    delay_ = std::min(delay_ * 2, options_.maxRetryDelay);
  }
}
#endif

}  // namespace Lexigrove::Platform
