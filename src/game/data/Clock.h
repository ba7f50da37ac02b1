#pragma once
// The device clock as the save rules read it: whole seconds since
// 1970-01-01 00:00:00 UTC, rounded down. Tests may put their own clock in.
#include <cstdint>
#include <functional>

namespace Lexigrove::Data {

class Clock {
 public:
  using Source = std::function<std::int64_t()>;
  static std::int64_t UnixNow();
  // Replaces the clock; an empty function restores the system clock.
  static void SetForTests(Source source);
};

}  // namespace Lexigrove::Data
