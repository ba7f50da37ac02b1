/*
 * Passes texts from callers to one writing thread through a single slot guarded by mutex_. Write
 * fills the slot, and Run empties it and writes with the lock released, so callers are not held up
 * by the disk.
 */
#include "game/data/SaveWriter.h"

#include "engine/StorageFile.h"

namespace Lexigrove::Data {

SaveWriter::~SaveWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::Write(const std::string& path, std::string text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    text_ = std::move(text);
    waiting_ = true;
    // The new thread blocks on the mutex until this scope ends, so it finds the slot already
    // filled.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void SaveWriter::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool SaveWriter::TakeFailure(std::string& reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failures_.empty()) return false;
  const std::size_t end = failures_.find('\n');
  reason = failures_.substr(0, end);
  failures_.erase(0, end == std::string::npos ? std::string::npos : end + 1);
  return true;
}

void SaveWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return waiting_ || stopping_; });
    if (!waiting_) break;  // stopping, and everything is written
    const std::string path = std::move(path_);
    const std::string text = std::move(text_);
    waiting_ = false;
    writing_ = true;
    lock.unlock();
    std::string error;
    const bool written = Engine::StorageFile::WriteAtomically(path, text, &error);
    lock.lock();
    writing_ = false;
    if (!written) failures_ += error + "\n";
    // If Write refilled the slot during the disk write, the loop handles that text first and
    // Finish keeps waiting.
    if (!waiting_) idle_.notify_all();
  }
}

}  // namespace Lexigrove::Data
