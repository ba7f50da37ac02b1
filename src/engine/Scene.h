#pragma once
// The scene: the tree of objects, creation from templates, look-ups by name,
// tag and component, and destruction at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"

namespace Engine {

class Behaviour;

// A template: a name and a function that builds the object's components and
// children. Instantiate runs it on a fresh object.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new empty object under parent (nullptr: the scene root).
  GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Builds a copy of the template under parent and runs its creation hooks.
  GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  // Marks the object (and its subtree) for destruction at the end of the frame.
  void Destroy(GameObject* object);
  // Deletes everything marked; called by the frame loop after the tweens.
  void FlushDestroyed();
  // Asks for the pictures of the object and its subtree, shown or not, to
  // be made ready over the next frames as they would be drawn now (the
  // letters of a board about to be shown). The frame loop takes the asks
  // before the frame's destroys.
  void PrepareAhead(GameObject& object) { preparationAsks_.push_back(&object); }
  std::vector<GameObject*> TakePreparationAsks() { return std::exchange(preparationAsks_, {}); }

  // First object with that name, depth first from the roots, inactive included.
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = true) const {
    for (const auto& root : roots_)
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Runs Awake on every behaviour added since the last call.
  void RunPendingAwakes();
  // One frame of behaviour work: Start where due, then Update of every active
  // behaviour, in tree order.
  void UpdateBehaviours();
  // Resumes the step-wise tasks whose wait is over.
  void UpdateTasks();
  // Tells every behaviour that the app was paused or resumed.
  void NotifyApplicationPause(bool paused);
  // Visits every object depth first in tree order (drawing order of the UI).
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;
  // Something that decides which behaviours run, or in what order, changed:
  // an object was created, destroyed, moved or (de)activated, a behaviour added.
  void BehavioursChanged() { behavioursChanged_ = true; }

 private:
  friend class GameObject;
  void RegisterBehaviour(Behaviour* behaviour);
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* parent);

  std::vector<std::unique_ptr<GameObject>> roots_;
  // The behaviours of the objects active by themselves up to the root, in
  // tree order; made again only after the scene changed.
  const std::vector<Behaviour*>& ActiveBehaviours();
  std::vector<Behaviour*> pendingAwake_;
  std::vector<GameObject*> preparationAsks_;
  bool hasDestroyed_ = false;
  std::vector<Behaviour*> activeBehaviours_;
  std::vector<Behaviour*> spareBehaviours_;  // the list being walked when a walk changes the scene
  bool behavioursChanged_ = true;
  int walking_ = 0;
};

}  // namespace Engine
