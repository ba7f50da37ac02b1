/*
 * Owns the tree of game objects and drives the behaviours in it. New behaviours wait in a pending
 * list until they are woken, then take part in the update and task walks through a cached list
 * that is rebuilt after a change. Destroying happens in two steps: an object is marked first and
 * freed at the next flush, so pointers held during a walk stay valid as long as no flush runs
 * inside it.
 */
#include "engine/Scene.h"

#include "engine/Behaviour.h"

namespace Engine {

Scene::Scene() = default;

Scene::~Scene() {
  // Children go before parents, so a component's OnDestroy can still see its parent.
  std::function<void(GameObject&)> destroyComponents = [&](GameObject& o) {
    for (auto& child : o.children_) destroyComponents(*child);
    for (auto& c : o.components_) c->OnDestroy();
  };
  for (auto& root : roots_) destroyComponents(*root);
  // Objects are freed only after the OnDestroy calls are done, so a handler can still reach
  // objects in other trees.
  roots_.clear();
}

GameObject& Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, name);
  object->parent_ = parent;
  // Taken before the move; the object lives on the heap, so the reference survives the growth of
  // the sibling list.
  GameObject& ref = *object;
  SiblingsOf(parent).push_back(std::move(object));
  BehavioursChanged();
  return ref;
}

GameObject& Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
  GameObject& object = CreateObject(prefab.name, parent);
  if (prefab.build) prefab.build(object);
  // Runs after build, so Awake sees the prefab's finished subtree.
  RunPendingAwakes();
  return object;
}

// Only marks the object; it stays in its parent's list until FlushDestroyed. A null or already
// destroyed object is ignored.
void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  object->MarkDestroyed();
  hasDestroyed_ = true;
  BehavioursChanged();
}

void Scene::FlushDestroyed() {
  if (!hasDestroyed_) return;
  // Cleared before the sweep, so a Destroy called from an OnDestroy handler raises it again for
  // the next flush.
  hasDestroyed_ = false;
  BehavioursChanged();
  std::function<void(std::vector<std::unique_ptr<GameObject>>&)> sweep =
      [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto& o : list) {
          if (o->destroyed_) {
            // A destroyed object takes its whole subtree along, children notified first, whether
            // or not they are marked themselves.
            std::function<void(GameObject&)> notify = [&](GameObject& g) {
              for (auto& child : g.children_) notify(*child);
              for (auto& c : g.components_) c->OnDestroy();
            };
            notify(*o);
          } else {
            sweep(o->children_);
          }
        }
        // Erasing waits until the loop over this list has ended, as it would otherwise invalidate
        // the iteration.
        std::erase_if(list, [](const auto& o) { return o->destroyed_; });
      };
  sweep(roots_);
  // Behaviours waiting for Awake on destroyed objects are gone now.
  if (!pendingAwake_.empty()) pendingAwake_.clear();
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& root : roots_) {
    if (root->destroyed_) continue;
    if (root->name == name) return root.get();
    if (GameObject* found = root->FindDescendant(name)) return found;
  }
  return nullptr;
}

// Returns the first match in tree order, a parent before its children; returning true unwinds the
// recursion at once.
GameObject* Scene::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  std::function<bool(GameObject&)> walk = [&](GameObject& o) {
    if (!o.destroyed_ && o.tag == tag) {
      found = &o;
      return true;
    }
    for (auto& child : o.children_)
      if (walk(*child)) return true;
    return false;
  };
  for (const auto& root : roots_)
    if (walk(*root)) break;
  return found;
}

void Scene::RegisterBehaviour(Behaviour* behaviour) {
  pendingAwake_.push_back(behaviour);
  BehavioursChanged();
}

void Scene::RunPendingAwakes() {
  // Awake may add further behaviours; they are woken in the same pass.
  for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
    Behaviour* b = pendingAwake_[i];
    if (b->awoken_) continue;
    // Set before the call, so an Awake that instantiates a prefab, and so runs this function
    // again, does not wake the same behaviour twice.
    b->awoken_ = true;
    b->Awake();
  }
  pendingAwake_.clear();
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    visit(o);
    // Indices rather than iterators, because visit may add children and so move the vector; added
    // ones are visited too.
    for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

namespace {
void CollectBehaviours(GameObject& o, std::vector<Behaviour*>& out) {
  // Does not look at a behaviour's own enabled flag; the update and task walks test that at the
  // moment of the call.
  if (!o.activeSelf() || o.isDestroyed()) return;
  for (const auto& c : o.components())
    if (c->kinds() & ComponentKind::kBehaviour) out.push_back(static_cast<Behaviour*>(c.get()));
  for (const auto& child : o.children()) CollectBehaviours(*child, out);
}
}  // namespace

const std::vector<Behaviour*>& Scene::ActiveBehaviours() {
  if (!behavioursChanged_) return activeBehaviours_;
  // A walk of the list is under way (a behaviour that pauses the app from
  // its update, say): the new list goes elsewhere, the walked one stays whole.
  std::vector<Behaviour*>& out = walking_ > 0 ? spareBehaviours_ : activeBehaviours_;
  out.clear();
  for (const auto& root : roots_) CollectBehaviours(*root, out);
  // During a walk the flag stays set, so the first call after it rebuilds the main list.
  if (walking_ == 0) behavioursChanged_ = false;
  return out;
}

void Scene::UpdateBehaviours() {
  RunPendingAwakes();
  const std::vector<Behaviour*>& behaviours = ActiveBehaviours();
  // Raised after the list is fetched, so that an outermost walk rebuilds the main list and not the
  // spare one.
  ++walking_;
  for (std::size_t i = 0, n = behaviours.size(); i < n; ++i) {
    Behaviour* b = behaviours[i];
    // An earlier update may have deactivated or destroyed this one.
    if (!b->isActiveAndEnabled() || b->gameObject()->isDestroyed()) continue;
    // Start runs once, just before the first Update. It may switch its own object off, hence the
    // second check.
    if (!b->started_) {
      b->started_ = true;
      b->Start();
      if (!b->isActiveAndEnabled() || b->gameObject()->isDestroyed()) continue;
    }
    b->Update();
  }
  --walking_;
}

void Scene::UpdateTasks() {
  const std::vector<Behaviour*>& behaviours = ActiveBehaviours();
  ++walking_;
  for (std::size_t i = 0, n = behaviours.size(); i < n; ++i) {
    Behaviour* b = behaviours[i];
    // Behaviours without tasks are passed over before the activity checks.
    if (b->tasks_.empty() || !b->isActiveAndEnabled() || b->gameObject()->isDestroyed()) continue;
    b->StepTasks();
  }
  --walking_;
}

void Scene::NotifyApplicationPause(bool paused) {
  // A copy: a pause handler may change the scene, even during a walk.
  const std::vector<Behaviour*> behaviours = ActiveBehaviours();
  for (Behaviour* b : behaviours) {
    // Disabled behaviours on active objects are told as well; only destroyed ones are skipped.
    if (b->gameObject()->isDestroyed()) continue;
    b->OnApplicationPause(paused);
  }
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject* parent) {
  return parent ? parent->children_ : roots_;
}

}  // namespace Engine
