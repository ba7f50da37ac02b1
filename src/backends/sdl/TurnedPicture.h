#pragma once
// A picture turned and scaled on the CPU with bilinear filtering, for the
// software renderer, whose own smooth rotation costs several times as much
// (it scales into a new surface, turns it into another, and then blends).
// Turning a spinning board through this costs about a quarter of that.
#include <cstdint>

namespace Engine::Sdl {

// Where a picture lands on screen: its unturned rectangle (pixels, top-left
// origin, y down), turned clockwise by angle degrees about pivot (relative
// to the rectangle's top-left corner).
struct PicturePlacement {
  float x = 0, y = 0, width = 0, height = 0;
  float angle = 0;
  float pivotX = 0, pivotY = 0;
};

// Unpremultiplied ARGB8888 pixels, rows from the top; pitch in pixels.
struct PixelView {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

// The box of screen pixels the placed picture touches, clipped to a screen
// of that size; false when it touches none.
bool TurnedBounds(const PicturePlacement& placement, int screenWidth, int screenHeight, int& left, int& top,
                  int& right, int& bottom);

// Fills rows [top, top + rows) and columns [left, left + columns) of the
// screen with the placed picture as it covers them (unpremultiplied ARGB8888,
// transparent where it does not), each channel multiplied by the colour
// modulation (RGBA bytes, 0xFFFFFFFF for none). Filtering weighs colours by
// their alpha, so that transparent pixels lend no colour to the edges.
void SampleTurned(const PixelView& source, const PicturePlacement& placement, std::uint32_t colourMod,
                  int left, int top, int columns, int rows, std::uint32_t* out, int outPitch);

}  // namespace Engine::Sdl
