#include "backends/sdl/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "backends/sdl/ShapeRaster.h"
#include "backends/sdl/SvgSizing.h"
#include "engine/Log.h"

namespace Engine::Sdl {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr int kMaxSpritePixels = 4096;
constexpr int kMaxTextPixels = 1024;

Uint8 Byte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Rotation in degrees counter-clockwise (y up) -> SDL's clockwise (y down);
// zero when the turn is whole.
float SdlAngle(float rotation) {
  const float turned = std::fmod(rotation, 360.0f);
  return std::abs(turned) < 1e-4f ? 0.0f : -turned;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) return std::nullopt;
  return text.str();
}

TexturePtr TextureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  return texture;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, int width, int height, RenderOptions options)
    : renderer_(renderer),
      width_(width),
      height_(height),
      options_(std::move(options)),
      sprites_(384, 96 * kMegabyte),
      texts_(512, 48 * kMegabyte),
      fonts_(32, std::numeric_limits<std::size_t>::max()),
      shapes_(256, 64 * kMegabyte),
      maskedSprites_(16, 64 * kMegabyte),
      spriteSurfaces_(32, 64 * kMegabyte) {
  if (TTF_Init() != 0) Log::Error(std::string("Text is unavailable: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
  ReleaseTextures();
  fonts_.Clear();
  TTF_Quit();
}

int SdlRenderDevice::SpriteBucket(float pixels) {
  int n = static_cast<int>(std::ceil(pixels - 1e-3f));
  n = std::clamp(n, 1, kMaxSpritePixels);
  int power = 1;
  while (power * 2 <= n) power *= 2;
  const int step = std::max(4, power / 16);
  return (n + step - 1) / step * step;
}

bool SdlRenderDevice::wantsFrame() const {
  return !options_.onRequestOnly || requested_;
}

void SdlRenderDevice::BeginFrame(Color clearColor) {
  if (options_.frameTexture && !target_) {
    target_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!target_) {
      Log::Info(std::string("Drawing straight to the window (no frame texture: ") + SDL_GetError() + ")");
      options_.frameTexture = false;
    }
  }
  if (target_) SDL_SetRenderTarget(renderer_, target_.get());
  clearColor_ = clearColor;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b),
                         Byte(clearColor.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::EndFrame() {
  requested_ = false;
  frameDrawn_ = true;
}

void SdlRenderDevice::Present() {
  if (!frameDrawn_) return;
  frameDrawn_ = false;
  if (options_.onRequestOnly) return;  // no window to show it in
  if (target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
    if (presentArea_) {
      // The bars beside the picture in its own background colour.
      SDL_SetRenderDrawColor(renderer_, Byte(clearColor_.r), Byte(clearColor_.g), Byte(clearColor_.b), 255);
      SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, target_.get(), nullptr, presentArea_ ? &*presentArea_ : nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, target_.get());
  } else {
    SDL_RenderPresent(renderer_);
  }
}

void SdlRenderDevice::SetPresentArea(SDL_Rect area) {
  presentArea_ = area;
}

void SdlRenderDevice::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (target_) SDL_SetRenderTarget(renderer_, nullptr);
  target_.reset();
  // Shapes were cut to the old screen.
  shapes_.Clear();
  maskedSprites_.Clear();
}

void SdlRenderDevice::ReleaseTextures() {
  if (target_) SDL_SetRenderTarget(renderer_, nullptr);
  target_.reset();
  shapes_.Clear();
  maskedSprites_.Clear();
  sprites_.Clear();
  texts_.Clear();
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path) {
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24));
  if (!shot) {
    Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  if (target_) SDL_SetRenderTarget(renderer_, target_.get());
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
    Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
    Log::Error("Screenshot could not be written to " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

// --- Sprites ---

const std::string* SdlRenderDevice::SpriteSource(const std::string& name) {
  auto it = spriteSources_.find(name);
  if (it == spriteSources_.end()) {
    const std::string path = options_.spriteDir + "/" + name + ".svg";
    std::optional<std::string> text = ReadFile(path);
    if (!text) Log::Error("Sprite '" + name + "' not found: " + path);
    it = spriteSources_.emplace(name, std::move(text)).first;
  }
  return it->second ? &*it->second : nullptr;
}

SurfacePtr SdlRenderDevice::RasteriseSprite(const std::string& name, int width, int height) {
  const std::string* source = SpriteSource(name);
  if (!source) return nullptr;
  // Stretched over the size it is drawn at; a document whose size cannot be
  // rewritten keeps its own proportions.
  const std::optional<std::string> sized = StretchSvg(*source, width, height);
  const std::string& document = sized ? *sized : *source;
  SDL_RWops* data = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
  SurfacePtr surface(data ? IMG_LoadSizedSVG_RW(data, width, height) : nullptr);
  if (data) SDL_RWclose(data);
  if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!surface) {
    Log::Error("Sprite '" + name + "' could not be drawn: " + IMG_GetError());
    spriteSources_[name].reset();
  }
  return surface;
}

SDL_Texture* SdlRenderDevice::Sprite(const std::string& name, int width, int height) {
  const SpriteKey key{name, width, height};
  if (TexturePtr* hit = sprites_.Find(key)) return hit->get();
  SurfacePtr surface = RasteriseSprite(name, width, height);
  if (!surface) return nullptr;
  TexturePtr texture = TextureFrom(renderer_, surface.get());
  if (!texture) {
    Log::Error("Sprite '" + name + "' could not be drawn: " + SDL_GetError());
    spriteSources_[name].reset();
    return nullptr;
  }
  const std::size_t cost = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  return sprites_.Insert(key, std::move(texture), cost).get();
}

const SDL_Surface* SdlRenderDevice::SpriteSurface(const std::string& name, int width, int height) {
  const SpriteKey key{name, width, height};
  if (SurfacePtr* hit = spriteSurfaces_.Find(key)) return hit->get();
  SurfacePtr surface = RasteriseSprite(name, width, height);
  if (!surface) return nullptr;
  const std::size_t cost = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  return spriteSurfaces_.Insert(key, std::move(surface), cost).get();
}

void SdlRenderDevice::SetTint(SDL_Texture* texture, Color color) {
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
}

void SdlRenderDevice::Copy(SDL_Texture* texture, SDL_FRect destination, float rotation, SDL_FPoint pivot) {
  const float angle = SdlAngle(rotation);
  if (angle == 0.0f)
    SDL_RenderCopyF(renderer_, texture, nullptr, &destination);
  else
    SDL_RenderCopyExF(renderer_, texture, nullptr, &destination, angle, &pivot, SDL_FLIP_NONE);
}

void SdlRenderDevice::DrawSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation,
                                 Color tint) {
  const float w = std::abs(size.x), h = std::abs(size.y);
  if (!(w >= 0.5f && h >= 0.5f) || !(tint.a > 0)) return;
  SDL_Texture* texture = Sprite(sprite, SpriteBucket(w), SpriteBucket(h));
  if (!texture) return;
  SetTint(texture, tint);
  const SDL_FRect destination{center.x - w * 0.5f, height_ - center.y - h * 0.5f, w, h};
  Copy(texture, destination, rotation, {w * 0.5f, h * 0.5f});
}

// --- Shapes ---

void SdlRenderDevice::Submit() {
  if (mesh_.indices.empty()) return;
  vertices_.clear();
  vertices_.reserve(mesh_.vertices.size());
  for (const MeshVertex& v : mesh_.vertices) {
    SDL_Vertex out{};
    out.position = {v.position.x, height_ - v.position.y};
    out.color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
    vertices_.push_back(out);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
}

namespace {
// Shape parameters as whole numbers: positions and sizes to a quarter pixel,
// angles to a hundredth of a degree, colours to a 255th.
int Quarter(float v) {
  return static_cast<int>(std::lround(v * 4.0f));
}
int Hundredth(float v) {
  return static_cast<int>(std::lround(v * 100.0f));
}
int Channel(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
int Pack(Color c) {
  return (Channel(c.r) << 24) | (Channel(c.g) << 16) | (Channel(c.b) << 8) | Channel(c.a);
}
}  // namespace

bool SdlRenderDevice::DrawCachedShape(const ShapeKey& key) {
  const ShapeTexture* hit = shapes_.Find(key);
  if (!hit) return false;
  if (hit->texture) SDL_RenderCopy(renderer_, hit->texture.get(), nullptr, &hit->destination);
  return true;
}

SdlRenderDevice::ShapeTexture SdlRenderDevice::TextureFromRaster(bool rasterised, std::size_t& cost) {
  ShapeTexture shape;
  cost = 64;
  if (!rasterised || raster_.width <= 0 || raster_.height <= 0) return shape;
  shape.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        raster_.width, raster_.height));
  if (!shape.texture) return shape;
  SDL_SetTextureBlendMode(shape.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(shape.texture.get(), nullptr, raster_.pixels.data(), raster_.width * 4);
  shape.destination = {raster_.left, raster_.top, raster_.width, raster_.height};
  cost = static_cast<std::size_t>(raster_.width) * static_cast<std::size_t>(raster_.height) * 4;
  return shape;
}

void SdlRenderDevice::CacheAndDrawShape(const ShapeKey& key, bool rasterised) {
  std::size_t cost = 0;
  ShapeTexture shape = TextureFromRaster(rasterised, cost);
  if (rasterised && !shape.texture) return;
  const ShapeTexture& cached = shapes_.Insert(key, std::move(shape), cost);
  if (cached.texture) SDL_RenderCopy(renderer_, cached.texture.get(), nullptr, &cached.destination);
}

namespace {
// Samples a sprite's pixels at screen points: the sprite stretched over its
// size, centred and turned as drawn.
class SpriteSampler {
 public:
  SpriteSampler(const SDL_Surface* surface, Vec2 center, Vec2 size, float rotation)
      : surface_(surface), center_(center), size_(size) {
    const float radians = rotation * 3.14159265f / 180.0f;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
  }
  // ARGB at the point (origin bottom-left, y up); transparent outside.
  std::uint32_t At(Vec2 point) const {
    if (!surface_ || size_.x <= 0 || size_.y <= 0) return 0;
    const Vec2 d = point - center_;
    const float u = (d.x * cos_ + d.y * sin_) / size_.x + 0.5f;
    const float v = 0.5f - (-d.x * sin_ + d.y * cos_) / size_.y;
    if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) return 0;
    const int column = std::min(static_cast<int>(u * static_cast<float>(surface_->w)), surface_->w - 1);
    const int row = std::min(static_cast<int>(v * static_cast<float>(surface_->h)), surface_->h - 1);
    const auto* line = static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, line + column * 4, 4);
    return pixel;
  }
  // Half the width and height of the turned sprite's bounding box.
  Vec2 halfExtent() const {
    return {std::abs(size_.x * 0.5f * cos_) + std::abs(size_.y * 0.5f * sin_),
            std::abs(size_.x * 0.5f * sin_) + std::abs(size_.y * 0.5f * cos_)};
  }

 private:
  const SDL_Surface* surface_;
  Vec2 center_, size_;
  float cos_ = 1, sin_ = 0;
};
}  // namespace

void SdlRenderDevice::DrawMaskedSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation,
                                       Color tint, const std::vector<MaskShape>& masks, bool visibleInside) {
  const float w = std::abs(size.x), h = std::abs(size.y);
  if (!(w >= 0.5f && h >= 0.5f) || !(tint.a > 0)) return;
  // Everything the picture depends on, so a still cover costs one copy a frame.
  std::string key = sprite + (visibleInside ? "|in|" : "|out|");
  auto add = [&key](std::initializer_list<int> values) {
    for (int value : values) key += std::to_string(value) + ",";
  };
  add({Quarter(center.x), Quarter(center.y), Quarter(w), Quarter(h), Hundredth(rotation), Pack(tint)});
  for (const MaskShape& mask : masks) {
    key += "|" + mask.sprite + ":";
    add({Quarter(mask.center.x), Quarter(mask.center.y), Quarter(std::abs(mask.size.x)),
         Quarter(std::abs(mask.size.y)), Hundredth(mask.rotation)});
  }
  if (const ShapeTexture* hit = maskedSprites_.Find(key)) {
    if (hit->texture) SDL_RenderCopy(renderer_, hit->texture.get(), nullptr, &hit->destination);
    return;
  }

  const SpriteSampler picture(SpriteSurface(sprite, SpriteBucket(w), SpriteBucket(h)), center, {w, h},
                              rotation);
  std::vector<SpriteSampler> windows;
  for (const MaskShape& mask : masks) {
    const float mw = std::abs(mask.size.x), mh = std::abs(mask.size.y);
    if (!(mw >= 0.5f && mh >= 0.5f)) continue;
    windows.emplace_back(SpriteSurface(mask.sprite, SpriteBucket(mw), SpriteBucket(mh)), mask.center,
                         Vec2{mw, mh}, mask.rotation);
  }

  // The picture's bounding box on screen, in whole pixels.
  const Vec2 half = picture.halfExtent();
  const int left = std::max(0, static_cast<int>(std::floor(center.x - half.x)));
  const int right = std::min(width_, static_cast<int>(std::ceil(center.x + half.x)));
  const int bottom = std::max(0, static_cast<int>(std::floor(center.y - half.y)));
  const int top = std::min(height_, static_cast<int>(std::ceil(center.y + half.y)));
  const bool onScreen = right > left && top > bottom;
  if (onScreen) {
    raster_.left = left;
    raster_.top = height_ - top;
    raster_.width = right - left;
    raster_.height = top - bottom;
    raster_.pixels.assign(static_cast<std::size_t>(raster_.width) * static_cast<std::size_t>(raster_.height),
                          0);
    for (int row = 0; row < raster_.height; ++row) {
      const float y = static_cast<float>(top - row) - 0.5f;
      for (int column = 0; column < raster_.width; ++column) {
        const Vec2 point{static_cast<float>(left + column) + 0.5f, y};
        const std::uint32_t source = picture.At(point);
        if ((source >> 24) == 0) continue;
        float covered = 0.0f;  // how much of the point lies in a window
        for (const SpriteSampler& window : windows)
          covered = std::max(covered, static_cast<float>(window.At(point) >> 24) / 255.0f);
        const float keep = visibleInside ? covered : 1.0f - covered;
        const float alpha = static_cast<float>(source >> 24) / 255.0f * tint.a * keep;
        if (alpha <= 0.0f) continue;
        const auto channel = [](std::uint32_t value, int shift, float factor) {
          return static_cast<std::uint32_t>(
              std::lround(static_cast<float>((value >> shift) & 0xFF) * factor));
        };
        raster_.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(raster_.width) +
                       static_cast<std::size_t>(column)] =
            (static_cast<std::uint32_t>(std::lround(alpha * 255.0f)) << 24) |
            (channel(source, 16, tint.r) << 16) | (channel(source, 8, tint.g) << 8) |
            channel(source, 0, tint.b);
      }
    }
  }
  std::size_t cost = 0;
  ShapeTexture shape = TextureFromRaster(onScreen, cost);
  if (onScreen && !shape.texture) return;
  const ShapeTexture& cached = maskedSprites_.Insert(key, std::move(shape), cost);
  if (cached.texture) SDL_RenderCopy(renderer_, cached.texture.get(), nullptr, &cached.destination);
}

void SdlRenderDevice::DrawRect(Vec2 center, Vec2 size, float rotation, float cornerRadius, Color color) {
  if (software_) {
    const ShapeKey key{1,
                       Quarter(center.x),
                       Quarter(center.y),
                       Quarter(size.x),
                       Quarter(size.y),
                       Hundredth(rotation),
                       Quarter(cornerRadius),
                       Pack(color)};
    if (DrawCachedShape(key)) return;
    CacheAndDrawShape(
        key, RasterRoundedRect(raster_, width_, height_, center, size, rotation, cornerRadius, color));
    return;
  }
  mesh_.Clear();
  AppendRoundedRect(mesh_, center, size, rotation, cornerRadius, color);
  Submit();
}

void SdlRenderDevice::DrawLine(Vec2 from, Vec2 to, float fromWidth, float toWidth, Color fromColor,
                               Color toColor, bool roundCaps) {
  if (software_) {
    const ShapeKey key{2,
                       Quarter(from.x),
                       Quarter(from.y),
                       Quarter(to.x),
                       Quarter(to.y),
                       Quarter(fromWidth),
                       Quarter(toWidth),
                       Pack(fromColor),
                       Pack(toColor),
                       roundCaps ? 1 : 0};
    if (DrawCachedShape(key)) return;
    CacheAndDrawShape(key, RasterLine(raster_, width_, height_, from, to, fromWidth, toWidth, fromColor,
                                      toColor, roundCaps));
    return;
  }
  mesh_.Clear();
  AppendLine(mesh_, from, to, fromWidth, toWidth, fromColor, toColor, roundCaps);
  Submit();
}

// --- Text ---

std::optional<std::string> SdlRenderDevice::ResolveFont(const std::string& name) {
  if (options_.fonts.count(name)) return name;
  if (options_.fonts.empty()) {
    if (reportedFonts_.insert("").second) Log::Error("No fonts configured: text is not drawn");
    return std::nullopt;
  }
  const std::string fallback = options_.fonts.count("regular") ? "regular" : options_.fonts.begin()->first;
  if (reportedFonts_.insert(name).second) Log::Error("Unknown font '" + name + "', using '" + fallback + "'");
  return fallback;
}

TTF_Font* SdlRenderDevice::Font(const std::string& name, int pixels) {
  const FontKey key{name, pixels};
  if (FontPtr* hit = fonts_.Find(key)) return hit->get();
  const std::string& path = options_.fonts.at(name);
  FontPtr font(TTF_OpenFont(path.c_str(), pixels));
  if (!font) {
    if (reportedFonts_.insert("open:" + name).second)
      Log::Error("Font '" + name + "' could not be opened from " + path + ": " + TTF_GetError());
    return nullptr;
  }
  return fonts_.Insert(key, std::move(font), 1).get();
}

const SdlRenderDevice::TextTexture* SdlRenderDevice::Text(const std::string& text, const std::string& font,
                                                          int pixels, TextAlign alignment) {
  const std::optional<std::string> name = ResolveFont(font);
  if (!name) return nullptr;
  const bool lines = text.find('\n') != std::string::npos;
  const TextKey key{text, *name, pixels, lines ? static_cast<int>(alignment) : -1};
  if (TextTexture* hit = texts_.Find(key)) return hit;
  TTF_Font* ttf = Font(*name, pixels);
  if (!ttf) return nullptr;

  // White glyphs, tinted when drawn, so one texture serves every colour.
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr surface;
  if (lines) {
    TTF_SetFontWrappedAlign(ttf, alignment == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                 : alignment == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_CENTER);
    surface.reset(TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), white, 0));
  } else {
    surface.reset(TTF_RenderUTF8_Blended(ttf, text.c_str(), white));
  }
  if (!surface) return nullptr;  // nothing to show (blank text)
  TextTexture entry{TextureFrom(renderer_, surface.get()), surface->w, surface->h};
  if (!entry.texture) return nullptr;
  const std::size_t cost = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
  return &texts_.Insert(key, std::move(entry), cost);
}

void SdlRenderDevice::DrawText(const std::string& text, const std::string& font, float pixelHeight,
                               Vec2 anchor, TextAlign alignment, float rotation, Color color) {
  if (text.empty() || !(pixelHeight >= 1.0f) || !(color.a > 0)) return;
  const int pixels = std::min(static_cast<int>(std::lround(pixelHeight)), kMaxTextPixels);
  const TextTexture* entry = Text(text, font, pixels, alignment);
  if (!entry) return;
  const float w = static_cast<float>(entry->width), h = static_cast<float>(entry->height);
  float left = anchor.x;
  if (alignment == TextAlign::Center) left -= w * 0.5f;
  if (alignment == TextAlign::Right) left -= w;
  float top = height_ - anchor.y - h * 0.5f;
  const float angle = SdlAngle(rotation);
  if (angle == 0.0f) {  // on whole pixels, glyphs stay crisp
    left = std::round(left);
    top = std::round(top);
  }
  SetTint(entry->texture.get(), color);
  Copy(entry->texture.get(), {left, top, w, h}, rotation, {anchor.x - left, h * 0.5f});
}

Vec2 SdlRenderDevice::MeasureText(const std::string& text, const std::string& font, float pixelHeight) {
  if (!(pixelHeight >= 1.0f)) return {0, 0};
  const int pixels = std::min(static_cast<int>(std::lround(pixelHeight)), kMaxTextPixels);
  const std::optional<std::string> name = ResolveFont(font);
  TTF_Font* ttf = name ? Font(*name, pixels) : nullptr;
  if (!ttf) return {0, 0};
  int widest = 0, lines = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(ttf, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const int height = TTF_FontHeight(ttf) + (lines - 1) * TTF_FontLineSkip(ttf);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace Engine::Sdl
