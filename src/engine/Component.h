#pragma once
// The base of everything that sits on a scene object.
#include <cstdint>

namespace Engine {

class GameObject;
class Transform;

// The engine's own component types that a frame looks up on every element
// (the renderer's walks, the canvas's event routing): each component's kinds
// are found once, when it is added, so that looking one up is a bit test
// instead of a dynamic_cast (a string compare for each component tried).
class Behaviour;
class BoxCollider2D;
class Button;
class Canvas;
class CanvasGroup;
class Image;
class LineRenderer;
class RectTransform;
class SpriteMask;
class SpriteRenderer;
class Text;
class TextMesh;
namespace ComponentKind {
inline constexpr std::uint32_t kBehaviour = 1u << 0;
inline constexpr std::uint32_t kBoxCollider2D = 1u << 1;
inline constexpr std::uint32_t kButton = 1u << 2;
inline constexpr std::uint32_t kCanvas = 1u << 3;
inline constexpr std::uint32_t kCanvasGroup = 1u << 4;
inline constexpr std::uint32_t kImage = 1u << 5;
inline constexpr std::uint32_t kLineRenderer = 1u << 6;
inline constexpr std::uint32_t kRectTransform = 1u << 7;
inline constexpr std::uint32_t kSpriteMask = 1u << 8;
inline constexpr std::uint32_t kSpriteRenderer = 1u << 9;
inline constexpr std::uint32_t kText = 1u << 10;
inline constexpr std::uint32_t kTextMesh = 1u << 11;
}  // namespace ComponentKind
// The kind bit of a type (0: none; found by dynamic_cast).
template <class T>
inline constexpr std::uint32_t kComponentKindOf = 0;
template <>
inline constexpr std::uint32_t kComponentKindOf<Behaviour> = ComponentKind::kBehaviour;
template <>
inline constexpr std::uint32_t kComponentKindOf<BoxCollider2D> = ComponentKind::kBoxCollider2D;
template <>
inline constexpr std::uint32_t kComponentKindOf<Button> = ComponentKind::kButton;
template <>
inline constexpr std::uint32_t kComponentKindOf<Canvas> = ComponentKind::kCanvas;
template <>
inline constexpr std::uint32_t kComponentKindOf<CanvasGroup> = ComponentKind::kCanvasGroup;
template <>
inline constexpr std::uint32_t kComponentKindOf<Image> = ComponentKind::kImage;
template <>
inline constexpr std::uint32_t kComponentKindOf<LineRenderer> = ComponentKind::kLineRenderer;
template <>
inline constexpr std::uint32_t kComponentKindOf<RectTransform> = ComponentKind::kRectTransform;
template <>
inline constexpr std::uint32_t kComponentKindOf<SpriteMask> = ComponentKind::kSpriteMask;
template <>
inline constexpr std::uint32_t kComponentKindOf<SpriteRenderer> = ComponentKind::kSpriteRenderer;
template <>
inline constexpr std::uint32_t kComponentKindOf<Text> = ComponentKind::kText;
template <>
inline constexpr std::uint32_t kComponentKindOf<TextMesh> = ComponentKind::kTextMesh;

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
  // The engine types this component is (ComponentKind bits), set when it is added.
  std::uint32_t kinds() const { return kinds_; }

 protected:
  // Called by the scene when the owning object's activeInHierarchy changes.
  virtual void OnActiveInHierarchyChanged(bool /*active*/) {}
  // Called once, just before the component is deleted at the end of a frame.
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  std::uint32_t kinds_ = 0;
};

}  // namespace Engine
