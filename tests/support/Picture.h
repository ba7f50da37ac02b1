#pragma once
// A screenshot read back for its colours: the game renders a moment to PNG
// headless, and a test looks at the pixels a player would see.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>

#include "engine/Geometry.h"
#include "engine/Rendering.h"

namespace Lexigrove::Testing {

struct Picture {
  explicit Picture(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (surface) SDL_FreeSurface(surface);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  // The colour at a point given with the origin at the bottom-left.
  Engine::Color At(Engine::Vec2 p) const {
    const int x = static_cast<int>(p.x);
    const int y = surface->h - 1 - static_cast<int>(p.y);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* px = row + x * 4;
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1.0f};
  }
  SDL_Surface* surface = nullptr;
};

inline bool Near(Engine::Color a, Engine::Color b, float tolerance = 0.08f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}
inline float Brightness(Engine::Color c) {
  return (c.r + c.g + c.b) / 3.0f;
}

}  // namespace Lexigrove::Testing
