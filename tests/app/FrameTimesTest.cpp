// The automatic player's summary of frame times: a median good to 1 % and
// the exact worst, from counts that do not grow with the number of frames.
#include "app/FrameTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Lexigrove::App::FrameTimes;

TEST(FrameTimesTest, MedianWithinOnePercentAndExactWorst) {
  FrameTimes empty;
  EXPECT_EQ(empty.Median(), 0.0);
  EXPECT_EQ(empty.Worst(), 0.0);

  std::mt19937 random(7);
  std::lognormal_distribution<double> frame(1.0, 0.8);  // milliseconds, a long tail
  for (int count : {1, 2, 3, 10, 1001, 100000}) {
    FrameTimes times;
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
      values.push_back(frame(random));
      times.Add(values.back());
    }
    std::sort(values.begin(), values.end());
    const double median = values[values.size() / 2];
    EXPECT_NEAR(times.Median(), median, median * 0.01) << count << " frames";
    EXPECT_EQ(times.Worst(), values.back()) << count << " frames";
    EXPECT_EQ(times.count(), static_cast<std::uint64_t>(count));
  }
}

TEST(FrameTimesTest, ZeroTinyAndHugeTimesStayInRange) {
  FrameTimes times;
  times.Add(0.0);
  times.Add(-1.0);  // a clock that stepped back counts as zero
  times.Add(1e-9);
  EXPECT_LE(times.Median(), 0.0001);
  times.Add(1e12);
  times.Add(1e12);
  times.Add(1e12);
  EXPECT_EQ(times.Worst(), 1e12);
  EXPECT_GT(times.Median(), 1000.0);
}

}  // namespace
