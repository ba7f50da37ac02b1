#pragma once
// Makes a panel cover exactly the device's safe area, once, when it is
// created: its anchors become the safe area's corners as fractions of the
// canvas's pixel rectangle, with no offsets. Sits on a "SafeArea" panel whose
// parent covers the whole canvas.
#include "engine/Behaviour.h"
#include "engine/Geometry.h"

namespace Lexigrove::UICanvas {

class SafeAreaFitter : public Engine::Behaviour {
 public:
  void Awake() override;

  // The anchors (lower left, upper right) that fit a safe area given in
  // pixels on a canvas of that pixel size.
  struct Anchors {
    Engine::Vec2 min;
    Engine::Vec2 max;
  };
  static Anchors CalculateAnchors(const Engine::Rect& safeArea, Engine::Vec2 canvasPixelSize);
};

}  // namespace Lexigrove::UICanvas
