#pragma once
// Writes a file atomically on a thread of its own, so that a save never waits
// on the disk in a frame. It always writes the latest text handed to it: a
// text that is still waiting when a newer one arrives is replaced, never
// written after it. Failures are kept for the main thread to report.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Lexigrove::Data {

class SaveWriter {
 public:
  SaveWriter() = default;
  // Writes what is still waiting, then ends the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Hands over the whole new contents of the file at path; returns at once.
  void Write(const std::string& path, std::string text);
  // Waits until every text handed over is on disk or has failed.
  void Finish();
  // The reason of the oldest failed write not yet taken; false when none.
  bool TakeFailure(std::string& reason);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;  // a text is waiting, or the writer stops
  std::condition_variable idle_;  // nothing is waiting or being written
  std::thread thread_;            // started with the first write
  std::string path_;
  std::string text_;
  bool waiting_ = false;
  bool writing_ = false;
  bool stopping_ = false;
  std::string failures_;  // reasons, one a line
};

}  // namespace Lexigrove::Data
