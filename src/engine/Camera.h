#pragma once
// An orthographic camera centred on its object's position: screen pixels
// (origin bottom-left, y up) to world units and back.
#include "engine/Behaviour.h"
#include "engine/Geometry.h"

namespace Engine {

class Camera : public Component {
 public:
  float orthographicSize = 10.0f;  // half of the visible height in world units
  Color backgroundColor = Color::Hex(0x1E2A38);

  // The camera of the scene drawn to the screen (set by the first Camera created).
  static Camera* main();
  static void SetMain(Camera* camera);
  Camera();
  ~Camera() override;

  float aspect() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World units per pixel.
  float pixelsPerUnit() const;
};

}  // namespace Engine
