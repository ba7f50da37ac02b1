#pragma once
// World-space drawables seen through the camera: sprites, two-point lines and
// text labels. Each has a draw order; equal orders draw in tree order.
#include <string>

#include "engine/Graphic.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };

// How a sprite meets the sprite masks of the world: drawn everywhere, only
// inside the masks' shapes, or only outside them (a cover with windows).
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A sprite drawn centred on its object (shifted by pivot), size in world units
// before the object's scale.
class SpriteRenderer : public Graphic {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(std::string sprite_, Vec2 size_) : sprite(std::move(sprite_)), size(size_) {}
  std::string sprite;  // sprite name: assets/sprites/<name>.svg
  Vec2 size{1, 1};     // world units at scale 1
  // For a sprite shown at many sizes (a panel sized to what it holds): the largest it can
  // take (world units at scale 1), made ready with the screens even while it
  // is hidden, so that every smaller size costs a filter, not a rasterising.
  // Zero: none.
  Vec2 largestSize{0, 0};
  Vec2 pivot{0.5f, 0.5f};  // the point of the sprite that sits on the object's position
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;
};

// A shape that is not drawn itself: the opaque parts of its sprite are where
// masked sprites show (VisibleInsideMask) or are cut away (VisibleOutsideMask).
class SpriteMask : public Component {
 public:
  SpriteMask() = default;
  SpriteMask(std::string sprite_, Vec2 size_) : sprite(std::move(sprite_)), size(size_) {}
  std::string sprite;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
};

// A straight line between two points, with round caps when capVertices > 0.
class LineRenderer : public Graphic {
 public:
  Vec3 startPoint{0, 0, 0};
  Vec3 endPoint{0, 0, 0};
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = false;  // false: points are local to the object
  int capVertices = 0;         // > 0: round caps
  int sortingOrder = 0;
  void SetPosition(int index, Vec3 point) { (index == 0 ? startPoint : endPoint) = point; }
  Vec3 GetPosition(int index) const { return index == 0 ? startPoint : endPoint; }
  // Alpha multiplies both end colours.
};

// A text label in the world, centred on its object.
class TextMesh : public Graphic {
 public:
  std::string text;
  std::string font = "bold";  // font name: regular, medium, bold, display
  float fontSize = 1.0f;      // font size in world units at scale 1 (a capital is about 0.7 of it)
  TextAlign alignment = TextAlign::Center;
  int sortingOrder = 0;
};

}  // namespace Engine
