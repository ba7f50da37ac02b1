/*
 * Sends log lines to an installed sink or, without one, to stderr. The sink is held by the root
 * Context while the quiet flag belongs to the current one, so a sink serves lines from other
 * contexts too. LogCapture installs itself as the sink for its lifetime and puts the former one
 * back.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/Context.h"

namespace Engine {
namespace {
Log::Sink& CurrentSink() {
  return Context::Root().log.sink;
}
bool& Quiet() {
  return Context::Current().log.quiet;
}
void Write(LogLevel level, const std::string& text) {
  // The sink comes before the quiet test, so it receives information lines even in quiet mode.
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  if (level == LogLevel::Info && Quiet()) return;
  std::fprintf(stderr, "%s %s\n", level == LogLevel::Info ? "[info]" : "[error]", text.c_str());
}
}  // namespace

void Log::Info(const std::string& text) {
  Write(LogLevel::Info, text);
}
void Log::Error(const std::string& text) {
  Write(LogLevel::Error, text);
}
Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}
void Log::SetQuiet(bool quiet) {
  Quiet() = quiet;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why a capture cannot be copied. Nested captures
  // must end in reverse order, or a finished one would be put back as the sink.
  previous_ = Log::SetSink([this](LogLevel level, const std::string& text) {
    lines_.push_back({level, text});
  });
}
LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
  for (const auto& line : lines_)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}
bool LogCapture::Contains(const std::string& fragment) const {
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace Engine
