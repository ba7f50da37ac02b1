/*
 * Draws a turned picture by walking the screen's pixels and asking for each which point of the
 * source lies under it, so the result has no holes. TurnedBounds turns the corners forward to find
 * the box worth filling; SampleTurned turns the pixels back through InverseOf, mixes four
 * neighbouring texels with Blend4 and applies the colour modulation. SampleTurned does not clip to
 * the screen itself: it fills exactly the rows and columns it is given, the transparent ones too.
 */
#include "backends/sdl/TurnedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine::Sdl {

namespace {

// The inverse of a placement: source texel coordinates (u, v) of a screen
// point (x, y), where texel (0, 0)'s centre is u = v = 0.
struct Inverse {
  float a, b, c;  // u = a x + b y + c
  float d, e, f;  // v = d x + e y + f
};

Inverse InverseOf(const PicturePlacement& p, int sourceWidth, int sourceHeight) {
  const float radians = p.angle * 3.14159265358979f / 180.0f;
  const float cosine = std::cos(radians), sine = std::sin(radians);
  const float kx = static_cast<float>(sourceWidth) / p.width,
              ky = static_cast<float>(sourceHeight) / p.height;
  const float px = p.x + p.pivotX, py = p.y + p.pivotY;
  // Turning back by the angle about the pivot, then into texels.
  return {cosine * kx, sine * kx,   (-cosine * px - sine * py + p.pivotX) * kx - 0.5f,
          -sine * ky,  cosine * ky, (sine * px - cosine * py + p.pivotY) * ky - 0.5f};
}

// Four texels (top-left, top-right, bottom-left, bottom-right) weighed by
// the fractions (0..256) across and down.
[[gnu::always_inline]] inline std::uint32_t Blend4(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                                                   std::uint32_t p11, std::uint32_t fx, std::uint32_t fy) {
  // Flat areas need no mixing, whatever the fractions are.
  if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
  // The weights add up to 65536: fractions 64 and 128 give 24576, 8192, 24576 and 8192. Shifting
  // by 16 therefore divides by their sum, and the 32768 added before it rounds to nearest.
  const std::uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy,
                      w11 = fx * fy;
  if (((p00 & p10 & p01 & p11) >> 24) == 0xFF) {
    // All opaque: the colours weigh alike.
    const auto mix = [&](int shift) {
      return ((((p00 >> shift) & 0xFF) * w00 + ((p10 >> shift) & 0xFF) * w10 + ((p01 >> shift) & 0xFF) * w01 +
               ((p11 >> shift) & 0xFF) * w11 + 32768) >>
              16);
    };
    return 0xFF000000u | (mix(16) << 16) | (mix(8) << 8) | mix(0);
  }
  // Each texel's colour counts by its alpha.
  const std::uint32_t a00 = (p00 >> 24) * w00 >> 8, a10 = (p10 >> 24) * w10 >> 8,
                      a01 = (p01 >> 24) * w01 >> 8, a11 = (p11 >> 24) * w11 >> 8;
  const std::uint32_t alpha = a00 + a10 + a01 + a11;  // up to 255 << 8
  // Alpha carries eight fractional bits here, so less than 128 rounds to zero. Leaving now also
  // keeps the division below away from zero.
  if (alpha < 128) return 0;
  const float scale = 1.0f / static_cast<float>(alpha);
  const auto mix = [&](int shift) {
    const std::uint32_t sum = ((p00 >> shift) & 0xFF) * a00 + ((p10 >> shift) & 0xFF) * a10 +
                              ((p01 >> shift) & 0xFF) * a01 + ((p11 >> shift) & 0xFF) * a11;
    return std::min<std::uint32_t>(static_cast<std::uint32_t>(static_cast<float>(sum) * scale + 0.5f), 255);
  };
  return (((alpha + 128) >> 8) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

}  // namespace

// The two layouts differ: the pixel has alpha in its top byte, the modulation in its lowest.
// Adding 127 before dividing rounds to nearest, so 200 by 128 gives 25727 / 255 = 100.
std::uint32_t ColourModulation::Modulate(std::uint32_t pixel) const {
  const auto channel = [](std::uint32_t value, std::uint32_t by) { return (value * by + 127) / 255; };
  const std::uint32_t a = channel(pixel >> 24, mod_ & 0xFF), r = channel((pixel >> 16) & 0xFF, mod_ >> 24),
                      g = channel((pixel >> 8) & 0xFF, (mod_ >> 16) & 0xFF),
                      b = channel(pixel & 0xFF, (mod_ >> 8) & 0xFF);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

bool TurnedBounds(const PicturePlacement& p, int screenWidth, int screenHeight, int& left, int& top,
                  int& right, int& bottom) {
  // The negated test also refuses NaN sizes.
  if (!(p.width > 0 && p.height > 0)) return false;
  const float radians = p.angle * 3.14159265358979f / 180.0f;
  const float cosine = std::cos(radians), sine = std::sin(radians);
  const float px = p.x + p.pivotX, py = p.y + p.pivotY;
  float minX = px, maxX = px, minY = py, maxY = py;
  // The first corner replaces the starting values, because the pivot may lie outside the picture
  // and must not widen the box.
  bool first = true;
  for (const float cx : {0.0f, p.width})
    for (const float cy : {0.0f, p.height}) {
      const float rx = cx - p.pivotX, ry = cy - p.pivotY;
      const float x = px + cosine * rx - sine * ry, y = py + sine * rx + cosine * ry;
      minX = first ? x : std::min(minX, x);
      maxX = first ? x : std::max(maxX, x);
      minY = first ? y : std::min(minY, y);
      maxY = first ? y : std::max(maxY, y);
      first = false;
    }
  // Rounded outwards, with right and bottom exclusive: a span from 10.3 to 20.2 becomes columns 10
  // to 20, right being 21.
  left = std::max(0, static_cast<int>(std::floor(minX)));
  top = std::max(0, static_cast<int>(std::floor(minY)));
  right = std::min(screenWidth, static_cast<int>(std::ceil(maxX)));
  bottom = std::min(screenHeight, static_cast<int>(std::ceil(maxY)));
  return left < right && top < bottom;
}

void SampleTurned(const PixelView& source, const PicturePlacement& placement, std::uint32_t colourMod,
                  int left, int top, int columns, int rows, std::uint32_t* out, int outPitch) {
  const int sw = source.width, sh = source.height;
  if (sw <= 0 || sh <= 0 || !(placement.width > 0 && placement.height > 0)) {
    // A picture without area still clears its output, so the caller never reads stale pixels.
    for (int row = 0; row < rows; ++row)
      std::memset(out + row * outPitch, 0, sizeof(std::uint32_t) * columns);
    return;
  }
  const Inverse inv = InverseOf(placement, sw, sh);
  // Outside the source everything is transparent, which fades the picture's border over one texel.
  const auto texel = [&](int x, int y) -> std::uint32_t {
    return x >= 0 && y >= 0 && x < sw && y < sh ? source.pixels[y * source.pitch + x] : 0u;
  };
  for (int row = 0; row < rows; ++row) {
    std::uint32_t* line = out + row * outPitch;
    // Pixels are sampled at their centres, hence the half added here and to x0.
    const float y = static_cast<float>(top + row) + 0.5f;
    const float x0 = static_cast<float>(left) + 0.5f;
    // The columns whose point lies within a texel of the picture:
    // -1 < u < sw and -1 < v < sh, solved along the row.
    float from = 0.0f, to = static_cast<float>(columns);
    const auto clip = [&](float start, float step, float low, float high) {
      // start + step * i in (low, high)
      if (std::abs(step) < 1e-9f) {
        // Along this row the coordinate hardly changes, as u does at a quarter turn, so the row is
        // either wholly inside or wholly outside this limit; dividing by the step would blow up.
        if (!(start > low && start < high)) to = from;
        return;
      }
      float i0 = (low - start) / step, i1 = (high - start) / step;
      // A negative step meets the high limit first.
      if (i0 > i1) std::swap(i0, i1);
      from = std::max(from, i0);
      to = std::min(to, i1);
    };
    clip(inv.a * x0 + inv.b * y + inv.c, inv.a, -1.0f, static_cast<float>(sw));
    clip(inv.d * x0 + inv.e * y + inv.f, inv.d, -1.0f, static_cast<float>(sh));
    // Rounding outwards may take in a column just outside the range, which comes out transparent
    // through texel. The clamps keep begin <= end <= columns, so neither memset gets a negative
    // length.
    const int begin = std::clamp(static_cast<int>(std::floor(from)), 0, columns);
    const int end = std::clamp(static_cast<int>(std::ceil(to)), begin, columns);
    std::memset(line, 0, sizeof(std::uint32_t) * begin);
    std::memset(line + end, 0, sizeof(std::uint32_t) * (columns - end));
    // Along the row in 16.16 fixed point: the texel is the whole part, the
    // filter's weight the next eight bits.
    const float xs = x0 + static_cast<float>(begin);
    constexpr float kOne = 65536.0f;
    // Worked out afresh for each row, so the rounding error of the repeated steps does not build
    // up from row to row.
    auto u = static_cast<std::int32_t>(std::lround((inv.a * xs + inv.b * y + inv.c) * kOne));
    auto v = static_cast<std::int32_t>(std::lround((inv.d * xs + inv.e * y + inv.f) * kOne));
    const auto du = static_cast<std::int32_t>(std::lround(inv.a * kOne));
    const auto dv = static_cast<std::int32_t>(std::lround(inv.d * kOne));
    ColourModulation modulate(colourMod);
    for (int i = begin; i < end; ++i, u += du, v += dv) {
      // With u = -0.25, stored as -16384, the whole part is -1 and the fraction 192, so texel 0
      // weighs 192 of 256 and the transparent one beside it 64.
      const int iu = u >> 16, iv = v >> 16;  // floor, also below zero
      const auto fx = static_cast<std::uint32_t>(u >> 8) & 0xFF,
                 fy = static_cast<std::uint32_t>(v >> 8) & 0xFF;
      std::uint32_t pixel;
      // As unsigned numbers negative indices become huge, so one comparison checks both ends. The
      // limit is one short of the size because the right and lower neighbours are read too; a
      // source one texel wide or high always takes the other branch.
      if (static_cast<unsigned>(iu) < static_cast<unsigned>(sw - 1) &&
          static_cast<unsigned>(iv) < static_cast<unsigned>(sh - 1)) {
        const std::uint32_t* p = source.pixels + iv * source.pitch + iu;
        pixel = Blend4(p[0], p[1], p[source.pitch], p[source.pitch + 1], fx, fy);
      } else {
        pixel = Blend4(texel(iu, iv), texel(iu + 1, iv), texel(iu, iv + 1), texel(iu + 1, iv + 1), fx, fy);
      }
      line[i] = modulate.none() ? pixel : modulate(pixel);
    }
  }
}

}  // namespace Engine::Sdl
