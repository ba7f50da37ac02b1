#pragma once
// Turns the scene into draw calls: first the world through the main camera,
// drawables sorted by draw order (ties in tree order), then each canvas in
// its sorting order, elements in tree order.
namespace Engine {

class Scene;
class RenderDevice;

class Renderer {
 public:
  static void Draw(const Scene& scene, RenderDevice& device);
};

}  // namespace Engine
