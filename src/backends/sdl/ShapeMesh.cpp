/*
 * Turns rectangles, discs and lines into vertices and indices appended to a mesh that may already
 * hold other shapes. A shape is two rings of equal vertex count: an inner one in the fill colour,
 * filled with triangles, and an outer one at zero alpha, joined to it by Rim. A disc is passed on
 * as a rounded rectangle, and so is a round-capped line when one end's disc holds the other's.
 * Indices count from the mesh's size at entry, so vertices must be pushed in the order the
 * triangles assume.
 */
#include "backends/sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Sdl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFeather = 0.5f;  // half the soft rim, each side of the edge

// The largest angle per segment that keeps an arc of this radius within a
// sixth of a pixel of its chords.
float ArcStep(float radius) {
  constexpr float kSagitta = 0.15f;
  // Tiny radii leave early: a radius of zero would divide by zero, and one under half the sagitta
  // would take acos out of its domain.
  if (radius <= kSagitta) return kPi / 2;
  // The floor caps a full circle at 256 segments, so beyond a radius of about 2000 pixels the
  // chords stray further than kSagitta.
  return std::max(2.0f * std::acos(1.0f - kSagitta / radius), 2.0f * kPi / 256.0f);
}

int Segments(float angle, float radius, int minimum) {
  // The small subtraction keeps rounding error in an exact quotient from adding a segment. A
  // quarter turn at radius 10.5 gives 1.571 / 0.338 = 4.64, hence 5.
  return std::max(minimum, static_cast<int>(std::ceil(angle / ArcStep(radius) - 1e-3f)));
}

Color Faded(Color c, float coverage) {
  return {c.r, c.g, c.b, c.a * std::clamp(coverage, 0.0f, 1.0f)};
}
// Keeps the colour channels, so that interpolating across the rim changes alpha alone and does not
// darken the edge.
Color Transparent(Color c) {
  return {c.r, c.g, c.b, 0.0f};
}

void Triangle(Mesh& mesh, int a, int b, int c) {
  mesh.indices.push_back(a);
  mesh.indices.push_back(b);
  mesh.indices.push_back(c);
}

// The rim between an inner ring and an outer ring of the same count.
void Rim(Mesh& mesh, int inner, int outer, int count) {
  // Both rings must run the same way round from matching starts; the modulo closes the last quad
  // onto the first.
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    Triangle(mesh, inner + i, outer + i, outer + j);
    Triangle(mesh, inner + i, outer + j, inner + j);
  }
}

}  // namespace

void AppendRoundedRect(Mesh& mesh, Vec2 center, Vec2 size, float rotation, float radius, Color color) {
  const float hw = std::abs(size.x) * 0.5f;
  const float hh = std::abs(size.y) * 0.5f;
  // Written as negated comparisons so that NaN sizes or alpha are rejected along with zero.
  if (!(hw > 0) || !(hh > 0) || !(color.a > 0)) return;
  const float half = std::min(hw, hh);
  const float r = std::clamp(radius, 0.0f, half);
  // Stops the inner ring at the centre line of a thin shape instead of letting it cross over.
  const float inset = std::min(kFeather, half);
  const Color fill = Faded(color, 2.0f * half);  // thinner than a pixel: fainter
  const int segments = Segments(kPi / 2, r + kFeather, 1);
  const int count = 4 * (segments + 1);

  const float angle = rotation * kPi / 180.0f;
  const float c = std::cos(angle), s = std::sin(angle);
  auto place = [&](Vec2 p) { return Vec2(center.x + p.x * c - p.y * s, center.y + p.x * s + p.y * c); };

  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({center, fill});
  auto ring = [&](float offset, Color ringColor) {
    // At radius zero a corner's vertices coincide but are still pushed, which keeps both rings at
    // count vertices for Rim.
    const float rr = std::max(r + offset, 0.0f);
    for (int corner = 0; corner < 4; ++corner) {
      const float sx = (corner == 0 || corner == 3) ? 1.0f : -1.0f;
      const float sy = corner < 2 ? 1.0f : -1.0f;
      const Vec2 cornerCenter{sx * (hw + offset - rr), sy * (hh + offset - rr)};
      for (int i = 0; i <= segments; ++i) {
        const float a = corner * kPi / 2 + i * (kPi / 2) / segments;
        mesh.vertices.push_back({place(cornerCenter + rr * Vec2(std::cos(a), std::sin(a))), ringColor});
      }
    }
  };
  ring(-inset, fill);
  ring(kFeather, Transparent(color));
  const int inner = base + 1, outer = base + 1 + count;
  for (int i = 0; i < count; ++i) Triangle(mesh, base, inner + i, inner + (i + 1) % count);
  Rim(mesh, inner, outer, count);
}

void AppendDisc(Mesh& mesh, Vec2 center, float radius, Color color) {
  AppendRoundedRect(mesh, center, {2 * radius, 2 * radius}, 0, radius, color);
}

void AppendLine(Mesh& mesh, Vec2 from, Vec2 to, float fromWidth, float toWidth, Color fromColor,
                Color toColor, bool roundCaps) {
  const float ra = std::abs(fromWidth) * 0.5f;
  const float rb = std::abs(toWidth) * 0.5f;
  if (!(ra > 0 || rb > 0) || !(fromColor.a > 0 || toColor.a > 0)) return;
  const Vec2 delta = to - from;
  const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  const Color ca = Faded(fromColor, 2.0f * ra);
  const Color cb = Faded(toColor, 2.0f * rb);
  const float ea = std::min(kFeather, ra), eb = std::min(kFeather, rb);
  const int base = static_cast<int>(mesh.vertices.size());

  if (roundCaps) {
    // One end's disc holds the other's: the line is that disc.
    if (length + std::min(ra, rb) <= std::max(ra, rb) + 1e-4f) {
      // The unfaded colours are passed on because AppendRoundedRect fades thin shapes itself; ca
      // or cb would fade them twice.
      if (ra >= rb)
        AppendDisc(mesh, from, ra, fromColor);
      else
        AppendDisc(mesh, to, rb, toColor);
      return;
    }
    // The length is above zero here, since the test above has returned for coinciding ends.
    const Vec2 d = delta / length;
    const float phi = std::atan2(d.y, d.x);
    // The outline's normal on the tangent sides makes this angle with d.
    const float theta = std::acos(std::clamp((ra - rb) / length, -1.0f, 1.0f));
    // The wider end gets the longer arc: radii 3 and 1 at length 4 give theta 60 degrees, so 240
    // degrees at from and 120 at to.
    const int segB = Segments(2 * theta, rb + kFeather, 2);
    const int segA = Segments(2 * kPi - 2 * theta, ra + kFeather, 2);
    const int count = segB + segA + 2;
    auto ring = [&](float offsetA, float offsetB, Color colorA, Color colorB) {
      // Counter-clockwise, the arc at to comes first (indices 0 to segB), then the one at from
      // (segB + 1 to count - 1).
      for (int i = 0; i <= segB; ++i) {
        const float a = phi - theta + i * (2 * theta) / segB;
        mesh.vertices.push_back({to + std::max(rb + offsetB, 0.0f) * Vec2(std::cos(a), std::sin(a)), colorB});
      }
      for (int j = 0; j <= segA; ++j) {
        const float a = phi + theta + j * (2 * kPi - 2 * theta) / segA;
        mesh.vertices.push_back(
            {from + std::max(ra + offsetA, 0.0f) * Vec2(std::cos(a), std::sin(a)), colorA});
      }
    };
    ring(-ea, -eb, ca, cb);
    ring(kFeather, kFeather, Transparent(fromColor), Transparent(toColor));
    const int inner = base, outer = base + count;
    const int a = base + 2 * count, b = a + 1;
    mesh.vertices.push_back({from, ca});
    mesh.vertices.push_back({to, cb});
    for (int i = 0; i < segB; ++i) Triangle(mesh, b, inner + i, inner + i + 1);
    for (int j = segB + 1; j < count - 1; ++j) Triangle(mesh, a, inner + j, inner + j + 1);
    // The body between the two fans, fanned from the far end's centre.
    Triangle(mesh, b, inner + segB, inner + segB + 1);
    Triangle(mesh, b, inner + segB + 1, a);
    Triangle(mesh, b, a, inner + count - 1);
    Triangle(mesh, b, inner + count - 1, inner);
    Rim(mesh, inner, outer, count);
    return;
  }

  // Without caps a line of no length has no direction to divide out, so nothing is added.
  if (!(length > 1e-4f)) return;
  const Vec2 d = delta / length;
  const Vec2 n{-d.y, d.x};
  // Pulls each end in by at most half the length, so the inner quad's ends meet but never swap.
  const float el = std::min(kFeather, length * 0.5f);
  const float shortness = std::min(1.0f, length);  // shorter than a pixel: fainter
  const Color fa = Faded(ca, shortness), fb = Faded(cb, shortness);
  auto quad = [&](Vec2 a, Vec2 b, float wa, float wb, Color colorA, Color colorB) {
    mesh.vertices.push_back({a - n * wa, colorA});
    mesh.vertices.push_back({b - n * wb, colorB});
    mesh.vertices.push_back({b + n * wb, colorB});
    mesh.vertices.push_back({a + n * wa, colorA});
  };
  quad(from + d * el, to - d * el, ra - ea, rb - eb, fa, fb);
  quad(from - d * kFeather, to + d * kFeather, ra + kFeather, rb + kFeather, Transparent(fromColor),
       Transparent(toColor));
  Triangle(mesh, base, base + 1, base + 2);
  Triangle(mesh, base, base + 2, base + 3);
  Rim(mesh, base, base + 4, 4);
}

}  // namespace Engine::Sdl
