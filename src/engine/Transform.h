#pragma once
// Position, rotation about z and scale of a scene object, relative to its
// parent; world matrices and point conversions.
#include <glm/glm.hpp>

#include "engine/Geometry.h"

namespace Engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition{0, 0, 0};
  float localRotation = 0.0f;  // degrees about z, counter-clockwise
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // Parent-to-world of the parent times local: maps local points to world.
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::mat4 localMatrix() const;

  Vec3 TransformPoint(Vec3 localPoint) const;
  Vec3 InverseTransformPoint(Vec3 worldPoint) const;

  // World position, rotation (degrees about z) and the scale seen in the world.
  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;

 private:
  GameObject& owner_;
};

}  // namespace Engine
