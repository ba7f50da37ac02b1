#pragma once
// What the engine's renderer asks of a backend. Every position is in screen
// pixels with the origin at the bottom-left corner and y up; rotations are
// degrees counter-clockwise; colours carry the final alpha.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Rendering.h"

namespace Engine {

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Whether frames are drawn at all (a headless device draws only when asked).
  virtual bool wantsFrame() const { return true; }
  // Whether the last frame drawn is still on show, whole, until the next one
  // is presented (a window's): a frame that would draw exactly the same calls
  // is then neither drawn nor presented.
  virtual bool keepsLastFrame() const { return false; }
  // The frame about to be drawn, told just before its BeginFrame by a loop
  // that works it out first: the signature of what is on screen after each
  // of its draw calls, in order. A device may then keep the picture of the
  // calls that stay the same from frame to frame and draw only those above.
  virtual void PlanFrame(const std::vector<std::uint64_t>& /*afterEachCall*/) {}
  virtual void BeginFrame(Color clearColor) = 0;
  // A sprite stretched over a size, centred on a point, turned about it.
  virtual void DrawSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation, Color tint) = 0;
  // The shape of a sprite mask on screen.
  struct MaskShape {
    std::string sprite;
    Vec2 center;
    Vec2 size;
    float rotation;
  };
  // A sprite drawn only inside (or only outside) the union of the masks' shapes.
  virtual void DrawMaskedSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation, Color tint,
                                const std::vector<MaskShape>& masks, bool visibleInside) = 0;
  // A filled rectangle with optionally rounded corners.
  virtual void DrawRect(Vec2 center, Vec2 size, float rotation, float cornerRadius, Color color) = 0;
  // An anti-aliased line with a width at each end, round caps on request.
  virtual void DrawLine(Vec2 from, Vec2 to, float fromWidth, float toWidth, Color fromColor, Color toColor,
                        bool roundCaps) = 0;
  // Text at a font size of pixelHeight, its line box centred vertically on
  // anchor.y; anchor.x is the left edge, the centre or the right edge as the
  // alignment says.
  virtual void DrawText(const std::string& text, const std::string& font, float pixelHeight, Vec2 anchor,
                        TextAlign alignment, float rotation, Color color) = 0;
  // Width and height in pixels of the text at that height.
  virtual Vec2 MeasureText(const std::string& text, const std::string& font, float pixelHeight) = 0;
  virtual void EndFrame() = 0;
  // Makes ready what drawing this sprite or text would take (rasterising,
  // tinting), without drawing it, so that its first show costs a copy only.
  virtual void PrepareSprite(const std::string& /*sprite*/, Vec2 /*size*/, Color /*tint*/) {}
  // Makes ready a sprite that is shown at many sizes up to largest, so that
  // drawing it at any of them costs less than rasterising it.
  virtual void PrepareSpriteSizes(const std::string& /*sprite*/, Vec2 /*largest*/) {}
  // Makes ready a mask's shape at that size (the windows of a masked sprite).
  virtual void PrepareMaskShape(const std::string& /*sprite*/, Vec2 /*size*/) {}
  virtual void PrepareText(const std::string& /*text*/, const std::string& /*font*/, float /*pixelHeight*/,
                           TextAlign /*alignment*/, Color /*color*/) {}
  // Writes the last drawn frame as PNG; false on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Plays a clip once; overlapping plays mix.
  virtual void PlayOneShot(const std::string& clip, float volume) = 0;
};

}  // namespace Engine
