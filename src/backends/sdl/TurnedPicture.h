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

// Multiplies unpremultiplied ARGB8888 pixels by a colour (RGBA bytes, each
// channel rounded to nearest), one pixel after another. Most of a picture is
// runs of one colour, so the last colour worked out is reused.
class ColourModulation {
 public:
  explicit ColourModulation(std::uint32_t mod) : mod_(mod) {}
  bool none() const { return mod_ == 0xFFFFFFFFu; }
  std::uint32_t operator()(std::uint32_t pixel) {
    if (pixel != last_) {
      last_ = pixel;
      modulated_ = Modulate(pixel);
    }
    return modulated_;
  }

 private:
  std::uint32_t Modulate(std::uint32_t pixel) const;
  std::uint32_t mod_;
  std::uint32_t last_ = 0, modulated_ = 0;  // a transparent pixel stays transparent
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
