#pragma once
// The engine's render device over an SDL_Renderer: SVG sprites rasterised at
// the size they are drawn, anti-aliased shapes and lines as triangle meshes,
// SDL_ttf text, all alpha-blended. Screen positions arrive in pixels with the
// origin bottom-left and y up and are turned into SDL's top-left origin here.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "backends/sdl/LruCache.h"
#include "backends/sdl/ShapeMesh.h"
#include "backends/sdl/ShapeRaster.h"
#include "engine/RenderDevice.h"

namespace Engine::Sdl {

struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

struct RenderOptions {
  std::string spriteDir;                     // sprites are <spriteDir>/<name>.svg
  std::map<std::string, std::string> fonts;  // font name ("regular", "bold", ...) -> font file
  bool onRequestOnly = false;                // draw only frames asked for with RequestFrame (headless)
  bool frameTexture = false;                 // draw into a texture that Present shows (windows)
};

class SdlRenderDevice : public RenderDevice {
 public:
  // The renderer stays the caller's and must outlive the device. width and
  // height are the output's size in pixels.
  SdlRenderDevice(SDL_Renderer* renderer, int width, int height, RenderOptions options);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // Where Present shows the frame in the window (output pixels, top left),
  // the rest filled with the frame's clear colour; the whole window until
  // set. Only a device that draws into a frame texture can place its frame.
  void SetPresentArea(SDL_Rect area);
  bool canPlaceFrame() const { return options_.frameTexture; }

  bool wantsFrame() const override;
  void BeginFrame(Color clearColor) override;
  void DrawSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation, Color tint) override;
  void DrawMaskedSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation, Color tint,
                        const std::vector<MaskShape>& masks, bool visibleInside) override;
  void DrawRect(Vec2 center, Vec2 size, float rotation, float cornerRadius, Color color) override;
  void DrawLine(Vec2 from, Vec2 to, float fromWidth, float toWidth, Color fromColor, Color toColor,
                bool roundCaps) override;
  void DrawText(const std::string& text, const std::string& font, float pixelHeight, Vec2 anchor,
                TextAlign alignment, float rotation, Color color) override;
  Vec2 MeasureText(const std::string& text, const std::string& font, float pixelHeight) override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;

  // Makes the next frame draw on a device that draws only when asked.
  void RequestFrame() { requested_ = true; }
  // Shows the frame drawn since the last call; nothing when none was drawn.
  void Present();
  // The output changed size (pixels).
  void Resize(int width, int height);
  // Forgets every texture, for when the renderer lost them (device reset).
  void ReleaseTextures();

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t cachedSpriteCount() const { return sprites_.size(); }
  std::size_t cachedTextCount() const { return texts_.size(); }

  // The pixel size a sprite is rasterised at when drawn at this size: rounded
  // up to a step that grows with the size, so resizing does not rasterise
  // again every frame.
  static int SpriteBucket(float pixels);

 private:
  struct TextTexture {
    TexturePtr texture;
    int width = 0, height = 0;
  };
  using SpriteKey = std::tuple<std::string, int, int>;
  using TextKey = std::tuple<std::string, std::string, int, int>;
  using FontKey = std::tuple<std::string, int>;
  // A rasterised shape: its kind and its parameters, quantised.
  using ShapeKey = std::array<int, 16>;
  struct ShapeTexture {
    TexturePtr texture;  // null: nothing of the shape is on screen
    SDL_Rect destination{0, 0, 0, 0};
  };

  SDL_Texture* Sprite(const std::string& name, int width, int height);
  // The sprite rasterised at that pixel size (ARGB8888), or nullptr.
  SurfacePtr RasteriseSprite(const std::string& name, int width, int height);
  const SDL_Surface* SpriteSurface(const std::string& name, int width, int height);
  const std::string* SpriteSource(const std::string& name);
  const TextTexture* Text(const std::string& text, const std::string& font, int pixels, TextAlign alignment);
  TTF_Font* Font(const std::string& name, int pixels);
  std::optional<std::string> ResolveFont(const std::string& name);
  void Submit();
  // Draws a rasterised shape from the cache; false when it is not cached.
  bool DrawCachedShape(const ShapeKey& key);
  // Caches what raster_ holds (or nothing, when the shape was off screen) and draws it.
  void CacheAndDrawShape(const ShapeKey& key, bool rasterised);
  // A texture of what raster_ holds; null texture when nothing was rasterised.
  ShapeTexture TextureFromRaster(bool rasterised, std::size_t& cost);
  void SetTint(SDL_Texture* texture, Color color);
  void Copy(SDL_Texture* texture, SDL_FRect destination, float rotation, SDL_FPoint pivot);

  SDL_Renderer* renderer_;
  int width_, height_;
  RenderOptions options_;
  // The software renderer puts vertices on whole pixels: its shapes are
  // rasterised here instead, kept as textures and copied.
  bool software_ = false;
  bool requested_ = false;
  bool frameDrawn_ = false;
  TexturePtr target_;
  std::optional<SDL_Rect> presentArea_;
  Color clearColor_ = Color::Black();

  std::map<std::string, std::optional<std::string>> spriteSources_;  // nullopt: missing or broken
  LruCache<SpriteKey, TexturePtr> sprites_;
  LruCache<TextKey, TextTexture> texts_;
  LruCache<FontKey, FontPtr> fonts_;
  // Shapes drawn by the software renderer, so a still screen costs copies only.
  LruCache<ShapeKey, ShapeTexture> shapes_;
  // Sprites drawn through masks, keyed by every parameter; the sprites and
  // masks they were made from, as pixels.
  LruCache<std::string, ShapeTexture> maskedSprites_;
  LruCache<SpriteKey, SurfacePtr> spriteSurfaces_;
  std::set<std::string> reportedFonts_;
  Mesh mesh_;
  RasterImage raster_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace Engine::Sdl
