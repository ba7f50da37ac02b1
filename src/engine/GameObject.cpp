/*
 * Keeps the object tree and the effective active state that follows from it. An object counts as
 * active when its own flag and those of its ancestors are set, so SetActive and SetParent both
 * take that state before the change and pass it to NotifyActiveChanged, which tells components if
 * it flipped. Ownership sits in the sibling lists handed out by the scene, and moves and reorders
 * work on those lists. Components pass through AttachComponent, which records their kind bits for
 * quick lookup.
 */
#include "engine/GameObject.h"

#include "engine/Behaviour.h"
#include "engine/Physics2D.h"
#include "engine/Rendering.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace Engine {

// AttachComponent sets the owner after the component has been constructed, so a component's
// constructor cannot use this.
Transform& Component::transform() const {
  return gameObject_->transform;
}
bool Component::isActiveAndEnabled() const {
  return enabled && gameObject_ && gameObject_->activeInHierarchy();
}

// Members initialise in declaration order, so transform is built before scene_ and parent_ are
// set; its constructor may keep the reference but must not read those through it.
GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), transform(*this), scene_(scene) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// The scene is told whenever the flag flips, even under an inactive parent, where the effective
// state stays false and no component is notified.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  scene_.BehavioursChanged();
  NotifyActiveChanged(wasActive);
}

void GameObject::NotifyActiveChanged(bool wasActive) {
  const bool nowActive = activeInHierarchy();
  if (wasActive == nowActive) return;
  // Parents come before children. The starting object is exempt from the own-flag test because on
  // SetActive(false) its flag is already off, yet its components must still hear of it.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    // A child that is inactive by itself does not change.
    if (&o != this && !o.activeSelf_) return;
    for (auto& c : o.components_) c->OnActiveInHierarchyChanged(nowActive);
    for (auto& child : o.children_) walk(*child);
  };
  walk(*this);
}

// The object lands last among its new siblings. Without worldPositionStays the local values stay,
// so the world pose may shift with the new parent.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // never under its own subtree
  // State and world pose must be read while parent_ is still the old parent; afterwards they would
  // be computed through the new one.
  const bool wasActive = activeInHierarchy();
  Vec3 worldPos{}, worldScale{};
  float worldRot = 0;
  if (worldPositionStays) {
    worldPos = transform.position();
    worldRot = transform.rotation();
    worldScale = transform.lossyScale();
  }
  auto& from = scene_.SiblingsOf(parent_);
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase; erasing the entry while it still held the pointer
  // would delete this very object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  scene_.SiblingsOf(parent_).push_back(std::move(self));
  scene_.BehavioursChanged();
  if (worldPositionStays) {
    transform.SetPosition(worldPos);
    transform.SetRotation(worldRot);
    // Local scale is what remains after the new parent's: a world scale of 6 under a parent scale
    // of 2 becomes 3.
    const Vec3 parentScale = parent_ ? parent_->transform.lossyScale() : Vec3(1, 1, 1);
    transform.localScale = worldScale / parentScale;
  }
  NotifyActiveChanged(wasActive);
}

void GameObject::SetAsLastSibling() {
  auto& siblings = scene_.SiblingsOf(parent_);
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  // Rotating keeps the order of the others: moving B in A, B, C, D gives A, C, D, B.
  std::rotate(it, it + 1, siblings.end());
  scene_.BehavioursChanged();
}

void GameObject::SetAsFirstSibling() {
  auto& siblings = scene_.SiblingsOf(parent_);
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  // The mirror case: moving C in A, B, C, D gives C, A, B, D.
  std::rotate(siblings.begin(), it, it + 1);
  scene_.BehavioursChanged();
}

int GameObject::GetSiblingIndex() const {
  const auto& siblings = scene_.SiblingsOf(parent_);
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

GameObject& GameObject::CreateChild(const std::string& childName) {
  return scene_.CreateObject(childName, this);
}

// Each step takes the first child of that name and does not backtrack: if two children are called
// A and just the second has a B, "A/B" finds nothing. A trailing slash, as in "A/", looks for a
// child with an empty name.
GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* current = this;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (const auto& child : current->children_)
      if (child->name == part) {
        next = child.get();
        break;
      }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(current == this ? nullptr : current);
}

// A match deep under the first child wins over a direct child that comes later. Inactive objects
// are found too.
GameObject* GameObject::FindDescendant(const std::string& descendantName) const {
  for (const auto& child : children_) {
    if (child->name == descendantName) return child.get();
    if (GameObject* found = child->FindDescendant(descendantName)) return found;
  }
  return nullptr;
}

namespace {
// The engine types a component is, worked out once when it is added.
std::uint32_t KindsOf(const Component& c) {
  std::uint32_t kinds = 0;
  const auto add = [&](auto* typed, std::uint32_t kind) {
    if (typed) kinds |= kind;
  };
  // The casts also succeed for derived classes, so one component can carry several bits.
  // GetComponent tests just the bit for a type that has one, so a new kind needs its line here or
  // lookups would miss it.
  add(dynamic_cast<const Behaviour*>(&c), ComponentKind::kBehaviour);
  add(dynamic_cast<const BoxCollider2D*>(&c), ComponentKind::kBoxCollider2D);
  add(dynamic_cast<const Button*>(&c), ComponentKind::kButton);
  add(dynamic_cast<const Canvas*>(&c), ComponentKind::kCanvas);
  add(dynamic_cast<const CanvasGroup*>(&c), ComponentKind::kCanvasGroup);
  add(dynamic_cast<const Image*>(&c), ComponentKind::kImage);
  add(dynamic_cast<const LineRenderer*>(&c), ComponentKind::kLineRenderer);
  add(dynamic_cast<const RectTransform*>(&c), ComponentKind::kRectTransform);
  add(dynamic_cast<const SpriteMask*>(&c), ComponentKind::kSpriteMask);
  add(dynamic_cast<const SpriteRenderer*>(&c), ComponentKind::kSpriteRenderer);
  add(dynamic_cast<const Text*>(&c), ComponentKind::kText);
  add(dynamic_cast<const TextMesh*>(&c), ComponentKind::kTextMesh);
  return kinds;
}
}  // namespace

// Owner and kinds are filled in before the scene sees the behaviour. The reference stays valid
// after the move, since only the owning pointer changes hands.
Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  component->kinds_ = KindsOf(*component);
  Component& ref = *component;
  components_.push_back(std::move(component));
  if (ref.kinds() & ComponentKind::kBehaviour) scene_.RegisterBehaviour(static_cast<Behaviour*>(&ref));
  return ref;
}

// Nothing is deleted here; the subtree is flagged and its behaviours' tasks are stopped. Setting
// the flag first makes a repeated call return at once.
void GameObject::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  for (auto& c : components_)
    if (c->kinds() & ComponentKind::kBehaviour) static_cast<Behaviour*>(c.get())->StopAllTasks();
  for (auto& child : children_) child->MarkDestroyed();
}

}  // namespace Engine
