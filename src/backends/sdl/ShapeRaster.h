#pragma once
// Anti-aliased shapes rasterised on the CPU, for renderers that place
// triangle vertices on whole pixels only (SDL's software renderer): each
// pixel's coverage comes from its signed distance to the exact outline. The
// shapes are the same as ShapeMesh's.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace Engine::Sdl {

// Unpremultiplied ARGB8888 pixels of a screen rectangle, rows from the top.
struct RasterImage {
  int left = 0, top = 0;  // in pixels from the screen's top-left corner
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Each returns false when nothing of the shape lies on a screen of that size.
// Positions are screen pixels with the origin bottom-left and y up.
bool RasterRoundedRect(RasterImage& image, int screenWidth, int screenHeight, Vec2 center, Vec2 size,
                       float rotation, float radius, Color color);
bool RasterLine(RasterImage& image, int screenWidth, int screenHeight, Vec2 from, Vec2 to, float fromWidth,
                float toWidth, Color fromColor, Color toColor, bool roundCaps);

}  // namespace Engine::Sdl
