#pragma once
// A streaming summary of frame times for the automatic player's closing line:
// counts in buckets that grow by 1 % each, so its memory stays the same over
// any number of frames; the median is good to 1 %, the worst is exact.
#include <array>
#include <cstdint>

namespace Lexigrove::App {

class FrameTimes {
 public:
  void Add(double milliseconds);
  std::uint64_t count() const { return count_; }
  // The middle value (within 1 %), and the largest; zero when empty.
  double Median() const;
  double Worst() const { return worst_; }

 private:
  // Bucket 0 holds times up to kSmallest; bucket i above it times up to
  // kSmallest * kGrowth^i; the last holds everything longer.
  static constexpr double kSmallest = 0.0001;  // ms
  static constexpr double kGrowth = 1.01;
  static constexpr int kBuckets = 2400;  // up to about 2.3 hours
  std::array<std::uint64_t, kBuckets> buckets_{};
  std::uint64_t count_ = 0;
  double worst_ = 0;
};

}  // namespace Lexigrove::App
