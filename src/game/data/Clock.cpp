/*
 * Gives the time from one replaceable source, or from the system clock while that source is empty.
 */
#include "game/data/Clock.h"

#include <chrono>

namespace Lexigrove::Data {
namespace {
Clock::Source& CurrentSource() {
  static Clock::Source source;
  return source;
}
}  // namespace

std::int64_t Clock::UnixNow() {
  if (const auto& source = CurrentSource()) return source();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // floor rounds toward the past: -0.5 s becomes -1, not 0.
  return std::chrono::floor<std::chrono::seconds>(now).count();
}

void Clock::SetForTests(Source source) {
  CurrentSource() = std::move(source);
}

}  // namespace Lexigrove::Data
