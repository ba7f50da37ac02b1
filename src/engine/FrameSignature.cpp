/*
 * Folds a frame's draw calls into a running hash instead of drawing them. Reset starts a frame,
 * then each call mixes in a number for its kind followed by its parameters, and each draw call
 * ends by recording the hash so far. Since every step continues from the last hash, the order of
 * calls counts as well as their content.
 */
#include "engine/FrameSignature.h"

#include <cstring>

namespace Engine {
namespace {
constexpr std::uint64_t kOffset = 0xCBF29CE484222325ull;
constexpr std::uint64_t kPrime = 0x100000001B3ull;
}  // namespace

void FrameSignature::Reset(RenderDevice* measure) {
  // Only borrowed: the device must outlive any MeasureText call made through it.
  measure_ = measure;
  hash_ = kOffset;
  afterEachCall_.clear();
}

// FNV-1a over the bytes of every parameter.
void FrameSignature::Bytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t hash = hash_;
  // The product wraps modulo 2^64, which is well defined for unsigned values.
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  hash_ = hash;
}

void FrameSignature::Text(std::string_view text) {
  const auto size = static_cast<int>(text.size());
  // The length goes first so that neighbouring strings keep their boundary: "ab" then "c" must not
  // hash like "a" then "bc".
  Number(size);
  Bytes(text.data(), text.size());
}

void FrameSignature::BeginFrame(Color clearColor) {
  // No EndCall here: the clear colour shapes every later entry but adds none, so entry 0 belongs
  // to the first draw call.
  Number(1);
  Paint(clearColor);
}

void FrameSignature::DrawSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation,
                                Color tint) {
  Number(2);
  Text(sprite);
  Point(center);
  Point(size);
  Number(rotation);
  Paint(tint);
  EndCall();
}

void FrameSignature::DrawMaskedSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation,
                                      Color tint, const std::vector<MaskShape>& masks, bool visibleInside) {
  Number(3);
  Text(sprite);
  Point(center);
  Point(size);
  Number(rotation);
  Paint(tint);
  Number(visibleInside ? 1 : 0);
  for (const MaskShape& mask : masks) {
    Text(mask.sprite);
    Point(mask.center);
    Point(mask.size);
    Number(mask.rotation);
  }
  EndCall();
}

void FrameSignature::DrawRect(Vec2 center, Vec2 size, float rotation, float cornerRadius, Color color) {
  Number(4);
  Point(center);
  Point(size);
  Number(rotation);
  Number(cornerRadius);
  Paint(color);
  EndCall();
}

void FrameSignature::DrawLine(Vec2 from, Vec2 to, float fromWidth, float toWidth, Color fromColor,
                              Color toColor, bool roundCaps) {
  Number(5);
  Point(from);
  Point(to);
  Number(fromWidth);
  Number(toWidth);
  Paint(fromColor);
  Paint(toColor);
  Number(roundCaps ? 1 : 0);
  EndCall();
}

void FrameSignature::DrawText(const std::string& text, const std::string& font, float pixelHeight,
                              Vec2 anchor, TextAlign alignment, float rotation, Color color) {
  Number(6);
  Text(text);
  Text(font);
  Number(pixelHeight);
  Point(anchor);
  Number(static_cast<int>(alignment));
  Number(rotation);
  Paint(color);
  EndCall();
}

Vec2 FrameSignature::MeasureText(const std::string& text, const std::string& font, float pixelHeight) {
  // Without a device to ask, all text measures as zero.
  return measure_ ? measure_->MeasureText(text, font, pixelHeight) : Vec2{0, 0};
}

}  // namespace Engine
