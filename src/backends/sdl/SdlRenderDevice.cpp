#include "backends/sdl/SdlRenderDevice.h"

#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
// A scratch raster larger than this (a screen-sized cover) is let go once used.
constexpr std::size_t kKeptRasterPixels = 256 * 1024;
// Pictures only an animation or a passing screen draws (a size bucket, a
// cover around the tutorial's hand, a text's white picture) are let go when
// not drawn for this long.
constexpr long long kUnusedFrames = 600;

Uint8 Byte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// FNV-1a over bytes, for the signatures of pictures.
std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
  return hash;
}
constexpr std::uint64_t kSignatureStart = 0xCBF29CE484222325ull;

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

// Multiplies a locked ARGB8888 surface's pixels by a colour (RGBA bytes).
void TintPixels(SDL_Surface* surface, std::uint32_t tint) {
  ColourModulation modulate(tint);
  for (int row = 0; row < surface->h; ++row) {
    auto* line =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch);
    for (int column = 0; column < surface->w; ++column) line[column] = modulate(line[column]);
  }
}

// The largest raster filtered down to width x height into out (ARGB8888,
// pitch in pixels), each pixel multiplied by the colour (RGBA bytes).
void FilterDown(const SDL_Surface& from, int width, int height, std::uint32_t tint, std::uint32_t* out,
                int pitch) {
  SampleTurned({static_cast<const std::uint32_t*>(from.pixels), from.w, from.h, from.pitch / 4},
               {0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, 0}, tint, 0, 0, width,
               height, out, pitch);
}

// Turns a locked ARGB8888 surface's pixels by half a turn: the last pixel first.
void HalfTurnPixels(SDL_Surface* surface) {
  auto row = [surface](int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
  };
  for (int top = 0, bottom = surface->h - 1; top <= bottom; ++top, --bottom) {
    std::uint32_t* a = row(top);
    std::uint32_t* b = row(bottom);
    if (top == bottom) {
      std::reverse(a, a + surface->w);
      break;
    }
    for (int x = 0; x < surface->w; ++x) std::swap(a[x], b[surface->w - 1 - x]);
  }
}

// The first and last columns with a pixel that shows in rows [top, top +
// rows) of the image; last < first when none does.
void ShownColumns(const RasterImage& image, int top, int rows, int& first, int& last) {
  first = image.width;
  last = -1;
  for (int row = top; row < top + rows; ++row) {
    const std::uint32_t* line = image.pixels.data() + static_cast<std::size_t>(row) * image.width;
    for (int x = 0; x < first; ++x)
      if (line[x] >> 24) {
        first = x;
        break;
      }
    for (int x = image.width - 1; x > last; --x)
      if (line[x] >> 24) {
        last = x;
        break;
      }
  }
}

// A surface held by whoever still draws from it.
std::shared_ptr<const SDL_Surface> Shared(SurfacePtr surface) {
  return {surface.release(), [](const SDL_Surface* s) { SDL_FreeSurface(const_cast<SDL_Surface*>(s)); }};
}

// Marks the exact-sprite cache's pictures kept turned by half a turn.
constexpr int kHalfTurnFlag = 1 << 29;

// A texture of the surface's pixels. A readable one (for the software
// renderer, which keeps a texture's pixels as they were given) can be locked
// to read them back.
TexturePtr TextureFrom(SDL_Renderer* renderer, SDL_Surface* surface, bool readable) {
  TexturePtr texture;
  if (readable && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    surface->w, surface->h));
    if (texture) {
      const bool locked = SDL_LockSurface(surface) == 0;
      if (!locked || SDL_UpdateTexture(texture.get(), nullptr, surface->pixels, surface->pitch) != 0)
        texture.reset();
      if (locked) SDL_UnlockSurface(surface);
    }
  }
  if (!texture) texture.reset(SDL_CreateTextureFromSurface(renderer, surface));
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
      // Bounds that keep a screen's pictures while holding the whole to a
      // phone's budget, however many sizes and colours pass.
      sprites_(384, 2 * kMegabyte),
      texts_(512, 3 * kMegabyte / 2),
      // A font at a size holds its glyphs' pictures: the sizes of a screen or so
      // (the texts made with them are kept).
      fonts_(8, std::numeric_limits<std::size_t>::max()),
      shapes_(256, 3 * kMegabyte),
      maskedSprites_(16, 2 * kMegabyte),
      // Plain rasters, a tint away from a sprite in another colour: the
      // pictures made from them are kept, so few are asked for again.
      spriteSurfaces_(32, kMegabyte / 2),
      // A board's panel and its shadow are a megabyte or more each: they,
      // the win screen's glow and the like share at most 5.5 MB, so that the
      // small pictures of the other screens stay.
      exactSprites_(256, 15 * kMegabyte / 2, kMasterPixels * 4, 11 * kMegabyte / 2),
      masters_(8, 2 * kMegabyte),
      tintedTexts_(384, 3 * kMegabyte / 2) {
  if (TTF_Init() != 0) Log::Error(std::string("Text is unavailable: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  keepsStillPictures_ = software_ && !options_.onRequestOnly;
  keepsStillLayers_ = software_ && options_.keepsFrames && options_.frameTexture;
  // A software window's frame in the window's own pixel format (no alpha):
  // showing it is then a plain copy rather than a conversion of every pixel.
  // Blending gives the same colours onto either.
  if (software_ && options_.frameTexture)
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_);
        window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888)
      frameFormat_ = SDL_PIXELFORMAT_RGB888;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
#if defined(__GLIBC__)
  // Drawn in software, every texture is pixels on the heap. Blocks of 128 kB
  // and more (a large picture) get pages of their own, handed back as soon
  // as they are freed: left to itself glibc raises that bound after the
  // first such free and puts them in the heap, where the small blocks that
  // settle in their holes keep the pages resident.
  if (software_) mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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

std::size_t SdlRenderDevice::cachedTextureBytes() const {
  return sprites_.cost() + texts_.cost() + shapes_.cost() + maskedSprites_.cost() + exactSprites_.cost() +
         tintedTexts_.cost();
}

bool SdlRenderDevice::keepsLastFrame() const {
  return options_.keepsFrames && shownFrameWhole_;
}

bool SdlRenderDevice::DrawsIntoWindow() {
  if (!keepsStillLayers_) return false;
  // With a frame texture set, SDL answers the texture's size: the window's
  // is then the one Present last saw.
  if (!SDL_GetRenderTarget(renderer_) &&
      SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0)
    return false;
  const int w = outputWidth_, h = outputHeight_;
  if (w != width_ || h != height_) return false;
  return !presentArea_ ||
         (presentArea_->x == 0 && presentArea_->y == 0 && presentArea_->w == w && presentArea_->h == h);
}

void SdlRenderDevice::BeginFrame(Color clearColor) {
  shownFrameWhole_ = false;
  sprites_.SetClock(frameNumber_);
  maskedSprites_.SetClock(frameNumber_);
  texts_.SetClock(frameNumber_);
  // A software window whose picture fills it pixel for pixel draws into the
  // window's own surface: showing the frame is then no copy, and no frame
  // texture is held. Every frame covers the whole picture (a clear, a cover
  // or the kept layers), so the surface's former pixels never show.
  if (DrawsIntoWindow()) {
    if (target_) {
      SDL_SetRenderTarget(renderer_, nullptr);
      target_.reset();
    }
  } else if (options_.frameTexture && !target_) {
    target_.reset(SDL_CreateTexture(renderer_, frameFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!target_) {
      Log::Info(std::string("Drawing straight to the window (no frame texture: ") + SDL_GetError() + ")");
      options_.frameTexture = false;
    }
  }
  if (target_) SDL_SetRenderTarget(renderer_, target_.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  clearColor_ = clearColor;
  clearPending_ = true;

  callIndex_ = 0;
  restoreAt_ = keepAt_ = kNoCall;
  callsFromLayer_ = 0;
  drawing_ = true;
  frameWhole_ = true;
  if (!planned_) {
    // A frame drawn without a plan (a redraw for a screenshot): the next
    // one has nothing to be compared with.
    plan_.clear();
    lastPlan_.clear();
    return;
  }
  planned_ = false;
  if (!keepsStillLayers_ || (!target_ && !DrawsIntoWindow())) return;
  const std::size_t calls = plan_.size();
  frameChanges_ = CacheChanges();
  // The kept layer serves while the calls it holds are this frame's first
  // and every picture they drew is still in the caches.
  if (layerCalls_ > 0 && layerCalls_ <= calls && plan_[layerCalls_ - 1] == layerSignature_ &&
      CacheRemovals() == layerRemovals_) {
    restoreAt_ = layerCalls_;
    drawing_ = false;
  } else {
    layerCalls_ = 0;
  }
  // The calls that are the same as in the last frame drawn hold still: the
  // picture they leave is kept when it holds more than the layer in use and
  // something above them moves.
  std::size_t still = 0;
  while (still < calls && still < lastPlan_.size() && plan_[still] == lastPlan_[still]) ++still;
  constexpr std::size_t kLeastCallsKept = 2;
  if (still > layerCalls_ && still >= kLeastCallsKept && still < calls) keepAt_ = still;
}

void SdlRenderDevice::PlanFrame(const std::vector<std::uint64_t>& afterEachCall) {
  plan_.assign(afterEachCall.begin(), afterEachCall.end());
  planned_ = true;
}

std::size_t SdlRenderDevice::CacheRemovals() const {
  return sprites_.removals() + texts_.removals() + fonts_.removals() + shapes_.removals() +
         maskedSprites_.removals() + spriteSurfaces_.removals() + exactSprites_.removals() +
         masters_.removals() + tintedTexts_.removals();
}

std::size_t SdlRenderDevice::CacheChanges() const {
  return CacheRemovals() + sprites_.insertions() + texts_.insertions() + fonts_.insertions() +
         shapes_.insertions() + maskedSprites_.insertions() + spriteSurfaces_.insertions() +
         exactSprites_.insertions() + masters_.insertions() + tintedTexts_.insertions();
}

void SdlRenderDevice::ReachCall(std::size_t index) {
  if (index != restoreAt_ && index != keepAt_) return;
  // Whether every call so far found its picture as it was before.
  const bool asBefore = CacheChanges() == frameChanges_ && drawnNow_.empty();
  if (index == restoreAt_) {
    // Everything below is the kept picture, copied as it is.
    SDL_RenderCopy(renderer_, layer_.get(), nullptr, nullptr);
    clearPending_ = false;
    drawing_ = true;
    callsFromLayer_ = index;
    if (!asBefore) {
      // They did not (which they always do when nothing went out of the
      // caches): the next frame is drawn in full.
      frameWhole_ = false;
      layerCalls_ = 0;
      keepAt_ = kNoCall;
    }
  }
  // A picture in which a call drew something for the first time (a frame
  // of a fade, say) may look otherwise when drawn again: not kept.
  if (index == keepAt_ && asBefore) KeepLayer(index);
}

void SdlRenderDevice::KeepLayer(std::size_t calls) {
  ClearIfPending();
  if (!layer_) {
    layer_.reset(SDL_CreateTexture(renderer_, frameFormat_, SDL_TEXTUREACCESS_STREAMING, width_, height_));
    if (!layer_) {
      keepsStillLayers_ = false;
      return;
    }
    SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
  }
  // Read back rather than copied: a copy onto the layer and onto the window
  // in turn makes SDL remake (and allocate) the frame's blit map each time.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(layer_.get(), nullptr, &pixels, &pitch) != 0) {
    layerCalls_ = 0;
    return;
  }
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, frameFormat_, pixels, pitch) == 0;
  SDL_UnlockTexture(layer_.get());
  if (!read) {
    layerCalls_ = 0;
    return;
  }
  layerCalls_ = calls;
  layerSignature_ = plan_[calls - 1];
  layerRemovals_ = CacheRemovals();
}

void SdlRenderDevice::DropLayer() {
  layer_.reset();
  layerCalls_ = 0;
  lastPlan_.clear();
}

void SdlRenderDevice::ClearNow() {
  clearPending_ = false;
  if (!drawing_) return;
  SDL_SetRenderDrawColor(renderer_, Byte(clearColor_.r), Byte(clearColor_.g), Byte(clearColor_.b),
                         Byte(clearColor_.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::EndFrame() {
  ReachCall(callIndex_);
  if ((restoreAt_ != kNoCall || keepAt_ != kNoCall) && callIndex_ != plan_.size()) {
    // Not the calls planned: nothing kept can be trusted, and a frame whose
    // layers never came in is drawn again in full.
    layerCalls_ = 0;
    if (!drawing_) frameWhole_ = false;
    drawing_ = true;
  }
  if (!plan_.empty()) lastPlan_.swap(plan_);
  ClearIfPending();
  if (keepsStillPictures_ && frameNumber_ % kUnusedFrames == 0) {
    sprites_.EvictUnusedSince(frameNumber_ - kUnusedFrames);
    maskedSprites_.EvictUnusedSince(frameNumber_ - kUnusedFrames);
    // Texts in white for tinting: drawn so for a frame or two as a text
    // appears or fades, then it is drawn from its tinted picture.
    texts_.EvictUnusedSince(frameNumber_ - kUnusedFrames);
  }
  requested_ = false;
  frameDrawn_ = true;
  ++frameNumber_;
  std::sort(drawnNow_.begin(), drawnNow_.end());
  drawnBefore_.swap(drawnNow_);
  drawnNow_.clear();
}

void SdlRenderDevice::Present() {
  if (!frameDrawn_) return;
  frameDrawn_ = false;
  if (options_.onRequestOnly) return;  // no window to show it in
  if (target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
    if (!presentArea_) SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    if (presentArea_) {
      // The bars beside the picture in its own background colour (only
      // them: clearing the whole window first costs a software renderer as
      // much as the copy of the picture).
      SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
      const int w = outputWidth_, h = outputHeight_;
      const SDL_Rect& a = *presentArea_;
      const SDL_Rect bars[4] = {{0, 0, w, a.y},
                                {0, a.y + a.h, w, h - a.y - a.h},
                                {0, a.y, a.x, a.h},
                                {a.x + a.w, a.y, w - a.x - a.w, a.h}};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, Byte(clearColor_.r), Byte(clearColor_.g), Byte(clearColor_.b), 255);
      for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderCopy(renderer_, target_.get(), nullptr, presentArea_ ? &*presentArea_ : nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, target_.get());
  } else {
    SDL_RenderPresent(renderer_);
  }
  shownFrameWhole_ = frameWhole_;
}

void SdlRenderDevice::SetPresentArea(SDL_Rect area) {
  // The frame on show is no longer where it belongs.
  if (!presentArea_ || presentArea_->x != area.x || presentArea_->y != area.y || presentArea_->w != area.w ||
      presentArea_->h != area.h)
    shownFrameWhole_ = false;
  presentArea_ = area;
}

void SdlRenderDevice::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  shownFrameWhole_ = false;
  if (target_) SDL_SetRenderTarget(renderer_, nullptr);
  target_.reset();
  DropLayer();
  band_.reset();  // as wide as the screen
  // Shapes were cut to the old screen.
  shapes_.Clear();
  maskedSprites_.Clear();
  exactSprites_.Clear();
  tintedTexts_.Clear();
}

void SdlRenderDevice::ReleaseTextures() {
  shownFrameWhole_ = false;
  band_.reset();
  exactSprites_.Clear();
  tintedTexts_.Clear();
  if (target_) SDL_SetRenderTarget(renderer_, nullptr);
  target_.reset();
  DropLayer();
  shapes_.Clear();
  maskedSprites_.Clear();
  sprites_.Clear();
  texts_.Clear();
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path) {
  ClearIfPending();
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

SurfacePtr SdlRenderDevice::RasteriseSprite(const std::string& name, int width, int height,
                                            bool keepLargest) {
  if (width * height < kMasterPixels) return RasteriseSvg(name, width, height);
  // A large sprite: filtered down from its largest raster (a few
  // milliseconds less than rasterising it again), or rasterised and kept as
  // that largest one.
  const MasterKey key = MasterKeyOf(name, width, height);
  if (const SDL_Surface* master = MasterFor(key, width, height)) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface && SDL_LockSurface(surface.get()) == 0) {
      FilterDown(*master, width, height, 0xFFFFFFFF, static_cast<std::uint32_t*>(surface->pixels),
                 surface->pitch / 4);
      SDL_UnlockSurface(surface.get());
      return surface;
    }
  }
  SurfacePtr surface = RasteriseSvg(name, width, height);
  if (!surface) return nullptr;
  // Kept once the sprite is asked for at a second size: one drawn at one
  // size only (the win screen's glow) is kept by the picture caches alone.
  auto& lastSize = largeRasterSizes_[key];
  const bool secondSize =
      keepLargest || (lastSize.first != 0 && lastSize != std::pair<int, int>{width, height});
  lastSize = {width, height};
  const auto* master = masters_.Find(key);
  if (secondSize && (!master || (*master)->w * (*master)->h <= width * height)) {
    SurfacePtr copy(SDL_DuplicateSurface(surface.get()));
    if (copy) {
      const std::size_t cost = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
      masters_.Insert(key, Shared(std::move(copy)), cost);
    }
  }
  return surface;
}

SdlRenderDevice::MasterKey SdlRenderDevice::MasterKeyOf(const std::string& name, int width, int height) {
  const int id = SpriteId(name);
  const auto index = static_cast<std::size_t>(id);
  if (index >= stretchable_.size()) stretchable_.resize(index + 1, -1);
  if (stretchable_[index] < 0) {
    const std::string* source = SpriteSource(name);
    stretchable_[index] = source && StretchSvg(*source, width, height) ? 1 : 0;
  }
  // A document stretched over any size is one picture at every proportion.
  return {id, stretchable_[index] ? 0 : static_cast<int>(std::lround(1024.0 * width / height))};
}

const SDL_Surface* SdlRenderDevice::MasterFor(const MasterKey& key, int width, int height) {
  const auto* master = masters_.Find(key);
  if (!master) return nullptr;
  const SDL_Surface& from = **master;
  return from.w >= width && from.h >= height && 2 * width >= from.w && 2 * height >= from.h ? &from : nullptr;
}

bool SdlRenderDevice::FilterExactPicture(const std::string& name, int width, int height, std::uint32_t tint,
                                         ShapeTexture& picture) {
  if (!software_ || width * height < kMasterPixels) return false;
  const SDL_Surface* master = MasterFor(MasterKeyOf(name, width, height), width, height);
  if (!master || (master->w == width && master->h == height)) return false;
  TexturePtr texture(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return false;
  // One pass where the plain raster, its copy, its tint and the texture's
  // upload were four (each a fresh megabyte for a board's panel).
  auto* out = static_cast<std::uint32_t*>(pixels);
  FilterDown(*master, width, height, tint, out, pitch / 4);
  AddOpaqueCore(picture, out, width, height, pitch / 4);
  SDL_UnlockTexture(texture.get());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  picture.texture = std::move(texture);
  return true;
}

SurfacePtr SdlRenderDevice::RasteriseSvg(const std::string& name, int width, int height) {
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
  if (surface) ++rasterisedSprites_;
  if (!surface) {
    Log::Error("Sprite '" + name + "' could not be drawn: " + IMG_GetError());
    spriteSources_[name].reset();
  }
  return surface;
}

SDL_Texture* SdlRenderDevice::Sprite(const std::string& name, int width, int height) {
  const SpriteKey key{name, width, height};
  if (TexturePtr* hit = sprites_.Find(key)) return hit->get();
  const std::size_t cost = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  sprites_.MakeRoom(cost);  // what it pushes out goes before it is made
  SurfacePtr surface = RasteriseSprite(name, width, height);
  if (!surface) return nullptr;
  TexturePtr texture = TextureFrom(renderer_, surface.get(), software_);
  if (!texture) {
    Log::Error("Sprite '" + name + "' could not be drawn: " + SDL_GetError());
    spriteSources_[name].reset();
    return nullptr;
  }
  return sprites_.Insert(key, std::move(texture), cost).get();
}

std::shared_ptr<const SDL_Surface> SdlRenderDevice::SpriteSurface(const std::string& name, int width,
                                                                  int height) {
  const SpriteKey key{name, width, height};
  if (auto* hit = spriteSurfaces_.Find(key)) return *hit;
  // A large sprite's largest raster serves at its own size as it is.
  if (width * height >= kMasterPixels)
    if (auto* master = masters_.Find(MasterKeyOf(name, width, height));
        master && (*master)->w == width && (*master)->h == height)
      return *master;
  const std::size_t cost = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // A large one (the win screen's glow) is not kept: held, it would push out
  // all the others for a second colour that seldom comes.
  if (width * height < kMasterPixels) spriteSurfaces_.MakeRoom(cost);
  SurfacePtr surface = RasteriseSprite(name, width, height);
  if (!surface) return nullptr;
  if (width * height >= kMasterPixels) return Shared(std::move(surface));
  return spriteSurfaces_.Insert(key, Shared(std::move(surface)), cost);
}

void SdlRenderDevice::SetTint(SDL_Texture* texture, Color color) {
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
}

void SdlRenderDevice::Copy(SDL_Texture* texture, SDL_FRect destination, float rotation, SDL_FPoint pivot) {
  if (!drawing_) return;
  const float angle = SdlAngle(rotation);
  if (software_ && DrawTurned(texture, {destination.x, destination.y, destination.w, destination.h, angle,
                                        pivot.x, pivot.y}))
    return;
  if (angle == 0.0f)
    SDL_RenderCopyF(renderer_, texture, nullptr, &destination);
  else
    SDL_RenderCopyExF(renderer_, texture, nullptr, &destination, angle, &pivot, SDL_FLIP_NONE);
}

bool SdlRenderDevice::MakeBand() {
  if (band_) return true;
  band_.reset(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, kBandRows));
  if (!band_) return false;
  SDL_SetTextureBlendMode(band_.get(), SDL_BLENDMODE_BLEND);
  bandPixels_.assign(static_cast<std::size_t>(width_) * kBandRows, 0);
  return true;
}

void SdlRenderDevice::DrawRaster() {
  if (!drawing_) return;
  if (!MakeBand()) {  // a texture of its own, for this once
    std::size_t cost = 0;
    const ShapeTexture shape = TextureFromRaster(true, cost);
    DrawPicture(shape, shape.destination, 255);
    return;
  }
  for (int top = 0; top < raster_.height; top += kBandRows) {
    const int rows = std::min(kBandRows, raster_.height - top);
    // Only the columns that show in these rows.
    int first = 0, last = 0;
    ShownColumns(raster_, top, rows, first, last);
    if (last < first) continue;
    const SDL_Rect part{0, 0, last - first + 1, rows};
    const SDL_Rect to{raster_.left + first, raster_.top + top, part.w, rows};
    SDL_UpdateTexture(band_.get(), &part,
                      raster_.pixels.data() + static_cast<std::size_t>(top) * raster_.width + first,
                      raster_.width * 4);
    SDL_RenderCopy(renderer_, band_.get(), &part, &to);
  }
}

bool SdlRenderDevice::DrawTurned(SDL_Texture* texture, const PicturePlacement& placement) {
  Uint32 format = 0;
  int access = 0, width = 0, height = 0;
  if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  // Unturned at its own size it is a plain copy.
  if (placement.angle == 0.0f && std::abs(placement.width - static_cast<float>(width)) < 0.5f &&
      std::abs(placement.height - static_cast<float>(height)) < 0.5f)
    return false;
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!TurnedBounds(placement, width_, height_, left, top, right, bottom)) return true;  // off screen
  if (!MakeBand()) return false;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  const std::uint32_t mod = (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  const PixelView source{static_cast<const std::uint32_t*>(pixels), width, height, pitch / 4};
  const int columns = right - left;
  for (int row = top; row < bottom; row += kBandRows) {
    const int rows = std::min(kBandRows, bottom - row);
    SampleTurned(source, placement, mod, left, row, columns, rows, bandPixels_.data(), columns);
    const SDL_Rect part{0, 0, columns, rows};
    const SDL_Rect to{left, row, columns, rows};
    // Updating the band first draws what was queued with its last pixels.
    SDL_UpdateTexture(band_.get(), &part, bandPixels_.data(), columns * 4);
    SDL_RenderCopy(renderer_, band_.get(), &part, &to);
  }
  SDL_UnlockTexture(texture);
  return true;
}

void SdlRenderDevice::DrawSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation,
                                 Color tint) {
  StartCall();
  const float w = std::abs(size.x), h = std::abs(size.y);
  if (!(w >= 0.5f && h >= 0.5f) || !(tint.a > 0)) return;
  Color solid;
  if (keepsStillPictures_ && SdlAngle(rotation) == 0.0f && SolidSprite(sprite, solid)) {
    // A plain square stretched (a backdrop): a fill, not a picture.
    FillRect(center, {w, h}, 0.0f, 0.0f,
             {solid.r * tint.r, solid.g * tint.g, solid.b * tint.b, solid.a * tint.a});
    return;
  }
  ClearIfPending();
  if (keepsStillPictures_ && DrawExactSprite(sprite, center, {w, h}, tint, false, rotation)) return;
  const SDL_FRect destination{center.x - w * 0.5f, height_ - center.y - h * 0.5f, w, h};
  SDL_Texture* texture = Sprite(sprite, SpriteBucket(w), SpriteBucket(h));
  if (!texture) return;
  SetTint(texture, tint);
  Copy(texture, destination, rotation, {w * 0.5f, h * 0.5f});
}

bool SdlRenderDevice::SolidSprite(const std::string& sprite, Color& colour) {
  const auto id = static_cast<std::size_t>(SpriteId(sprite));
  if (id >= solidSprites_.size()) solidSprites_.resize(id + 1);
  SolidKnowledge& known = solidSprites_[id];
  if (!known.tested) {
    // Rasterised small once: a sprite whose every pixel is the same colour
    // (and alpha) is that colour at any size.
    known.tested = true;
    constexpr int kProbe = 8;
    SurfacePtr probe = RasteriseSprite(sprite, kProbe, kProbe);
    if (probe && SDL_LockSurface(probe.get()) == 0) {
      const auto* pixels = static_cast<const std::uint32_t*>(probe->pixels);
      const std::uint32_t first = pixels[0];
      bool same = (first >> 24) != 0;
      for (int row = 0; row < probe->h && same; ++row)
        for (int column = 0; column < probe->w && same; ++column)
          same = pixels[row * (probe->pitch / 4) + column] == first;
      SDL_UnlockSurface(probe.get());
      known.solid = same;
      known.colour = Color(
          static_cast<float>((first >> 16) & 0xFF) / 255.0f, static_cast<float>((first >> 8) & 0xFF) / 255.0f,
          static_cast<float>(first & 0xFF) / 255.0f, static_cast<float>(first >> 24) / 255.0f);
    }
  }
  colour = known.colour;
  return known.solid;
}

int SdlRenderDevice::SpriteId(const std::string& name) {
  const auto found = spriteIds_.find(name);
  if (found != spriteIds_.end()) return found->second;
  const int id = static_cast<int>(spriteIds_.size());
  spriteIds_.emplace(name, id);
  return id;
}

bool SdlRenderDevice::DrawExactSprite(const std::string& sprite, Vec2 center, Vec2 size, Color tint,
                                      bool prepareOnly, float rotation) {
  const int w = std::min(static_cast<int>(std::lround(size.x)), kMaxSpritePixels);
  const int h = std::min(static_cast<int>(std::lround(size.y)), kMaxSpritePixels);
  if (w < 1 || h < 1) return false;
  const std::uint32_t r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
  const std::uint32_t colour = (r << 24) | (g << 16) | (b << 8) | a;  // RGBA bytes
  const int plainId = SpriteId(sprite);
  // Turned by half a turn (a spun board): kept turned, so drawing it is a copy.
  const bool halfTurn = std::abs(std::abs(SdlAngle(rotation)) - 180.0f) < 1e-3f;
  if (halfTurn) rotation = 0.0f;
  const int id = plainId | (halfTurn ? kHalfTurnFlag : 0);
  const ExactKey key{id, w, h, static_cast<int>(colour)};
  bool wasOnShow = true;
  if (!prepareOnly) {
    if (static_cast<std::size_t>(plainId) >= spriteFrames_.size())
      spriteFrames_.resize(static_cast<std::size_t>(plainId) + 1);
    SpriteFrames& frames = spriteFrames_[static_cast<std::size_t>(plainId)];
    if (frames.last != frameNumber_) {
      frames.before = frames.last;
      frames.last = frameNumber_;
    }
    wasOnShow = frames.before == frameNumber_ - 1;
  }
  ShapeTexture* hit = exactSprites_.Find(key);
  Uint8 alpha = 255;
  if (!hit && a < 255 && !prepareOnly) {
    // Fading (a colour that is its kept opaque one at some alpha): that one
    // with the alpha applied, not a picture kept for every alpha passed.
    hit = exactSprites_.Find(ExactKey{id, w, h, static_cast<int>(colour | 0xFF)});
    if (hit) alpha = static_cast<Uint8>(a);
  }
  if (!hit) {
    // A size or colour seen for the first time may be a frame of a scale or
    // fade animation: drawn from the size bucket until it holds for a second frame.
    // A sprite that was not on show in the last frame is appearing, not
    // animating: worth its exact size at once.
    const bool appearing = !wasOnShow;
    if (!prepareOnly && !Steady(Mix(kSignatureStart, key.data(), sizeof key)) && !appearing)
      // Half-turned with no still picture kept so yet: the unturned one, turned.
      return DrawStillSpriteScaled(id, key[3], center, size, rotation) ||
             (halfTurn && DrawStillSpriteScaled(plainId, key[3], center, size, 180.0f));
    exactSprites_.MakeRoom(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    ShapeTexture picture;
    if (halfTurn || !FilterExactPicture(sprite, w, h, colour, picture)) {
      // The plain raster is kept too: the same sprite in another colour (a
      // panel and its shadow) is then a tint away, not another rasterising.
      const std::shared_ptr<const SDL_Surface> plain = SpriteSurface(sprite, w, h);
      if (!plain) return false;
      SurfacePtr surface(
          SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(plain.get()), SDL_PIXELFORMAT_ARGB8888, 0));
      if (!surface) return false;
      if (colour != 0xFFFFFFFFu && SDL_LockSurface(surface.get()) == 0) {
        TintPixels(surface.get(), colour);
        SDL_UnlockSurface(surface.get());
      }
      if (halfTurn && SDL_LockSurface(surface.get()) == 0) {
        HalfTurnPixels(surface.get());
        SDL_UnlockSurface(surface.get());
      }
      picture.texture = TextureFrom(renderer_, surface.get(), software_);
      if (!picture.texture) return false;
      if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface.get()) == 0) {
        AddOpaqueCore(picture, static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h,
                      surface->pitch / 4);
        SDL_UnlockSurface(surface.get());
      }
    }
    const std::size_t cost =
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 + picture.coreBytes();
    hit = &exactSprites_.Insert(key, std::move(picture), cost);
  }
  if (prepareOnly) return true;
  // The size it was last still at in this colour, for a shrink that
  // follows, and the largest, for a grow back that follows a shrink (a
  // spinning board shrinks, turns at its small size and grows back).
  if (alpha == 255) {
    const std::uint64_t stillKey = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32) |
                                   static_cast<std::uint32_t>(key[3]);
    if (lastStillSize_.size() >= 1024 && !lastStillSize_.contains(stillKey))
      lastStillSize_.clear();  // bounded
    StillSizes& still = lastStillSize_[stillKey];
    still.last = {w, h};
    if (w * h > still.largest.first * still.largest.second ||
        !exactSprites_.Contains(ExactKey{id, still.largest.first, still.largest.second, key[3]}))
      still.largest = {w, h};
  }
  const float angle = SdlAngle(rotation);
  SDL_SetTextureColorMod(hit->texture.get(), 255, 255, 255);
  if (angle != 0.0f) {
    // Turning (a spin): the kept picture turned as it is, with nothing to
    // scale or tint first.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const SDL_FRect turned{center.x - fw * 0.5f, static_cast<float>(height_) - center.y - fh * 0.5f, fw, fh};
    SDL_SetTextureAlphaMod(hit->texture.get(), alpha);
    Copy(hit->texture.get(), turned, rotation, {fw * 0.5f, fh * 0.5f});
    return true;
  }
  const SDL_Rect destination{
      static_cast<int>(std::lround(center.x - static_cast<float>(w) * 0.5f)),
      static_cast<int>(std::lround(static_cast<float>(height_) - center.y - static_cast<float>(h) * 0.5f)), w,
      h};
  DrawPicture(*hit, destination, alpha);
  return true;
}

bool SdlRenderDevice::DrawStillSpriteScaled(int id, int colour, Vec2 center, Vec2 size, float rotation) {
  const auto found = lastStillSize_.find((static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32) |
                                         static_cast<std::uint32_t>(colour));
  if (found == lastStillSize_.end()) return false;
  ShapeTexture* still = nullptr;
  for (const auto& [stillWidth, stillHeight] : {found->second.last, found->second.largest}) {
    // Only smaller, as a size bucket would be: a picture is never enlarged.
    if (size.x > static_cast<float>(stillWidth) + 0.5f || size.y > static_cast<float>(stillHeight) + 0.5f ||
        size.x < static_cast<float>(stillWidth) * 0.5f || size.y < static_cast<float>(stillHeight) * 0.5f)
      continue;
    still = exactSprites_.Find(ExactKey{id, stillWidth, stillHeight, colour});
    if (still && still->texture) break;
    still = nullptr;
  }
  if (!still) return false;
  SDL_Texture* texture = still->texture.get();
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_FRect destination{center.x - size.x * 0.5f,
                              static_cast<float>(height_) - center.y - size.y * 0.5f, size.x, size.y};
  Copy(texture, destination, rotation, {size.x * 0.5f, size.y * 0.5f});
  return true;
}

bool SdlRenderDevice::Steady(std::uint64_t signature) {
  drawnNow_.push_back(signature);
  return std::binary_search(drawnBefore_.begin(), drawnBefore_.end(), signature);
}

// --- Shapes ---

void SdlRenderDevice::Submit() {
  if (mesh_.indices.empty() || !drawing_) return;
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

void SdlRenderDevice::AddOpaqueCore(ShapeTexture& shape, const std::uint32_t* pixels, int width, int height,
                                    int pitch) {
  constexpr int kMinCorePixels = 64 * 64;
  if (width * height < kMinCorePixels) return;
  auto opaque = [&](int x, int y) { return (pixels[y * pitch + x] >> 24) == 0xFF; };
  // The longest opaque run of the middle row, then the rows around it that
  // are opaque all along that run.
  const int middle = height / 2;
  int bestStart = 0, bestLength = 0;
  for (int x = 0; x < width;) {
    if (!opaque(x, middle)) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < width && opaque(x, middle)) ++x;
    if (x - start > bestLength) {
      bestStart = start;
      bestLength = x - start;
    }
  }
  if (bestLength == 0) return;
  auto rowOpaque = [&](int y) {
    for (int x = bestStart; x < bestStart + bestLength; ++x)
      if (!opaque(x, y)) return false;
    return true;
  };
  int top = middle, bottom = middle + 1;
  while (top > 0 && rowOpaque(top - 1)) --top;
  while (bottom < height && rowOpaque(bottom)) ++bottom;
  const int coreHeight = bottom - top;
  if (bestLength * coreHeight < kMinCorePixels) return;
  shape.coreRect = {bestStart, top, bestLength, coreHeight};
  const std::uint32_t first = pixels[static_cast<std::size_t>(top) * pitch + bestStart];
  bool oneColour = true;
  for (int y = top; y < bottom && oneColour; ++y) {
    const std::uint32_t* line = pixels + static_cast<std::size_t>(y) * pitch + bestStart;
    oneColour = std::all_of(line, line + bestLength, [first](std::uint32_t p) { return p == first; });
  }
  if (oneColour) {
    shape.coreFilled = true;
    shape.coreColour = {static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                        static_cast<Uint8>(first), 255};
    return;
  }
  TexturePtr core(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bestLength,
                                    coreHeight));
  if (!core) return;
  SDL_SetTextureBlendMode(core.get(), SDL_BLENDMODE_NONE);
  SDL_UpdateTexture(core.get(), nullptr, pixels + static_cast<std::size_t>(top) * pitch + bestStart,
                    pitch * 4);
  shape.core = std::move(core);
}

void SdlRenderDevice::DrawPicture(const ShapeTexture& shape, const SDL_Rect& destination, Uint8 alpha) {
  if (!drawing_) return;
  for (const Band& band : shape.bands) {
    SDL_SetTextureAlphaMod(band.texture.get(), alpha);
    SDL_RenderCopy(renderer_, band.texture.get(), nullptr, &band.destination);
  }
  if (!shape.texture) return;
  SDL_Texture* texture = shape.texture.get();
  // A picture shown both at full alpha and fading (the tutorial's hand)
  // blends each way from a texture of its own: SDL remakes (and allocates)
  // a texture's blit map whenever its alpha goes from full to less or back.
  const bool fading = alpha != 255;
  if (shape.firstDrawnFading < 0) shape.firstDrawnFading = fading ? 1 : 0;
  if (fading != (shape.firstDrawnFading == 1)) {
    if (!shape.otherAlpha) shape.otherAlpha = CopyOfTexture(texture);
    if (shape.otherAlpha) texture = shape.otherAlpha.get();
  }
  SDL_SetTextureAlphaMod(texture, alpha);
  const SDL_Rect& c = shape.coreRect;
  if (!shape.hasCore() || alpha != 255) {
    SDL_RenderCopy(renderer_, texture, nullptr, &destination);
    return;
  }
  // The rim around the core blends; the core is copied.
  const int w = destination.w, h = destination.h;
  const SDL_Rect parts[4] = {{0, 0, w, c.y},
                             {0, c.y + c.h, w, h - c.y - c.h},
                             {0, c.y, c.x, c.h},
                             {c.x + c.w, c.y, w - c.x - c.w, c.h}};
  for (const SDL_Rect& part : parts) {
    if (part.w <= 0 || part.h <= 0) continue;
    const SDL_Rect to{destination.x + part.x, destination.y + part.y, part.w, part.h};
    SDL_RenderCopy(renderer_, texture, &part, &to);
  }
  const SDL_Rect core{destination.x + c.x, destination.y + c.y, c.w, c.h};
  if (shape.core) {
    SDL_RenderCopy(renderer_, shape.core.get(), nullptr, &core);
    return;
  }
  const SDL_Color& colour = shape.coreColour;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer_, &core);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

TexturePtr SdlRenderDevice::CopyOfTexture(SDL_Texture* texture) {
  Uint32 format = 0;
  int access = 0, width = 0, height = 0;
  if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING)
    return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  TexturePtr copy(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (copy && SDL_UpdateTexture(copy.get(), nullptr, pixels, pitch) == 0) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(copy.get(), blend);
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
  } else {
    copy.reset();
  }
  SDL_UnlockTexture(texture);
  return copy;
}

bool SdlRenderDevice::DrawCachedShape(const ShapeKey& key, float alpha) {
  const ShapeTexture* hit = shapes_.Find(key);
  if (!hit) return false;
  DrawPicture(*hit, hit->destination, Byte(alpha));
  return true;
}

SdlRenderDevice::ShapeTexture SdlRenderDevice::TextureFromRaster(bool rasterised, std::size_t& cost) {
  ShapeTexture shape;
  cost = 64;
  if (!rasterised || raster_.width <= 0 || raster_.height <= 0) return shape;
  if (AddBands(shape, cost)) return shape;
  shape.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        raster_.width, raster_.height));
  if (!shape.texture) return shape;
  SDL_SetTextureBlendMode(shape.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(shape.texture.get(), nullptr, raster_.pixels.data(), raster_.width * 4);
  shape.destination = {raster_.left, raster_.top, raster_.width, raster_.height};
  cost = static_cast<std::size_t>(raster_.width) * static_cast<std::size_t>(raster_.height) * 4;
  AddOpaqueCore(shape, raster_.pixels.data(), raster_.width, raster_.height, raster_.width);
  cost += shape.coreBytes();
  return shape;
}

bool SdlRenderDevice::AddBands(ShapeTexture& shape, std::size_t& cost) {
  constexpr int kSliceRows = 32;
  const int width = raster_.width, height = raster_.height;
  if (width * height < 128 * 128) return false;
  // Each band's columns from its first to its last pixel that shows.
  struct Span {
    int first, last;
  };
  std::vector<Span> spans;
  std::size_t area = 0;
  for (int top = 0; top < height; top += kSliceRows) {
    const int rows = std::min(kSliceRows, height - top);
    int first = 0, last = 0;
    ShownColumns(raster_, top, rows, first, last);
    spans.push_back({first, last});
    if (last >= first) area += static_cast<std::size_t>(last - first + 1) * static_cast<std::size_t>(rows);
  }
  // Worth it for a slanted line, whose box is mostly empty.
  if (area * 10 > static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 6) return false;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Span span = spans[i];
    if (span.last < span.first) continue;
    const int top = static_cast<int>(i) * kSliceRows;
    const int rows = std::min(kSliceRows, height - top);
    const int columns = span.last - span.first + 1;
    Band band;
    band.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, columns, rows));
    if (!band.texture) return false;
    SDL_SetTextureBlendMode(band.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(band.texture.get(), nullptr,
                      raster_.pixels.data() + static_cast<std::size_t>(top) * width + span.first, width * 4);
    band.destination = {raster_.left + span.first, raster_.top + top, columns, rows};
    shape.bands.push_back(std::move(band));
  }
  shape.destination = {raster_.left, raster_.top, width, height};
  cost = area * 4 + 64;
  return true;
}

bool SdlRenderDevice::SteadyShape(const ShapeKey& key) {
  return Steady(Mix(kSignatureStart, key.data(), sizeof key));
}

void SdlRenderDevice::DrawShape(const ShapeKey& key, bool rasterised, bool keep) {
  if (keep)
    CacheAndDrawShape(key, rasterised, 1.0f);
  else if (rasterised)
    DrawRaster();
}

void SdlRenderDevice::CacheAndDrawShape(const ShapeKey& key, bool rasterised, float alpha) {
  std::size_t cost = 0;
  ShapeTexture shape = TextureFromRaster(rasterised, cost);
  if (rasterised && !shape.texture && shape.bands.empty()) return;
  const ShapeTexture& cached = shapes_.Insert(key, std::move(shape), cost);
  DrawPicture(cached, cached.destination, Byte(alpha));
}

namespace {
// Samples a sprite's pixels at screen points: the sprite stretched over its
// size, centred and turned as drawn.
class SpriteSampler {
 public:
  SpriteSampler(std::shared_ptr<const SDL_Surface> surface, Vec2 center, Vec2 size, float rotation)
      : held_(std::move(surface)), surface_(held_.get()), center_(center), size_(size) {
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
  // Where the row of points at height y can meet the sprite: from `first` to
  // `last` in x (first > last when nowhere). At gives 0 everywhere else.
  void RowSpan(float y, float& first, float& last) const {
    const float dy = y - center_.y;
    float low = -std::numeric_limits<float>::infinity(), high = std::numeric_limits<float>::infinity();
    // Keeps the dx where a * dx + b lies within [-half, half].
    const auto within = [&](float a, float b, float half) {
      if (std::abs(a) < 1e-6f) {
        if (std::abs(b) > half) low = high = std::numeric_limits<float>::quiet_NaN();
        return;
      }
      const float one = (-half - b) / a, other = (half - b) / a;
      low = std::max(low, std::min(one, other));
      high = std::min(high, std::max(one, other));
    };
    within(cos_, dy * sin_, size_.x * 0.5f);
    within(-sin_, dy * cos_, size_.y * 0.5f);
    if (!(low <= high)) {
      first = 1.0f;
      last = 0.0f;
      return;
    }
    first = center_.x + low;
    last = center_.x + high;
  }
  // Half the width and height of the turned sprite's bounding box.
  Vec2 halfExtent() const {
    return {std::abs(size_.x * 0.5f * cos_) + std::abs(size_.y * 0.5f * sin_),
            std::abs(size_.x * 0.5f * sin_) + std::abs(size_.y * 0.5f * cos_)};
  }

 private:
  std::shared_ptr<const SDL_Surface> held_;  // kept alive while sampled
  const SDL_Surface* surface_;
  Vec2 center_, size_;
  float cos_ = 1, sin_ = 0;
};
}  // namespace

void SdlRenderDevice::DrawMaskedSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation,
                                       Color tint, const std::vector<MaskShape>& masks, bool visibleInside) {
  StartCall();
  const float w = std::abs(size.x), h = std::abs(size.y);
  if (!(w >= 0.5f && h >= 0.5f) || !(tint.a > 0)) return;
  ClearIfPending();
  // Everything the picture depends on, so a still cover costs its copies a
  // frame and its look-up allocates nothing.
  maskKey_.clear();
  maskKey_.insert(maskKey_.end(),
                  {SpriteId(sprite), visibleInside ? 1 : 0, Quarter(center.x), Quarter(center.y), Quarter(w),
                   Quarter(h), Hundredth(rotation), Pack(tint)});
  for (const MaskShape& mask : masks)
    maskKey_.insert(maskKey_.end(), {SpriteId(mask.sprite), Quarter(mask.center.x), Quarter(mask.center.y),
                                     Quarter(std::abs(mask.size.x)), Quarter(std::abs(mask.size.y)),
                                     Hundredth(mask.rotation)});
  const std::uint64_t signature = Mix(kSignatureStart, maskKey_.data(), maskKey_.size() * sizeof(int));
  const MaskedPicture* hit = maskedSprites_.Find(signature);
  if (!hit || hit->key != maskKey_) {
    // A cover as large as the screen: the one it replaces goes first.
    maskedSprites_.MakeRoom(static_cast<std::size_t>(std::min(w * h, static_cast<float>(width_ * height_))) *
                            4);
    MaskedPicture made;
    made.key = maskKey_;
    std::size_t cost = 0;
    Color plain;
    if (!(SolidSprite(sprite, plain) &&
          BakePlainCover(made, center, {w, h}, rotation, tint, masks, visibleInside, plain, cost))) {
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
        raster_.pixels.assign(
            static_cast<std::size_t>(raster_.width) * static_cast<std::size_t>(raster_.height), 0);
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
      made.picture = TextureFromRaster(onScreen, cost);
      if (onScreen && !made.picture.texture && made.picture.bands.empty()) return;
    }
    hit = &maskedSprites_.Insert(signature, std::move(made), cost);
    if (raster_.pixels.capacity() > kKeptRasterPixels) std::vector<std::uint32_t>().swap(raster_.pixels);
  }
  DrawPicture(hit->picture, hit->picture.destination, 255);
}

bool SdlRenderDevice::BakePlainCover(MaskedPicture& out, Vec2 center, Vec2 size, float rotation, Color tint,
                                     const std::vector<MaskShape>& masks, bool visibleInside, Color plain,
                                     std::size_t& cost) {
  if (visibleInside || SdlAngle(rotation) != 0.0f) return false;
  const Color colour{plain.r * tint.r, plain.g * tint.g, plain.b * tint.b, plain.a * tint.a};
  // The pixels whose middles lie in the sprite, y up, clipped to the screen.
  const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
  const int left = std::max(0, first(center.x - size.x * 0.5f));
  const int right = std::min(width_, first(center.x + size.x * 0.5f));
  const int bottom = std::max(0, first(center.y - size.y * 0.5f));
  const int top = std::min(height_, first(center.y + size.y * 0.5f));
  cost = 64;
  if (right <= left || top <= bottom) return true;  // nothing on screen

  // The box around every window, within the sprite: only there is a pixel
  // worked out one by one.
  std::vector<SpriteSampler> windows;
  int boxLeft = right, boxRight = left, boxBottom = top, boxTop = bottom;
  for (const MaskShape& mask : masks) {
    const float mw = std::abs(mask.size.x), mh = std::abs(mask.size.y);
    if (!(mw >= 0.5f && mh >= 0.5f)) continue;
    windows.emplace_back(SpriteSurface(mask.sprite, SpriteBucket(mw), SpriteBucket(mh)), mask.center,
                         Vec2{mw, mh}, mask.rotation);
    const Vec2 half = windows.back().halfExtent();
    boxLeft = std::min(boxLeft, static_cast<int>(std::floor(mask.center.x - half.x)) - 1);
    boxRight = std::max(boxRight, static_cast<int>(std::ceil(mask.center.x + half.x)) + 1);
    boxBottom = std::min(boxBottom, static_cast<int>(std::floor(mask.center.y - half.y)) - 1);
    boxTop = std::max(boxTop, static_cast<int>(std::ceil(mask.center.y + half.y)) + 1);
  }
  boxLeft = std::max(boxLeft, left);
  boxRight = std::min(boxRight, right);
  boxBottom = std::max(boxBottom, bottom);
  boxTop = std::min(boxTop, top);
  const bool box = boxRight > boxLeft && boxTop > boxBottom;

  // One picture of the whole cover, its colour copied in everywhere and
  // worked out pixel by pixel only in the box: copied each frame, it blends
  // as cheaply as the software renderer can.
  const std::uint32_t plainPixel = (static_cast<std::uint32_t>(Byte(colour.a)) << 24) |
                                   (static_cast<std::uint32_t>(Byte(colour.r)) << 16) |
                                   (static_cast<std::uint32_t>(Byte(colour.g)) << 8) | Byte(colour.b);
  const std::uint32_t rgb = plainPixel & 0xFFFFFFu;
  raster_.left = left;
  raster_.top = height_ - top;
  raster_.width = right - left;
  raster_.height = top - bottom;
  raster_.pixels.assign(static_cast<std::size_t>(raster_.width) * static_cast<std::size_t>(raster_.height),
                        plainPixel);
  for (int y = box ? boxBottom : top; y < (box ? boxTop : top); ++y) {
    const float middle = static_cast<float>(y) + 0.5f;
    std::uint32_t* line = raster_.pixels.data() + static_cast<std::size_t>(top - 1 - y) * raster_.width;
    // Only the columns that some window's row can reach (a pixel to spare
    // each side): a long slanted window has a large box but thin rows.
    float first = std::numeric_limits<float>::infinity(), last = -first;
    for (const SpriteSampler& window : windows) {
      float from = 0.0f, to = 0.0f;
      window.RowSpan(middle, from, to);
      if (from > to) continue;
      first = std::min(first, from);
      last = std::max(last, to);
    }
    if (first > last) continue;
    const int fromColumn = std::max(boxLeft, static_cast<int>(std::floor(first)) - 1);
    const int toColumn = std::min(boxRight, static_cast<int>(std::ceil(last)) + 1);
    for (int x = fromColumn; x < toColumn; ++x) {
      const Vec2 point{static_cast<float>(x) + 0.5f, middle};
      float covered = 0.0f;  // how much of the point lies in a window
      for (const SpriteSampler& window : windows)
        covered = std::max(covered, static_cast<float>(window.At(point) >> 24) / 255.0f);
      if (covered <= 0.0f) continue;
      const float alpha = colour.a * (1.0f - covered);
      line[x - left] =
          alpha <= 0.0f ? 0u : (static_cast<std::uint32_t>(std::lround(alpha * 255.0f)) << 24) | rgb;
    }
  }
  out.picture = TextureFromRaster(true, cost);
  return true;
}

bool SdlRenderDevice::FillRect(Vec2 center, Vec2 size, float rotation, float cornerRadius, Color color) {
  if (SdlAngle(rotation) != 0.0f || cornerRadius >= 0.5f) return false;
  const float w = std::abs(size.x), h = std::abs(size.y);
  const int left = static_cast<int>(std::lround(center.x - w * 0.5f));
  const int right = static_cast<int>(std::lround(center.x + w * 0.5f));
  const int top = static_cast<int>(std::lround(static_cast<float>(height_) - center.y - h * 0.5f));
  const int bottom = static_cast<int>(std::lround(static_cast<float>(height_) - center.y + h * 0.5f));
  const SDL_Rect rect{left, top, right - left, bottom - top};
  if (rect.w <= 0 || rect.h <= 0) return true;
  const bool opaque = Byte(color.a) == 255;
  // An opaque fill over the whole screen leaves nothing of the clear to see.
  if (clearPending_ && !(opaque && left <= 0 && top <= 0 && right >= width_ && bottom >= height_)) ClearNow();
  clearPending_ = false;
  if (!drawing_) return true;
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderFillRect(renderer_, &rect);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlRenderDevice::DrawRect(Vec2 center, Vec2 size, float rotation, float cornerRadius, Color color) {
  StartCall();
  if (software_) {
    if (!(color.a > 0)) return;
    if (FillRect(center, size, rotation, cornerRadius, color)) return;
    ClearIfPending();
    const ShapeKey still{1,
                         Quarter(center.x),
                         Quarter(center.y),
                         Quarter(size.x),
                         Quarter(size.y),
                         Hundredth(rotation),
                         Quarter(cornerRadius),
                         Pack(color)};
    // A still shape keeps its alpha in its pixels (blending is cheapest so);
    // one that fades is kept opaque and gets its alpha when drawn, so that
    // the fade reuses one texture; an opaque one seen for the first time may
    // be a frame of a move (a sliding panel) and is drawn without being kept
    // until it holds for a second.
    if (DrawCachedShape(still, 1.0f)) return;
    const bool steady = SteadyShape(still);
    if (Byte(color.a) == 255 || steady) {
      DrawShape(still,
                RasterRoundedRect(raster_, width_, height_, center, size, rotation, cornerRadius, color),
                steady);
      return;
    }
    const Color solid = color.WithAlpha(1.0f);
    const ShapeKey key{1,
                       Quarter(center.x),
                       Quarter(center.y),
                       Quarter(size.x),
                       Quarter(size.y),
                       Hundredth(rotation),
                       Quarter(cornerRadius),
                       Pack(solid)};
    if (DrawCachedShape(key, color.a)) return;
    if (!SteadyShape(key)) {  // moving as it fades
      DrawShape(key, RasterRoundedRect(raster_, width_, height_, center, size, rotation, cornerRadius, color),
                false);
      return;
    }
    CacheAndDrawShape(
        key, RasterRoundedRect(raster_, width_, height_, center, size, rotation, cornerRadius, solid),
        color.a);
    return;
  }
  ClearIfPending();
  mesh_.Clear();
  AppendRoundedRect(mesh_, center, size, rotation, cornerRadius, color);
  Submit();
}

void SdlRenderDevice::DrawLine(Vec2 from, Vec2 to, float fromWidth, float toWidth, Color fromColor,
                               Color toColor, bool roundCaps) {
  StartCall();
  ClearIfPending();
  if (software_) {
    const ShapeKey still{2,
                         Quarter(from.x),
                         Quarter(from.y),
                         Quarter(to.x),
                         Quarter(to.y),
                         Quarter(fromWidth),
                         Quarter(toWidth),
                         Pack(fromColor),
                         Pack(toColor),
                         roundCaps ? 1 : 0};
    if (DrawCachedShape(still, 1.0f)) return;
    // A still line keeps its colours in its pixels; a fading one with one
    // alpha at both ends is kept opaque and gets its alpha when drawn; a
    // line seen for the first time may be a frame of a move (a drag, a
    // spin) and is drawn without being kept until it holds for a second.
    const bool oneAlpha = fromColor.a == toColor.a;
    const bool steady = SteadyShape(still);
    if (!oneAlpha || (Byte(fromColor.a) == 255) || steady) {
      DrawShape(
          still,
          RasterLine(raster_, width_, height_, from, to, fromWidth, toWidth, fromColor, toColor, roundCaps),
          steady);
      return;
    }
    const float alpha = oneAlpha ? fromColor.a : 1.0f;
    const Color from0 = oneAlpha ? fromColor.WithAlpha(1.0f) : fromColor;
    const Color to0 = oneAlpha ? toColor.WithAlpha(1.0f) : toColor;
    const ShapeKey key{2,
                       Quarter(from.x),
                       Quarter(from.y),
                       Quarter(to.x),
                       Quarter(to.y),
                       Quarter(fromWidth),
                       Quarter(toWidth),
                       Pack(from0),
                       Pack(to0),
                       roundCaps ? 1 : 0};
    if (DrawCachedShape(key, alpha)) return;
    if (!SteadyShape(key)) {  // moving as it fades
      DrawShape(
          key,
          RasterLine(raster_, width_, height_, from, to, fromWidth, toWidth, fromColor, toColor, roundCaps),
          false);
      return;
    }
    CacheAndDrawShape(
        key, RasterLine(raster_, width_, height_, from, to, fromWidth, toWidth, from0, to0, roundCaps),
        alpha);
    return;
  }
  mesh_.Clear();
  AppendLine(mesh_, from, to, fromWidth, toWidth, fromColor, toColor, roundCaps);
  Submit();
}

// --- Text ---

std::optional<std::string> SdlRenderDevice::ResolveFont(const std::string& name) {
  if (options_.fonts.contains(name)) return name;
  if (options_.fonts.empty()) {
    if (reportedFonts_.insert("").second) Log::Error("No fonts configured: text is not drawn");
    return std::nullopt;
  }
  const std::string fallback = options_.fonts.contains("regular") ? "regular" : options_.fonts.begin()->first;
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

SurfacePtr SdlRenderDevice::RenderText(TTF_Font* ttf, const std::string& text, TextAlign alignment,
                                       SDL_Color colour) {
  if (text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(ttf, alignment == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                 : alignment == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_CENTER);
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), colour, 0));
  }
  return SurfacePtr(TTF_RenderUTF8_Blended(ttf, text.c_str(), colour));
}

bool SdlRenderDevice::DrawTintedText(const std::string& text, const std::string& font, int pixels,
                                     Vec2 anchor, TextAlign alignment, Color color, bool prepareOnly) {
  const std::optional<std::string> name = ResolveFont(font);
  if (!name) return false;
  const int colour = Pack(color);
  const int align = static_cast<int>(alignment);
  std::uint64_t signature = Mix(kSignatureStart, text.data(), text.size());
  signature = Mix(signature, name->data(), name->size());
  const int numbers[3] = {pixels, align, colour};
  signature = Mix(signature, numbers, sizeof numbers);
  TintedText* hit = tintedTexts_.Find(signature);
  if (hit && !(hit->text == text && hit->font == *name && hit->pixels == pixels && hit->alignment == align &&
               hit->colour == colour))
    hit = nullptr;  // another text with the same signature
  if (!hit) {
    // A colour seen for the first time may be a frame of a fade.
    if (!prepareOnly && !Steady(signature)) return false;
    TTF_Font* ttf = Font(*name, pixels);
    if (!ttf) return false;
    SurfacePtr surface = RenderText(ttf, text, alignment,
                                    SDL_Color{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)});
    if (!surface) return false;
    TintedText entry{text,       *name,     pixels,
                     align,      colour,    TextureFrom(renderer_, surface.get(), software_),
                     surface->w, surface->h};
    if (!entry.texture) return false;
    const std::size_t cost =
        static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    hit = &tintedTexts_.Insert(signature, std::move(entry), cost);
  }
  if (prepareOnly) return true;
  int left = static_cast<int>(std::lround(anchor.x));
  if (alignment == TextAlign::Center) left = static_cast<int>(std::lround(anchor.x - hit->width * 0.5f));
  if (alignment == TextAlign::Right)
    left = static_cast<int>(std::lround(anchor.x - static_cast<float>(hit->width)));
  const SDL_Rect destination{
      left, static_cast<int>(std::lround(static_cast<float>(height_) - anchor.y - hit->height * 0.5f)),
      hit->width, hit->height};
  if (drawing_) SDL_RenderCopy(renderer_, hit->texture.get(), nullptr, &destination);
  return true;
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
  SurfacePtr surface = RenderText(ttf, text, alignment, SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;  // nothing to show (blank text)
  TextTexture entry{TextureFrom(renderer_, surface.get(), software_), surface->w, surface->h};
  if (!entry.texture) return nullptr;
  const std::size_t cost = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
  return &texts_.Insert(key, std::move(entry), cost);
}

void SdlRenderDevice::DrawText(const std::string& text, const std::string& font, float pixelHeight,
                               Vec2 anchor, TextAlign alignment, float rotation, Color color) {
  StartCall();
  if (text.empty() || !(pixelHeight >= 1.0f) || !(color.a > 0)) return;
  ClearIfPending();
  const int pixels = std::min(static_cast<int>(std::lround(pixelHeight)), kMaxTextPixels);
  if (keepsStillPictures_ && SdlAngle(rotation) == 0.0f &&
      DrawTintedText(text, font, pixels, anchor, alignment, color))
    return;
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

void SdlRenderDevice::PrepareSpriteSizes(const std::string& sprite, Vec2 largest) {
  // An eighth larger than asked: a layout that comes out a little larger
  // (another screen's header) is still a filter.
  const int w = std::min(static_cast<int>(std::lround(largest.x * 1.125f)), kMaxSpritePixels);
  const int h = std::min(static_cast<int>(std::lround(largest.y * 1.125f)), kMaxSpritePixels);
  if (w < 1 || h < 1 || w * h < kMasterPixels) return;
  if (const auto* master = masters_.Find(MasterKeyOf(sprite, w, h));
      master && (*master)->w >= w && (*master)->h >= h)
    return;
  RasteriseSprite(sprite, w, h, true);
}

void SdlRenderDevice::PrepareSprite(const std::string& sprite, Vec2 size, Color tint) {
  const float w = std::abs(size.x), h = std::abs(size.y);
  if (!(w >= 0.5f && h >= 0.5f) || !(tint.a > 0)) return;
  Color solid;
  if (keepsStillPictures_ && SolidSprite(sprite, solid)) return;  // drawn as a fill
  if (keepsStillPictures_)
    DrawExactSprite(sprite, {0, 0}, {w, h}, tint, true);
  else
    Sprite(sprite, SpriteBucket(w), SpriteBucket(h));
}

void SdlRenderDevice::PrepareMaskShape(const std::string& sprite, Vec2 size) {
  const float w = std::abs(size.x), h = std::abs(size.y);
  if (w >= 0.5f && h >= 0.5f) SpriteSurface(sprite, SpriteBucket(w), SpriteBucket(h));
}

void SdlRenderDevice::PrepareText(const std::string& text, const std::string& font, float pixelHeight,
                                  TextAlign alignment, Color color) {
  if (text.empty() || !(pixelHeight >= 1.0f) || !(color.a > 0)) return;
  const int pixels = std::min(static_cast<int>(std::lround(pixelHeight)), kMaxTextPixels);
  if (keepsStillPictures_)
    DrawTintedText(text, font, pixels, {0, 0}, alignment, color, true);
  else
    Text(text, font, pixels, alignment);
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
