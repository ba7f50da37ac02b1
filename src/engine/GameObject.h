#pragma once
// A scene object: name, tag, active flags, parent and children, a transform
// and components. The scene owns every object; children are owned by their
// parent. Destroy takes effect at the end of the frame.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace Engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  Transform transform;

  Scene& scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
  // Moves this object under another parent (nullptr: the scene root). With
  // worldPositionStays the world position, rotation and scale are kept.
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  int GetSiblingIndex() const;

  // A new empty child.
  GameObject& CreateChild(const std::string& childName);

  // The direct child of that name; "A/B" walks a path of children.
  GameObject* FindChild(const std::string& path) const;
  // The first object of that name in this subtree, depth first, self excluded.
  GameObject* FindDescendant(const std::string& descendantName) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  // The first component of type T on this object or below it, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marked for destruction at the end of the frame (itself and its subtree).
  bool isDestroyed() const { return destroyed_; }
  // Expires when the object is actually deleted; tweens and tasks watch it.
  std::weak_ptr<void> lifetime() const { return life_; }

 private:
  friend class Scene;
  void NotifyActiveChanged(bool wasActive);
  void MarkDestroyed();
  Component& AttachComponent(std::unique_ptr<Component> component);

  Scene& scene_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  constexpr std::uint32_t kind = kComponentKindOf<std::remove_cv_t<T>>;
  if constexpr (kind != 0) {
    for (const auto& c : components_)
      if (c->kinds() & kind) return static_cast<T*>(c.get());
  } else {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    constexpr std::uint32_t kind = kComponentKindOf<std::remove_cv_t<T>>;
    for (const auto& c : o.components_) {
      if constexpr (kind != 0) {
        if (c->kinds() & kind) out.push_back(static_cast<T*>(c.get()));
      } else if (auto* typed = dynamic_cast<T*>(c.get())) {
        out.push_back(typed);
      }
    }
    for (const auto& child : o.children_) walk(*child);
  };
  walk(*this);
  return out;
}

}  // namespace Engine
