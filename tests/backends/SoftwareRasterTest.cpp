// Pictures worked out on the CPU for the software renderer: a picture turned
// and scaled with filtering, and anti-aliased lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "backends/sdl/ShapeRaster.h"
#include "backends/sdl/TurnedPicture.h"

using namespace Engine;
using namespace Engine::Sdl;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// A 4 x 4 picture with a different colour in each quarter.
std::vector<std::uint32_t> Quarters() {
  std::vector<std::uint32_t> pixels(16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      pixels[y * 4 + x] = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
  return pixels;
}

std::vector<std::uint32_t> Sample(const std::vector<std::uint32_t>& pixels, int width, int height,
                                  const PicturePlacement& placement, int columns, int rows,
                                  std::uint32_t mod = 0xFFFFFFFF) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(columns * rows), 0xDEADBEEF);
  SampleTurned({pixels.data(), width, height, width}, placement, mod, 0, 0, columns, rows, out.data(),
               columns);
  return out;
}

}  // namespace

TEST(TurnedPicture, WholeTurnsPutEveryPixelWhereItBelongs) {
  const std::vector<std::uint32_t> source = Quarters();
  struct Case {
    float angle;
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
  };
  // Clockwise on screen: a quarter turn takes the top-left quarter to the top right.
  for (const Case& c : {Case{0, kRed, kGreen, kBlue, kWhite}, Case{90, kBlue, kRed, kWhite, kGreen},
                        Case{180, kWhite, kBlue, kGreen, kRed}, Case{270, kGreen, kWhite, kRed, kBlue}}) {
    // Placed one to one on a 6 x 6 screen, a pixel in from the corner.
    const auto out = Sample(source, 4, 4, {1, 1, 4, 4, c.angle, 2, 2}, 6, 6);
    EXPECT_EQ(out[1 * 6 + 1], c.topLeft) << c.angle;
    EXPECT_EQ(out[1 * 6 + 4], c.topRight) << c.angle;
    EXPECT_EQ(out[4 * 6 + 1], c.bottomLeft) << c.angle;
    EXPECT_EQ(out[4 * 6 + 4], c.bottomRight) << c.angle;
    // Every pixel of the picture came from it; those well outside are transparent.
    EXPECT_EQ(out[0] >> 24, 0u) << c.angle;
    EXPECT_EQ(out[35] >> 24, 0u) << c.angle;
    for (int y = 1; y < 5; ++y)
      for (int x = 1; x < 5; ++x) EXPECT_EQ(out[y * 6 + x] >> 24, 0xFFu) << c.angle << " " << x << "," << y;
  }
}

TEST(TurnedPicture, EdgesTakeNoColourFromTransparentPixelsAndModulationScalesTheChannels) {
  // Opaque red beside transparent black, stretched to eight times its width.
  const std::vector<std::uint32_t> source = {kRed, 0x00000000};
  const auto out = Sample(source, 2, 1, {0, 0, 16, 1, 0, 0, 0}, 16, 1);
  bool softEdge = false;
  for (std::uint32_t pixel : out) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0) continue;
    softEdge |= alpha < 255;
    EXPECT_EQ(pixel & 0xFFFFFF, 0xFF0000u) << std::hex << pixel;  // no darkening toward the edge
  }
  EXPECT_TRUE(softEdge) << "the edge fades out";
  EXPECT_EQ(out[15] >> 24, 0u);

  // Half alpha, and green taken out of white.
  const auto modulated =
      Sample(std::vector<std::uint32_t>(16, kWhite), 4, 4, {0, 0, 4, 4, 0, 2, 2}, 4, 4, 0xFF00FF80);
  for (std::uint32_t pixel : modulated) EXPECT_EQ(pixel, 0x80FF00FFu) << std::hex << pixel;
}

TEST(TurnedPicture, BoundsCoverTheTurnedRectangleWithinTheScreen) {
  int left = 0, top = 0, right = 0, bottom = 0;
  // A 10 x 2 bar turned a quarter about its centre stands 2 wide and 10 tall.
  ASSERT_TRUE(TurnedBounds({10, 20, 10, 2, 90, 5, 1}, 100, 100, left, top, right, bottom));
  EXPECT_EQ(left, 14);
  EXPECT_EQ(right, 16);
  EXPECT_EQ(top, 16);
  EXPECT_EQ(bottom, 26);
  // Clipped to the screen, and nothing when off it or empty.
  ASSERT_TRUE(TurnedBounds({-5, -5, 10, 10, 0, 5, 5}, 100, 100, left, top, right, bottom));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  EXPECT_FALSE(TurnedBounds({200, 0, 10, 10, 45, 5, 5}, 100, 100, left, top, right, bottom));
  EXPECT_FALSE(TurnedBounds({0, 0, 0, 10, 0, 0, 0}, 100, 100, left, top, right, bottom));
}

TEST(ShapeRaster, ASlantedLineIsWholeWithinItsWidthAndEmptyBeyondItsSoftEdge) {
  // Round and plain ends, slanted at several angles on a 200 x 200 screen.
  for (const bool round : {true, false})
    for (const float degrees : {0.0f, 20.0f, 45.0f, 90.0f, 135.0f}) {
      const float radians = degrees * 3.14159265f / 180.0f;
      const Vec2 from{100 - 60 * std::cos(radians), 100 - 60 * std::sin(radians)};
      const Vec2 to{100 + 60 * std::cos(radians), 100 + 60 * std::sin(radians)};
      const float radius = 9;
      RasterImage image;
      ASSERT_TRUE(
          RasterLine(image, 200, 200, from, to, 2 * radius, 2 * radius, {0, 0, 1, 1}, {0, 0, 1, 1}, round));
      const Vec2 d = (to - from) / 120.0f;
      for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column) {
          const Vec2 p{image.left + column + 0.5f, 200 - (image.top + row + 0.5f)};
          const float u = glm::dot(p - from, d), v = std::abs(glm::dot(p - from, Vec2(-d.y, d.x)));
          // Distance to the segment (round ends) or to the bar (plain ends).
          const float along = std::max({-u, u - 120.0f, 0.0f});
          const float distance =
              round ? std::sqrt(along * along + v * v) - radius : std::max(along, v - radius);
          const std::uint32_t alpha =
              image.pixels[static_cast<std::size_t>(row) * image.width + column] >> 24;
          if (distance < -1.0f) {
            ASSERT_EQ(alpha, 255u) << degrees << " " << round << " at " << p.x << "," << p.y;
          }
          if (distance > 1.0f) {
            ASSERT_EQ(alpha, 0u) << degrees << " " << round << " at " << p.x << "," << p.y;
          }
        }
    }
}
