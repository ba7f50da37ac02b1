#pragma once
// Turns the scene into draw calls: first the world through the main camera,
// drawables sorted by draw order (ties in tree order), then each canvas in
// its sorting order, elements in tree order.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Rendering.h"

namespace Engine {

class Scene;
class RenderDevice;

// A sprite or a text that a screen shows, at the size and colour it shows in.
struct Preparation {
  bool isText = false;
  std::string name;  // the sprite, or the text
  std::string font;
  Vec2 size{0, 0};  // a sprite's pixels
  float pixelHeight = 0;
  TextAlign alignment = TextAlign::Center;
  Color color;
  bool manySizes = false;  // a sprite's largest size, for many smaller ones
  bool isMask = false;     // a mask's shape at its pixels
};

class Renderer {
 public:
  static void Draw(const Scene& scene, RenderDevice& device);
  // Every sprite and text of the canvases, shown or not yet shown, as it
  // would be drawn once shown (at full alpha); measure answers for wrapping.
  static std::vector<Preparation> CollectPreparations(const Scene& scene, RenderDevice& measure);
  // The same for one object and its subtree.
  static std::vector<Preparation> CollectPreparations(const GameObject& root, RenderDevice& measure);
};

}  // namespace Engine
