/*
 * Checks text-to-number parsing through the overloads of Engine::ParseNumber for floating point,
 * one byte and 64 bits. A parse must use up the whole text and fit the target type; otherwise it
 * returns false and leaves the output as it was. The tests therefore put a known value in the
 * output first and look at it again after a failure.
 */
#include "engine/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <string>

namespace {

TEST(Numbers, FloatingPointAcceptsWholeNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"2.5", true, 2.5},  {"-0.25", true, -0.25}, {".5", true, 0.5}, {"3", true, 3.0},
      {"1e3", true, 1000}, {"", false, 0},         {" 1", false, 0},  {"+1", false, 0},
      {"1.5x", false, 0},  {"1.5 ", false, 0},     {"1,5", false, 0}, {"abc", false, 0},
      {"0x10", false, 0},  {"1e400", false, 0},    {"-", false, 0},   {".", false, 0},
  };
  for (const Case& c : cases) {
    // The value -7 appears in no row, so finding it afterwards shows that a refused text wrote
    // nothing, not even the 1.5 at the start of "1.5x".
    double out = -7;
    EXPECT_EQ(Engine::ParseNumber(std::string(c.text), out), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(out, c.ok ? c.value : -7) << c.text;
  }
}

// A locale whose decimal point is a comma, as a library may make global.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(Numbers, FloatingPointIgnoresTheProcessLocale) {
  // The new locale owns the facet and deletes it, so there is no delete here. The results are kept
  // in variables and checked only after the old locale is back, so gtest never prints under the
  // comma locale.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  double out = 0;
  const bool point = Engine::ParseNumber("0.5", out);
  const double value = out;
  const bool comma = Engine::ParseNumber("0,5", out);
  std::locale::global(before);
  EXPECT_TRUE(point);
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_FALSE(comma);
}

TEST(Numbers, WholeNumbersKeepTheirRange) {
  std::uint8_t small = 9;
  EXPECT_TRUE(Engine::ParseNumber("255", small));
  EXPECT_EQ(small, 255);
  EXPECT_FALSE(Engine::ParseNumber("256", small));
  // A wrapped -1 would also read 255, the value already held, so here the return value tells the
  // cases apart.
  EXPECT_FALSE(Engine::ParseNumber("-1", small));
  EXPECT_EQ(small, 255);
  long long big = 0;
  EXPECT_TRUE(Engine::ParseNumber("-9000000000", big));
  EXPECT_EQ(big, -9000000000LL);
  EXPECT_FALSE(Engine::ParseNumber("12 ", big));
}

}  // namespace
