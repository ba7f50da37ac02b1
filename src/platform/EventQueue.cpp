#include "platform/EventQueue.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/JsonText.h"
#include "platform/StorageFile.h"

namespace Lexigrove::Platform {
namespace {

// A queue file is at most this large; anything bigger is damaged.
constexpr std::size_t MAX_QUEUE_FILE_BYTES = 16 * 1024 * 1024;
// Event lines are small; a longer line is not one of ours.
constexpr std::size_t MAX_LINE_BYTES = 16 * 1024;

bool IsEventLine(const std::string& line) {
  if (line.empty() || line.size() > MAX_LINE_BYTES || line.front() != '{') return false;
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
  if (!options_.collectorUrl.empty()) uploader_ = std::thread([this] { UploadLoop(); });
}

EventQueue::~EventQueue() {
  stopping_ = true;
  changed_.notify_all();
  if (uploader_.joinable()) uploader_.join();
}

void EventQueue::Load() {
  const StorageFile::ReadResult read = StorageFile::Read(options_.path, MAX_QUEUE_FILE_BYTES);
  if (read.status == StorageFile::ReadStatus::Missing) return;
  bool damaged = read.status != StorageFile::ReadStatus::Ok;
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
    StorageFile::SetAside(options_.path);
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
  if (!StorageFile::WriteAtomically(options_.path, text))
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
    } else if (!StorageFile::Append(options_.path, jsonLine + "\n")) {
      Engine::Log::Error("events: could not write the queue file " + options_.path);
    }
  }
  changed_.notify_all();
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

void EventQueue::UploadLoop() {
  HttpOptions http = options_.http;
  http.cancel = &stopping_;
  auto delay = options_.retryDelay;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    changed_.wait(lock, [this] { return stopping_ || !entries_.empty(); });
    if (stopping_) break;
    std::string body;
    std::uint64_t lastSeq = 0;
    std::size_t count = 0;
    for (const Entry& entry : entries_) {
      if (count == options_.batchSize) break;
      body += entry.line;
      body += '\n';
      lastSeq = entry.seq;
      ++count;
    }
    lock.unlock();
    const HttpResponse response = HttpPost(options_.collectorUrl, body, "application/x-ndjson", http);
    lock.lock();
    if (response.isSuccess()) {
      // Only what was sent goes; events dropped or added meanwhile are kept apart by number.
      while (!entries_.empty() && entries_.front().seq <= lastSeq) entries_.pop_front();
      sent_ += count;
      RewriteLocked();
      delay = options_.retryDelay;
      changed_.notify_all();
      continue;
    }
    if (stopping_) break;
    // The events stay queued; the next try waits, longer after each failure.
    changed_.wait_for(lock, delay, [this] { return stopping_.load(); });
    delay = std::min(delay * 2, options_.maxRetryDelay);
  }
}

}  // namespace Lexigrove::Platform
