#pragma once
// The picture of a fixed size shown in an output of another size, keeping its
// shape: scaled as large as fits and centred, with bars on the two sides that
// are left over. Input maps through the same transform.
#include <algorithm>
#include <cmath>

#include "engine/Geometry.h"

namespace Engine::Sdl {

struct Letterbox {
  int pictureWidth = 1, pictureHeight = 1;  // pixels of the picture
  float scale = 1.0f;                       // output pixels per picture pixel
  int x = 0, y = 0, width = 1, height = 1;  // where it is shown, output pixels from the top left

  static Letterbox Fit(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight) {
    Letterbox box;
    box.pictureWidth = std::max(pictureWidth, 1);
    box.pictureHeight = std::max(pictureHeight, 1);
    const int outW = std::max(outputWidth, 1), outH = std::max(outputHeight, 1);
    box.scale = std::min(static_cast<float>(outW) / static_cast<float>(box.pictureWidth),
                         static_cast<float>(outH) / static_cast<float>(box.pictureHeight));
    box.width = std::clamp(static_cast<int>(std::lround(box.pictureWidth * box.scale)), 1, outW);
    box.height = std::clamp(static_cast<int>(std::lround(box.pictureHeight * box.scale)), 1, outH);
    box.x = (outW - box.width) / 2;
    box.y = (outH - box.height) / 2;
    return box;
  }

  // An output pixel (origin top left, y down) as a picture pixel (origin
  // bottom left, y up); outside the picture when it falls on a bar.
  Vec2 ToPicture(Vec2 output) const {
    const float sx = static_cast<float>(width) / static_cast<float>(pictureWidth);
    const float sy = static_cast<float>(height) / static_cast<float>(pictureHeight);
    return {(output.x - static_cast<float>(x)) / sx,
            static_cast<float>(pictureHeight) - (output.y - static_cast<float>(y)) / sy};
  }
  // The inverse of ToPicture.
  Vec2 ToOutput(Vec2 picture) const {
    const float sx = static_cast<float>(width) / static_cast<float>(pictureWidth);
    const float sy = static_cast<float>(height) / static_cast<float>(pictureHeight);
    return {static_cast<float>(x) + picture.x * sx,
            static_cast<float>(y) + (static_cast<float>(pictureHeight) - picture.y) * sy};
  }
};

}  // namespace Engine::Sdl
