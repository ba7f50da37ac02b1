#pragma once
// A render device that draws nothing: it folds every draw call of a frame,
// with all its parameters, into one 64-bit signature. Two frames with the
// same signature put the same pixels on screen, so a window whose last frame
// is still on show can skip drawing and presenting the second one. Text
// measurements go to the real device, as wrapping and fitting need them.
// It also keeps the signature as it stood after each draw call: two frames
// whose first n calls are the same show the same pixels after those calls.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/RenderDevice.h"

namespace Engine {

class FrameSignature : public RenderDevice {
 public:
  // Starts a new signature; measure answers text measurements.
  void Reset(RenderDevice* measure);
  std::uint64_t value() const { return hash_; }
  // The signature after each draw call of the frame, in order (its room is
  // kept from frame to frame).
  const std::vector<std::uint64_t>& afterEachCall() const { return afterEachCall_; }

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
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }

 private:
  void Bytes(const void* data, std::size_t size);
  void EndCall() { afterEachCall_.push_back(hash_); }
  void Text(std::string_view text);
  void Number(float value) { Bytes(&value, sizeof value); }
  void Number(int value) { Bytes(&value, sizeof value); }
  void Point(Vec2 p) {
    Number(p.x);
    Number(p.y);
  }
  void Paint(Color c) {
    Number(c.r);
    Number(c.g);
    Number(c.b);
    Number(c.a);
  }

  RenderDevice* measure_ = nullptr;
  std::uint64_t hash_ = 0;
  std::vector<std::uint64_t> afterEachCall_;
};

}  // namespace Engine
