#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace Lexigrove::App {

void FrameTimes::Add(double milliseconds) {
  const double value = std::max(milliseconds, 0.0);
  int bucket = 0;
  if (value > kSmallest)
    bucket = std::min(kBuckets - 1, 1 + static_cast<int>(std::log(value / kSmallest) / std::log(kGrowth)));
  ++buckets_[static_cast<std::size_t>(bucket)];
  ++count_;
  worst_ = std::max(worst_, value);
}

double FrameTimes::Median() const {
  if (count_ == 0) return 0;
  // The value at rank count/2 (from 0), as the sorted list's middle entry.
  const std::uint64_t rank = count_ / 2;
  std::uint64_t seen = 0;
  for (int i = 0; i < kBuckets; ++i) {
    seen += buckets_[static_cast<std::size_t>(i)];
    if (seen > rank) {
      if (i == 0) return std::min(kSmallest, worst_);
      // The middle of the bucket's range, never above the worst seen.
      const double low = kSmallest * std::pow(kGrowth, i - 1);
      return std::min(low * std::sqrt(kGrowth), worst_);
    }
  }
  return worst_;
}

}  // namespace Lexigrove::App
