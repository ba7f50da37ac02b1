#pragma once
// 2D box colliders in the world and a point query for the first one under a point.
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Engine {

class Scene;

// An axis-aligned box in the object's local frame (turned and scaled with it).
class BoxCollider2D : public Component {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size_, Vec2 offset_ = {0, 0}) : size(size_), offset(offset_) {}
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  bool ContainsWorldPoint(Vec2 worldPoint) const;
};

class Physics2D {
 public:
  // The first enabled collider on an active object that contains the point,
  // in tree order; nullptr when none does.
  static BoxCollider2D* OverlapPoint(const Scene& scene, Vec2 worldPoint);
};

}  // namespace Engine
