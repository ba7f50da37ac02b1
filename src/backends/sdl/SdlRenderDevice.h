#pragma once
// The engine's render device over an SDL_Renderer: SVG sprites rasterised at
// the size they are drawn, anti-aliased shapes and lines as triangle meshes,
// SDL_ttf text, all alpha-blended. Screen positions arrive in pixels with the
// origin bottom-left and y up and are turned into SDL's top-left origin here.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "backends/sdl/LruCache.h"
#include "backends/sdl/ShapeMesh.h"
#include "backends/sdl/ShapeRaster.h"
#include "backends/sdl/TurnedPicture.h"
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
  bool keepsFrames = false;  // a presented frame stays on show (windows): still frames are skipped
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
  bool keepsLastFrame() const override;
  void PlanFrame(const std::vector<std::uint64_t>& afterEachCall) override;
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
  void PrepareSprite(const std::string& sprite, Vec2 size, Color tint) override;
  void PrepareSpriteSizes(const std::string& sprite, Vec2 largest) override;
  void PrepareMaskShape(const std::string& sprite, Vec2 size) override;
  void PrepareText(const std::string& text, const std::string& font, float pixelHeight, TextAlign alignment,
                   Color color) override;
  bool SaveScreenshot(const std::string& path) override;

  // Makes the next frame draw on a device that draws only when asked.
  void RequestFrame() { requested_ = true; }
  // Shows the frame drawn since the last call; nothing when none was drawn.
  void Present();
  // The output changed size (pixels).
  void Resize(int width, int height);
  // Forgets every texture, for when the renderer lost them (device reset).
  void ReleaseTextures();
  // What is on show is no longer the last frame (the window was uncovered):
  // the next frame draws in full.
  void Invalidate() { shownFrameWhole_ = false; }

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t cachedSpriteCount() const { return sprites_.size(); }
  std::size_t cachedTextCount() const { return texts_.size(); }
  // Bytes of texture memory held by the caches of sprites, texts and shapes.
  std::size_t cachedTextureBytes() const;
  // How many of the last frame's first draw calls were shown from the kept
  // still layers rather than drawn (0: it was drawn in full).
  std::size_t callsFromStillLayers() const { return callsFromLayer_; }
  // Bytes held by the still layers (a frame-sized picture once kept).
  std::size_t stillLayerBytes() const {
    return layer_ ? static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4 : 0;
  }
  // How many times a sprite's document has been rasterised.
  std::size_t rasterisedSprites() const { return rasterisedSprites_; }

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
  // A slice of rows of a picture cut to the columns that show.
  struct Band {
    TexturePtr texture;
    SDL_Rect destination{0, 0, 0, 0};
  };
  struct ShapeTexture {
    TexturePtr texture;       // null: nothing of the shape is on screen (or it is in bands)
    std::vector<Band> bands;  // a mostly empty picture (a slanted line) as slices
    SDL_Rect destination{0, 0, 0, 0};
    // The opaque middle of the picture, copied without blending when drawn at
    // full alpha (blending costs the software renderer most); empty: none.
    // One colour all over (a panel), it is filled; otherwise its pixels are a
    // texture of their own that never blends: switching one texture's blend
    // mode back and forth makes SDL remake (and allocate) its blit map in
    // every frame.
    SDL_Rect coreRect{0, 0, 0, 0};  // within the picture
    TexturePtr core;
    bool coreFilled = false;
    SDL_Color coreColour{0, 0, 0, 255};
    bool hasCore() const { return core || coreFilled; }
    // The same pixels for blending at the other alpha (full or less) than
    // the first draw's, made when first needed: -1 not drawn yet, 1 fading.
    mutable signed char firstDrawnFading = -1;
    mutable TexturePtr otherAlpha;
    // The bytes the core's copy takes (0 without one, or when it is filled).
    std::size_t coreBytes() const {
      return core ? static_cast<std::size_t>(coreRect.w) * static_cast<std::size_t>(coreRect.h) * 4 : 0;
    }
  };
  // Cuts what raster_ holds into bands when most of its box is empty; false
  // when it is kept whole.
  bool AddBands(ShapeTexture& shape, std::size_t& cost);
  // Finds the picture's opaque middle (pixels ARGB8888, pitch in pixels) and
  // copies it into a texture of its own.
  void AddOpaqueCore(ShapeTexture& shape, const std::uint32_t* pixels, int width, int height, int pitch);
  // Draws the picture at destination with that alpha.
  void DrawPicture(const ShapeTexture& shape, const SDL_Rect& destination, Uint8 alpha);
  // A streaming texture's pixels in another one like it; null when it cannot be read.
  TexturePtr CopyOfTexture(SDL_Texture* texture);

  SDL_Texture* Sprite(const std::string& name, int width, int height);
  // The sprite rasterised at that pixel size (ARGB8888), or nullptr.
  // A large one asked for at a second size (or with keepLargest) is kept as
  // its largest raster.
  SurfacePtr RasteriseSprite(const std::string& name, int width, int height, bool keepLargest = false);
  SurfacePtr RasteriseSvg(const std::string& name, int width, int height);
  // Large sprites' largest rasters, by sprite id (and, for a document that
  // keeps its own proportions, by width over height in 1024ths): smaller
  // sizes, down to half on each side, are filtered down from them.
  static constexpr int kMasterPixels = 256 * 256;
  using MasterKey = std::pair<int, int>;
  MasterKey MasterKeyOf(const std::string& name, int width, int height);
  // The largest raster that a picture of that size is filtered down from,
  // or nullptr (none kept, or the size is not within it).
  const SDL_Surface* MasterFor(const MasterKey& key, int width, int height);
  // A large sprite's picture at that size, tinted (RGBA bytes), filtered
  // from its largest raster straight into a readable texture; false when
  // it is not such a sprite or the size is the raster's own.
  bool FilterExactPicture(const std::string& name, int width, int height, std::uint32_t tint,
                          ShapeTexture& picture);
  std::vector<signed char> stretchable_;  // by sprite id: -1 not known yet
  std::map<MasterKey, std::pair<int, int>> largeRasterSizes_;
  std::size_t rasterisedSprites_ = 0;  // the last size each was rasterised at
  // Shared, so that a surface in use stays whole when a later look-up of the
  // same drawing pushes it out of the cache.
  std::shared_ptr<const SDL_Surface> SpriteSurface(const std::string& name, int width, int height);
  const std::string* SpriteSource(const std::string& name);
  const TextTexture* Text(const std::string& text, const std::string& font, int pixels, TextAlign alignment);
  TTF_Font* Font(const std::string& name, int pixels);
  static SurfacePtr RenderText(TTF_Font* ttf, const std::string& text, TextAlign alignment, SDL_Color colour);
  // Software renderer: a still text drawn from a texture that holds its colour,
  // an unscaled blend; false when it is not (yet) such a text.
  bool DrawTintedText(const std::string& text, const std::string& font, int pixels, Vec2 anchor,
                      TextAlign alignment, Color color, bool prepareOnly = false);
  std::optional<std::string> ResolveFont(const std::string& name);
  void Submit();
  // Draws a rasterised shape from the cache at that alpha; false when it is not cached.
  bool DrawCachedShape(const ShapeKey& key, float alpha);
  // Caches what raster_ holds (or nothing, when the shape was off screen) and draws it.
  void CacheAndDrawShape(const ShapeKey& key, bool rasterised, float alpha);
  // Draws what raster_ holds, kept under the key or (a frame of a move) not.
  void DrawShape(const ShapeKey& key, bool rasterised, bool keep);
  // Whether a shape with this key was drawn in the last frame too; notes it for the next.
  bool SteadyShape(const ShapeKey& key);
  // Software renderer: a sprite drawn at the same pixel size as in the last
  // frame is kept at exactly that size with its colour in its pixels, so that
  // drawing it is an unscaled blend; false when it is not (yet) such a sprite.
  // With prepareOnly the sprite is made ready and not drawn.
  // A turned sprite is copied turned.
  bool DrawExactSprite(const std::string& sprite, Vec2 center, Vec2 size, Color tint,
                       bool prepareOnly = false, float rotation = 0.0f);
  // Software renderer: a sprite shrinking (and growing back) in a colour
  // that holds is its kept picture from its last still size, scaled: no
  // rasterising of every size it passes, no tint when drawn; false when
  // there is no such picture, or the size is larger than it or under half.
  bool DrawStillSpriteScaled(int id, int colour, Vec2 center, Vec2 size, float rotation);
  // Each sprite's (by id and colour) last still size in whole pixels.
  struct StillSizes {
    std::pair<int, int> last, largest;
  };
  std::unordered_map<std::uint64_t, StillSizes> lastStillSize_;
  // A solid rectangle on whole pixels, filled; false when it is turned or rounded.
  bool FillRect(Vec2 center, Vec2 size, float rotation, float cornerRadius, Color color);
  // The clear of this frame, unless the first thing drawn covers the screen.
  void ClearIfPending() {
    if (clearPending_) ClearNow();
  }
  void ClearNow();
  int SpriteId(const std::string& name);
  // Whether the sprite is one colour all over (a plain square, opaque or
  // not), and which.
  bool SolidSprite(const std::string& sprite, Color& colour);
  struct SolidKnowledge {
    bool tested = false, solid = false;
    Color colour;
  };
  std::vector<SolidKnowledge> solidSprites_;  // by sprite id
  // A texture of what raster_ holds; null texture when nothing was rasterised.
  ShapeTexture TextureFromRaster(bool rasterised, std::size_t& cost);
  void SetTint(SDL_Texture* texture, Color color);
  // Software renderer: a turned or scaled copy of a readable texture, with
  // its colour and alpha modulation, worked out here and blended a band of
  // rows at a time (SDL would make and fill a surface for it in every draw);
  // false when the texture cannot be read or is drawn unturned at its size.
  bool DrawTurned(SDL_Texture* texture, const PicturePlacement& placement);
  // Draws what raster_ holds through the band, without keeping it.
  void DrawRaster();
  bool MakeBand();
  static constexpr int kBandRows = 64;
  TexturePtr band_;  // a band of rows as wide as the screen
  std::vector<std::uint32_t> bandPixels_;
  void Copy(SDL_Texture* texture, SDL_FRect destination, float rotation, SDL_FPoint pivot);

  // The still layers: a frame that keeps its first calls from the frames
  // before and changes above them (confetti over a panel, a clock's tick)
  // starts from a copy of the picture those calls left, kept from an earlier
  // frame, and draws the rest. The calls below still run, drawing nothing,
  // so that every cache and every "drawn last frame" note stays as a frame
  // drawn in full would leave it. Windows drawing in software only, whose
  // frame loop tells each frame's plan.
  static constexpr std::size_t kNoCall = std::numeric_limits<std::size_t>::max();
  // Each draw call starts here: the kept layer goes in, or is taken, where due.
  void StartCall() { ReachCall(callIndex_++); }
  void ReachCall(std::size_t index);
  void KeepLayer(std::size_t calls);
  // Whether frames are drawn straight into the window (see BeginFrame).
  bool DrawsIntoWindow();
  int outputWidth_ = 0, outputHeight_ = 0;  // the window's, when last seen
  void DropLayer();
  // What the picture caches have taken in and let go of: a call drawn again
  // with the same parameters shows the same pixels while nothing went out
  // of them since, and it found what it drew in them (it noted nothing as
  // seen for the first time).
  std::size_t CacheRemovals() const;
  std::size_t CacheChanges() const;
  bool keepsStillLayers_ = false;
  TexturePtr layer_;                     // the picture after layerCalls_ calls
  std::size_t layerCalls_ = 0;           // 0: no layer is kept
  std::uint64_t layerSignature_ = 0;     // the frame's signature after those calls
  std::size_t layerRemovals_ = 0;        // CacheRemovals() when it was kept
  std::size_t frameChanges_ = 0;         // CacheChanges() when the frame began
  std::vector<std::uint64_t> plan_;      // this frame's signatures after each call
  std::vector<std::uint64_t> lastPlan_;  // the last frame drawn's
  bool planned_ = false;                 // plan_ is the coming frame's
  std::size_t callIndex_ = 0;
  std::size_t restoreAt_ = kNoCall, keepAt_ = kNoCall;
  std::size_t callsFromLayer_ = 0;
  bool drawing_ = true;     // false while the calls below the kept layer run
  bool frameWhole_ = true;  // false: the frame did not come out as planned

  SDL_Renderer* renderer_;
  int width_, height_;
  RenderOptions options_;
  // The software renderer puts vertices on whole pixels: its shapes are
  // rasterised here instead, kept as textures and copied.
  bool software_ = false;
  // Software drawing of every frame: still sprites and texts are kept at
  // their exact size with their colour in their pixels (not for a device
  // that draws only now and then, which keeps the size buckets alone).
  bool keepsStillPictures_ = false;
  bool requested_ = false;
  bool frameDrawn_ = false;
  bool shownFrameWhole_ = false;  // the last frame drawn is on show
  bool clearPending_ = false;
  Color clearColor_ = Color::Black();
  TexturePtr target_;
  Uint32 frameFormat_ = SDL_PIXELFORMAT_ARGB8888;  // target_'s (and layer_'s)
  std::optional<SDL_Rect> presentArea_;

  std::map<std::string, std::optional<std::string>> spriteSources_;  // nullopt: missing or broken
  LruCache<SpriteKey, TexturePtr> sprites_;
  LruCache<TextKey, TextTexture> texts_;
  LruCache<FontKey, FontPtr> fonts_;
  // Shapes drawn by the software renderer, so a still screen costs copies only.
  LruCache<ShapeKey, ShapeTexture> shapes_;
  // A sprite drawn through masks, made once for every parameter it depends
  // on (kept in full beside the signature that finds it).
  struct MaskedPicture {
    std::vector<int> key;
    ShapeTexture picture;
  };
  // The masked picture of a plain, unturned sprite shown outside its masks,
  // worked out pixel by pixel only in the box around the masks; false when
  // it is not such a sprite.
  bool BakePlainCover(MaskedPicture& out, Vec2 center, Vec2 size, float rotation, Color tint,
                      const std::vector<MaskShape>& masks, bool visibleInside, Color plain,
                      std::size_t& cost);
  LruCache<std::uint64_t, MaskedPicture> maskedSprites_;
  std::vector<int> maskKey_;  // kept: the look-up of a still cover allocates nothing
  LruCache<SpriteKey, std::shared_ptr<const SDL_Surface>> spriteSurfaces_;
  // Sprites at exactly their drawn size with their colour in their pixels:
  // sprite id, width, height, colour (RGBA bytes).
  using ExactKey = std::array<int, 4>;
  LruCache<ExactKey, ShapeTexture> exactSprites_;
  LruCache<MasterKey, std::shared_ptr<const SDL_Surface>> masters_;  // see kMasterPixels
  std::unordered_map<std::string, int> spriteIds_;
  // Texts with their colour in their pixels, by a signature of all they show.
  struct TintedText {
    std::string text, font;
    int pixels = 0, alignment = 0, colour = 0;
    TexturePtr texture;
    int width = 0, height = 0;
  };
  LruCache<std::uint64_t, TintedText> tintedTexts_;
  // Whether a picture with this signature was drawn in the last frame too (it
  // is still, not a frame of an animation, and worth keeping as it is); notes
  // it for the next frame.
  bool Steady(std::uint64_t signature);
  std::vector<std::uint64_t> drawnNow_, drawnBefore_;
  // The frames in which each sprite (by id) was drawn last, and before that.
  struct SpriteFrames {
    long long last = -2, before = -2;
  };
  std::vector<SpriteFrames> spriteFrames_;
  long long frameNumber_ = 0;  // signatures, this frame's and the last one's (sorted)
  std::set<std::string> reportedFonts_;
  Mesh mesh_;
  RasterImage raster_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace Engine::Sdl
