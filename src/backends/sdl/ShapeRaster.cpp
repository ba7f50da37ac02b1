#include "backends/sdl/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Sdl {
namespace {

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::uint32_t Byte(float v) {
  return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A colour's red, green and blue bytes, for Pack.
std::uint32_t Rgb(Color c) {
  return Byte(c.r) << 16 | Byte(c.g) << 8 | Byte(c.b);
}

std::uint32_t Pack(std::uint32_t rgb, float alpha) {
  return Byte(alpha) << 24 | rgb;
}

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Coverage of a pixel by a shape from the signed distance of its centre
// (negative inside), capped by how thin the shape is there.
float Coverage(float distance, float thickness) {
  return std::clamp(0.5f - distance, 0.0f, std::min(1.0f, thickness));
}

// Sizes the image over a bounding box (y up) widened by a pixel for the
// soft edge and clipped to the screen.
bool Begin(RasterImage& image, int screenWidth, int screenHeight, Vec2 low, Vec2 high) {
  if (!Finite(low) || !Finite(high)) return false;
  const float h = static_cast<float>(screenHeight);
  const float left = std::max(0.0f, std::floor(low.x) - 1);
  const float right = std::min(static_cast<float>(screenWidth), std::ceil(high.x) + 1);
  const float top = std::max(0.0f, std::floor(h - high.y) - 1);
  const float bottom = std::min(h, std::ceil(h - low.y) + 1);
  if (!(right > left) || !(bottom > top)) return false;
  image.left = static_cast<int>(left);
  image.top = static_cast<int>(top);
  image.width = static_cast<int>(right - left);
  image.height = static_cast<int>(bottom - top);
  image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  return true;
}

// Calls shade with each pixel's centre (y up) and stores what it returns.
// Rows for which same(y) holds are all alike: the first one is copied.
template <class Shade, class Same>
void Fill(RasterImage& image, int screenHeight, Shade shade, Same same) {
  const std::uint32_t* model = nullptr;
  for (int row = 0; row < image.height; ++row) {
    const float y = static_cast<float>(screenHeight) - (static_cast<float>(image.top + row) + 0.5f);
    std::uint32_t* line = image.pixels.data() + static_cast<std::size_t>(row) * image.width;
    const bool alike = same(y);
    if (alike && model) {
      std::copy(model, model + image.width, line);
      continue;
    }
    for (int column = 0; column < image.width; ++column)
      line[column] = shade(Vec2(static_cast<float>(image.left + column) + 0.5f, y));
    if (alike) model = line;
  }
}

template <class Shade>
void Fill(RasterImage& image, int screenHeight, Shade shade) {
  Fill(image, screenHeight, shade, [](float) { return false; });
}

// Shades, in each row, only the pixels whose centres lie within the band
// |dot(p - origin, axis) - middle| <= halfWidth of both bands (a turned
// rectangle); the rest stay transparent.
struct Band {
  Vec2 axis;
  float middle, halfWidth;
};
// The columns [from, to) of a row (pixel centres at x0 + column, height y)
// whose centres may lie within both bands, as fractions.
void SpanWithin(float x0, float y, Vec2 origin, const Band& first, const Band& second, float& from,
                float& to) {
  for (const Band* band : {&first, &second}) {
    // dot(p - origin, axis) along the row is start + step * column.
    const float start = (x0 - origin.x) * band->axis.x + (y - origin.y) * band->axis.y - band->middle;
    const float step = band->axis.x;
    if (std::abs(step) < 1e-6f) {
      if (std::abs(start) > band->halfWidth) to = from;
      continue;
    }
    float c0 = (-band->halfWidth - start) / step, c1 = (band->halfWidth - start) / step;
    if (c0 > c1) std::swap(c0, c1);
    from = std::max(from, c0);
    to = std::min(to, c1);
  }
}

// With inner bands (narrower than the outer ones by more than a rounding
// error), the pixels whose centres lie well within both take `inside`
// without being shaded.
template <class Shade>
void FillWithin(RasterImage& image, int screenHeight, const Band& first, const Band& second, Vec2 origin,
                Shade shade, const Band* innerFirst = nullptr, const Band* innerSecond = nullptr,
                std::uint32_t inside = 0) {
  for (int row = 0; row < image.height; ++row) {
    const float y = static_cast<float>(screenHeight) - (static_cast<float>(image.top + row) + 0.5f);
    const float x0 = static_cast<float>(image.left) + 0.5f;
    float from = 0.0f, to = static_cast<float>(image.width);
    SpanWithin(x0, y, origin, first, second, from, to);
    const int begin = std::clamp(static_cast<int>(std::floor(from)), 0, image.width);
    const int end = std::clamp(static_cast<int>(std::ceil(to)) + 1, begin, image.width);
    int innerBegin = end, innerEnd = end;
    if (innerFirst && innerSecond) {
      float innerFrom = 0.0f, innerTo = static_cast<float>(image.width);
      SpanWithin(x0, y, origin, *innerFirst, *innerSecond, innerFrom, innerTo);
      if (innerTo > innerFrom) {
        innerBegin = std::clamp(static_cast<int>(std::ceil(innerFrom)), begin, end);
        innerEnd = std::clamp(static_cast<int>(std::floor(innerTo)) + 1, innerBegin, end);
      }
    }
    std::uint32_t* line = image.pixels.data() + static_cast<std::size_t>(row) * image.width;
    for (int column = begin; column < innerBegin; ++column)
      line[column] = shade(Vec2(static_cast<float>(image.left + column) + 0.5f, y));
    std::fill(line + innerBegin, line + innerEnd, inside);
    for (int column = innerEnd; column < end; ++column)
      line[column] = shade(Vec2(static_cast<float>(image.left + column) + 0.5f, y));
  }
}

}  // namespace

bool RasterRoundedRect(RasterImage& image, int screenWidth, int screenHeight, Vec2 center, Vec2 size,
                       float rotation, float radius, Color color) {
  const float hw = std::abs(size.x) * 0.5f, hh = std::abs(size.y) * 0.5f;
  if (!(hw > 0) || !(hh > 0) || !(color.a > 0) || !std::isfinite(rotation)) return false;
  const float half = std::min(hw, hh);
  const float r = std::clamp(radius, 0.0f, half);
  const float angle = rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(angle), s = std::sin(angle);
  const Vec2 extent{std::abs(c) * hw + std::abs(s) * hh, std::abs(s) * hw + std::abs(c) * hh};
  if (!Begin(image, screenWidth, screenHeight, center - extent, center + extent)) return false;
  const Vec2 inner{hw - r, hh - r};
  const std::uint32_t rgb = Rgb(color);
  auto shade = [&](Vec2 p) {
    const Vec2 d = p - center;
    const Vec2 local{std::abs(d.x * c + d.y * s), std::abs(-d.x * s + d.y * c)};
    const Vec2 q = local - inner;
    const float outside = (q.x > 0 || q.y > 0) ? Length(std::max(q.x, 0.0f), std::max(q.y, 0.0f)) : 0.0f;
    const float distance = outside + std::min(std::max(q.x, q.y), 0.0f) - r;
    return Pack(rgb, color.a * Coverage(distance, 2 * half));
  };
  // Unturned, the rows between the corners, half a pixel in from the top
  // and bottom edges, are alike.
  const bool upright = s == 0.0f && c > 0.0f;
  if (!upright) {
    // Turned (a piece of confetti), only the pixels near the rectangle: its
    // box's corners are beyond the soft edge, transparent.
    const float margin = 1.0f;
    // Well inside (a quarter pixel more than the soft edge and the corners'
    // rounding) every pixel is the same: covered as much as the shape is thick.
    const float in = std::max(r, 0.5f) + 0.25f;
    const Band innerFirst{{c, s}, 0.0f, hw - in}, innerSecond{{-s, c}, 0.0f, hh - in};
    const bool hasInside = hw > in && hh > in;
    FillWithin(image, screenHeight, {{c, s}, 0.0f, hw + margin}, {{-s, c}, 0.0f, hh + margin}, center, shade,
               hasInside ? &innerFirst : nullptr, hasInside ? &innerSecond : nullptr,
               Pack(rgb, color.a * std::min(1.0f, 2 * half)));
    return true;
  }
  Fill(image, screenHeight, shade,
       [&](float y) { return upright && std::abs(y - center.y) - inner.y <= std::min(0.0f, r - 0.5f); });
  return true;
}

bool RasterLine(RasterImage& image, int screenWidth, int screenHeight, Vec2 from, Vec2 to, float fromWidth,
                float toWidth, Color fromColor, Color toColor, bool roundCaps) {
  const float ra = std::abs(fromWidth) * 0.5f, rb = std::abs(toWidth) * 0.5f;
  if (!(ra > 0 || rb > 0) || !(fromColor.a > 0 || toColor.a > 0)) return false;
  const Vec2 delta = to - from;
  const float length = Length(delta.x, delta.y);
  const float reach = std::max(ra, rb);
  const Vec2 low = glm::min(from, to) - Vec2(reach), high = glm::max(from, to) + Vec2(reach);

  if (roundCaps) {
    if (length + std::min(ra, rb) <= std::max(ra, rb) + 1e-4f) {
      const bool start = ra >= rb;
      return RasterRoundedRect(image, screenWidth, screenHeight, start ? from : to, Vec2(2 * reach), 0, reach,
                               start ? fromColor : toColor);
    }
    if (!Begin(image, screenWidth, screenHeight, low, high)) return false;
    const Vec2 d = delta / length, n{-d.y, d.x};
    // The hull of two discs: distance to the nearer disc or to the tangent.
    const float b = (ra - rb) / length;
    const float a = std::sqrt(std::max(0.0f, 1.0f - b * b));
    const bool oneColour = fromColor == toColor;
    const std::uint32_t rgb = Rgb(fromColor);
    // The hull lies within reach of the segment: a slanted line's box is
    // mostly empty.
    const Band along{d, length * 0.5f, length * 0.5f + reach + 1.0f}, across{n, 0.0f, reach + 1.0f};
    FillWithin(image, screenHeight, along, across, from, [&](Vec2 p) {
      const Vec2 w = p - from;
      const float u = glm::dot(w, d), v = std::abs(glm::dot(w, n));
      const float k = -b * v + a * u;
      float distance;
      if (k < 0)
        distance = Length(v, u) - ra;
      else if (k > a * length)
        distance = Length(v, u - length) - rb;
      else
        distance = v * a + u * b - ra;
      const float t = std::clamp(u / length, 0.0f, 1.0f);
      const float coverage = Coverage(distance, 2 * (ra + (rb - ra) * t));
      if (oneColour) return coverage > 0 ? Pack(rgb, fromColor.a * coverage) : 0u;
      const Color mixed = Mix(fromColor, toColor, t);
      return Pack(Rgb(mixed), mixed.a * coverage);
    });
    return true;
  }

  if (!(length > 1e-4f)) return false;
  if (!Begin(image, screenWidth, screenHeight, low, high)) return false;
  const Vec2 d = delta / length, n{-d.y, d.x};
  const Vec2 corners[4] = {from - n * ra, to - n * rb, to + n * rb, from + n * ra};  // counter-clockwise
  Vec2 normals[4];
  int edges = 0;
  Vec2 starts[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 e = corners[(i + 1) % 4] - corners[i];
    const float l = Length(e.x, e.y);
    if (!(l > 1e-6f)) continue;
    normals[edges] = Vec2(e.y, -e.x) / l;
    starts[edges] = corners[i];
    ++edges;
  }
  const Band along{d, length * 0.5f, length * 0.5f + 1.0f}, across{n, 0.0f, reach + 1.0f};
  FillWithin(image, screenHeight, along, across, from, [&](Vec2 p) {
    float distance = -1e30f;
    for (int i = 0; i < edges; ++i) distance = std::max(distance, glm::dot(p - starts[i], normals[i]));
    const float t = std::clamp(glm::dot(p - from, d) / length, 0.0f, 1.0f);
    const float thickness = std::min(2 * (ra + (rb - ra) * t), length);
    const Color mixed = Mix(fromColor, toColor, t);
    return Pack(Rgb(mixed), mixed.a * Coverage(distance, thickness));
  });
  return true;
}

}  // namespace Engine::Sdl
