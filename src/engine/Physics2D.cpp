/*
 * Finds the box collider under a world point. OverlapPoint walks the scene's roots depth first,
 * and ContainsWorldPoint does the test in each box's local frame, where the box is never turned.
 */
#include "engine/Physics2D.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Engine {

bool BoxCollider2D::ContainsWorldPoint(Vec2 worldPoint) const {
  const Vec3 local = gameObject()->transform.InverseTransformPoint(Vec3(worldPoint, 0.0f));
  // Edges count as inside: size 1 with offset 0 covers -0.5 to 0.5.
  const Vec2 half = size * 0.5f;
  return local.x >= offset.x - half.x && local.x <= offset.x + half.x && local.y >= offset.y - half.y &&
         local.y <= offset.y + half.y;
}

BoxCollider2D* Physics2D::OverlapPoint(const Scene& scene, Vec2 worldPoint) {
  BoxCollider2D* hit = nullptr;
  std::function<bool(GameObject&)> walk = [&](GameObject& o) {
    // Leaving here skips the children too, so an inactive or destroyed parent hides its whole
    // subtree.
    if (!o.activeSelf() || o.isDestroyed()) return false;
    for (const auto& c : o.components())
      if (auto* box =
              (c->kinds() & ComponentKind::kBoxCollider2D) ? static_cast<BoxCollider2D*>(c.get()) : nullptr;
          box && box->enabled && box->ContainsWorldPoint(worldPoint)) {
        hit = box;
        return true;
      }
    // An object's own colliders win over those of its children; true unwinds the whole walk.
    for (const auto& child : o.children())
      if (walk(*child)) return true;
    return false;
  };
  for (const auto& root : scene.roots())
    if (walk(*root)) break;
  return hit;
}

}  // namespace Engine
