#pragma once
// The base of everything that sits on a scene object.

namespace Engine {

class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  // Active in the hierarchy and enabled.
  bool isActiveAndEnabled() const;

  bool enabled = true;

 protected:
  // Called by the scene when the owning object's activeInHierarchy changes.
  virtual void OnActiveInHierarchyChanged(bool /*active*/) {}
  // Called once, just before the component is deleted at the end of a frame.
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
};

}  // namespace Engine
