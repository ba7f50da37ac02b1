#pragma once
// Information and error lines of the engine's log. Lines go to stderr unless a
// sink is installed; tests capture them with LogCapture.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static void Info(const std::string& text);
  static void Error(const std::string& text);
  // Replaces the sink; returns the previous one. An empty sink restores stderr.
  static Sink SetSink(Sink sink);
  // Quiet mode drops information lines from stderr (errors still print).
  static void SetQuiet(bool quiet);
};

// Collects every line written while it lives (and still forwards nothing to stderr).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(LogLevel level, const std::string& fragment) const;
  bool Contains(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace Engine
