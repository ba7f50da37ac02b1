/*
 * Derives world values on demand by recursing up the owner's parents. No result is cached, so a
 * changed local field shows in the next call. The world setters convert through the parent and
 * store local values.
 */
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace Engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform : nullptr;
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m(1.0f);
  // GLM multiplies on the right, so points are scaled first, then rotated, then translated.
  m = glm::translate(m, localPosition);
  m = glm::rotate(m, glm::radians(localRotation), Vec3(0, 0, 1));
  m = glm::scale(m, localScale);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
  // Needs a nonzero scale on each axis up the chain, since a flattened matrix has no inverse.
  return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
  return Vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
  return Vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 worldPosition) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  // Under a parent at 30 degrees, a world angle of 90 is stored as 60.
  localRotation = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale : localScale;
}

}  // namespace Engine
