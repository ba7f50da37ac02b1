#pragma once
// What every drawable shares: a colour with alpha that tweens can fade.
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

}  // namespace Engine
