/*
 * Lays out UI rectangles and turns the first touch into button clicks. A rectangle is resolved by
 * climbing the parents to a canvas, or to the screen if there is none, then coming back down
 * through the anchors. Hit testing converts that result to screen pixels, picks the topmost
 * graphic, and searches upward from it for a button. The press is remembered between calls in the
 * current context's UI state, so a click needs a Began and an Ended seen by the same context.
 */
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/Context.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace Engine {

// Gives screen pixels per canvas unit. With a 1000x1000 reference, a 2000x4000 screen and a match
// of 0.5, the logs are 1 and 2, their blend is 1.5, and the factor is 2^1.5, about 2.83.
float Canvas::scaleFactor() const {
  const float sw = static_cast<float>(Device::screenWidth());
  const float sh = static_cast<float>(Device::screenHeight());
  // A zero size would break the divisions and logarithms below; 1 keeps the result usable as a
  // divisor in rect().
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || sw <= 0 || sh <= 0) return 1.0f;
  // Blend the width and height ratios logarithmically, as canvas scalers do.
  const float logWidth = std::log2(sw / referenceResolution.x);
  const float logHeight = std::log2(sh / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::pow(2.0f, logWidth + (logHeight - logWidth) * m);
}

Rect Canvas::rect() const {
  const float s = scaleFactor();
  return {0, 0, Device::screenWidth() / s, Device::screenHeight() / s};
}

RectTransform& RectTransform::Set(Vec2 anchorMin_, Vec2 anchorMax_, Vec2 pivot_, Vec2 anchoredPosition_,
                                  Vec2 sizeDelta_) {
  anchorMin = anchorMin_;
  anchorMax = anchorMax_;
  pivot = pivot_;
  anchoredPosition = anchoredPosition_;
  sizeDelta = sizeDelta_;
  return *this;
}

// The arguments are margins from the parent's edges. In a parent 100 wide, left 10 and right 30
// give a size delta of -40 and a position of -10: the element is 60 wide, centred on 40, and spans
// 10 to 70.
RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return *this;
}

Rect RectTransform::Compute(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                            Vec2 anchoredPosition, Vec2 sizeDelta) {
  const Vec2 parentMin{parent.x, parent.y};
  const Vec2 parentSize{parent.width, parent.height};
  const Vec2 aMin = parentMin + anchorMin * parentSize;
  const Vec2 aMax = parentMin + anchorMax * parentSize;
  const Vec2 size = (aMax - aMin) + sizeDelta;
  // The pivot picks a point between the anchors as well as within the element. With a parent 200
  // wide, anchors and pivot at 0.5, position 10 and size 40, the point is 110 and the element
  // spans 90 to 130.
  const Vec2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition;
  const Vec2 min = pivotPoint - size * pivot;
  return {min.x, min.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

Rect RectTransform::parentRect() const {
  GameObject* p = gameObject()->parent();
  if (!p)
    return {0, 0, static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
  // The canvas is tested first because its rectangle comes from the screen size, not from anchors.
  // The other branch recurses through canvasRect() until a canvas or the root ends it.
  if (auto* c = p->GetComponent<Canvas>()) return c->rect();
  if (auto* rt = p->GetComponent<RectTransform>()) return rt->canvasRect();
  // A plain object between: take its parent's rectangle.
  for (GameObject* o = p->parent(); o; o = o->parent()) {
    if (auto* c = o->GetComponent<Canvas>()) return c->rect();
    if (auto* rt = o->GetComponent<RectTransform>()) return rt->canvasRect();
  }
  return {0, 0, static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
}

// In canvas units and without any localScale; screenRect() adds the scales.
Rect RectTransform::canvasRect() const {
  if (gameObject()->GetComponent<Canvas>()) return gameObject()->GetComponent<Canvas>()->rect();
  return Compute(parentRect(), anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

Rect RectTransform::screenRect() const {
  Canvas* c = canvas();
  const float s = c ? c->scaleFactor() : 1.0f;
  Rect r = canvasRect();
  // Apply the scales of this element and its ancestors about their pivots.
  for (GameObject* o = gameObject(); o; o = o->parent()) {
    // Stops before the canvas object's own localScale is applied; its scaling comes from
    // scaleFactor() at the end.
    if (o->GetComponent<Canvas>()) break;
    auto* rt = o->GetComponent<RectTransform>();
    const Vec3 scale = o->transform.localScale;
    if (!rt || (scale.x == 1.0f && scale.y == 1.0f)) continue;
    const Rect own = rt->canvasRect();
    const Vec2 pivotPoint{own.x + own.width * rt->pivot.x, own.y + own.height * rt->pivot.y};
    // Works from the innermost element outward, so each ancestor scales a rectangle that already
    // holds its descendants' scales. A span of 0 to 100 scaled by 2 about 50 becomes -50 to 150.
    r = {pivotPoint.x + (r.x - pivotPoint.x) * scale.x, pivotPoint.y + (r.y - pivotPoint.y) * scale.y,
         r.width * scale.x, r.height * scale.y};
  }
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

// Checks only the button's own state; Process() checks the canvas groups before calling.
void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (onClick) {
    auto handler = onClick;  // the handler may replace onClick
    handler();
  }
}

// Nested groups multiply: two groups at 0.5 turn an alpha of 1 into 0.25.
float EffectiveAlpha(const GameObject& object, float ownAlpha) {
  float a = ownAlpha;
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>()) a *= g->alpha;
  return a;
}

namespace {
UIState& ES() {
  return Context::Current().ui;
}

// One group that lets touches through does so for its whole subtree, whatever the groups inside it
// say.
bool BlocksRaycasts(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* g = p->GetComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
  return true;
}

Button* ButtonOf(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    // Tested before the canvas check, so a button on the canvas object itself is still found. The
    // nearest button is returned even when it is not interactable.
    if (auto* b = o->GetComponent<Button>()) return b;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool GroupsInteractable(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* g = p->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}
}  // namespace

GameObject* UIEventSystem::Raycast(const Scene& scene, Vec2 screenPoint) {
  // Canvases in their sorting order; within one, the last drawn element is on top.
  std::vector<std::pair<int, GameObject*>> hits;
  int canvasIndex = 0;
  for (const auto& root : scene.roots()) {
    std::vector<Canvas*> canvases = root->GetComponentsInChildren<Canvas>(false);
    for (Canvas* c : canvases) {
      std::vector<GameObject*> order;
      std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeSelf() || o.isDestroyed()) return;
        // A nested canvas is searched on its own, in its sorting order.
        if (&o != c->gameObject() && o.GetComponent<Canvas>()) return;
        // Parents come before children and earlier siblings before later ones, so the reverse walk
        // below meets the topmost element first.
        order.push_back(&o);
        for (const auto& child : o.children()) walk(*child);
      };
      walk(*c->gameObject());
      for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        const auto* image = o->GetComponent<Image>();
        const auto* text = o->GetComponent<Text>();
        const bool target = (image && image->raycastTarget && image->enabled) ||
                            (text && text->raycastTarget && text->enabled);
        if (!target || !BlocksRaycasts(*o)) continue;
        if (rt->screenRect().Contains(screenPoint)) {
          // Sorting order dominates and the index breaks ties in favour of the later canvas: order
          // 1, index 0 gives 1000 and beats order 0, index 5, which gives 5.
          hits.push_back({c->sortingOrder * 1000 + canvasIndex, o});
          break;
        }
      }
      ++canvasIndex;
    }
  }
  if (hits.empty()) return nullptr;
  return std::max_element(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; })
      ->second;
}

void UIEventSystem::Process(const Scene& scene) {
  UIState& s = ES();
  if (Input::touchCount() == 0) return;
  const Touch touch = Input::GetTouch(0);
  // The raw pointer is used only while its object's lifetime token is alive, since the object may
  // be destroyed in mid-press.
  Button* pressed = s.pressedLife.expired() ? nullptr : s.pressed;
  switch (touch.phase) {
    case TouchPhase::Began: {
      GameObject* hit = Raycast(scene, touch.position);
      // Written only when a touch begins, so dragging onto or off the UI does not change the
      // answer of IsPointerOverUI().
      s.pointerOverUI = hit != nullptr;
      Button* button = hit ? ButtonOf(hit) : nullptr;
      if (button && button->interactable && GroupsInteractable(*button->gameObject())) {
        button->pressed_ = true;
        s.pressed = button;
        s.pressedLife = button->gameObject()->lifetime();
      } else {
        s.pressed = nullptr;
        s.pressedLife.reset();
      }
      break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (pressed) {
        GameObject* hit = Raycast(scene, touch.position);
        // Sliding off shows the button released but keeps it remembered, so sliding back presses
        // it again.
        pressed->pressed_ = hit && ButtonOf(hit) == pressed;
      }
      break;
    case TouchPhase::Ended: {
      if (pressed) {
        pressed->pressed_ = false;
        GameObject* hit = Raycast(scene, touch.position);
        const bool sameButton = hit && ButtonOf(hit) == pressed;
        // The press is forgotten before the click, so the handler runs with no press pending.
        s.pressed = nullptr;
        s.pressedLife.reset();
        // Groups are tested again because they may have changed since the touch began.
        if (sameButton && !pressed->gameObject()->isDestroyed() && GroupsInteractable(*pressed->gameObject()))
          pressed->Click();
      }
      break;
    }
    case TouchPhase::Canceled:
      if (pressed) pressed->pressed_ = false;
      s.pressed = nullptr;
      s.pressedLife.reset();
      break;
  }
}

bool UIEventSystem::IsPointerOverUI() {
  return ES().pointerOverUI && Input::touchCount() > 0;
}

void UIEventSystem::Reset() {
  ES() = UIState{};
}

}  // namespace Engine
