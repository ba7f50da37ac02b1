/*
 * Plain value types for positions, areas and colours with the small arithmetic they need; nothing
 * here keeps state, and the vectors are aliases of glm's.
 */
#pragma once
// Small value types shared by the engine: rectangles and colours.
#include <glm/glm.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the border shared by two touching rectangles is
  // contained in both.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB with full alpha.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    // Each byte is divided by 255, so 0xFF8000 gives r 1, g 128/255 (about 0.502) and b 0; bits
    // above the low 24 are masked off.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

}  // namespace Engine
