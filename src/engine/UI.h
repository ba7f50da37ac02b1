#pragma once
// The user-interface canvas: a reference resolution and a scale factor, rect
// transforms (anchors, pivot, anchored position, size delta), images, text,
// buttons and canvas groups. Canvas units have their origin at the canvas's
// bottom-left corner with y up; one canvas unit is scaleFactor pixels.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Graphic.h"
#include "engine/Rendering.h"

namespace Engine {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height; log-blended between
  int sortingOrder = 0;             // canvases draw in this order, above the world

  // Pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The canvas's own rectangle in canvas units: (0, 0, screen / scaleFactor).
  Rect rect() const;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Convenience: anchors, pivot, position and size at once.
  RectTransform& Set(Vec2 anchorMin_, Vec2 anchorMax_, Vec2 pivot_, Vec2 anchoredPosition_, Vec2 sizeDelta_);
  // Stretches over the whole parent with the given insets (left, bottom, right, top).
  RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The resulting rectangle in the parent's rectangle (both in canvas units).
  static Rect Compute(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                      Vec2 sizeDelta);
  // The rectangle of the parent RectTransform (or the canvas) in canvas units.
  Rect parentRect() const;
  // This rectangle in canvas units, before the objects' scales.
  Rect canvasRect() const;
  Vec2 size() const { return {canvasRect().width, canvasRect().height}; }
  // The rectangle in screen pixels (origin bottom-left), with the scales of
  // this object and its ancestors applied about their pivots.
  Rect screenRect() const;
  // The canvas this element sits on, or nullptr.
  Canvas* canvas() const;
};

// A filled rectangle, optionally showing a sprite stretched over it.
class Image : public Graphic {
 public:
  std::string sprite;         // empty: a plain rectangle of the colour
  float cornerRadius = 0.0f;  // canvas units; rounded plain rectangles
  bool raycastTarget = true;  // receives pointer presses
  bool preserveAspect = false;
};

class Text : public Graphic {
 public:
  std::string text;
  std::string font = "bold";
  float fontSize = 48.0f;  // font size in canvas units (a capital is about 0.7 of it)
  TextAlign alignment = TextAlign::Center;
  bool raycastTarget = false;
  // Break into lines at spaces to fit the rectangle's width; lines stack
  // centred on the rectangle's middle.
  bool wrap = false;
  float lineSpacing = 1.15f;  // line advance as a multiple of the font size
  // Shrink the font (down to minFontSize) until every line fits the width.
  bool shrinkToFit = false;
  float minFontSize = 16.0f;

  // The renderer's last layout of a wrapped or fitted text, with what it was
  // made from; kept while those stay the same.
  struct Layout {
    std::string text, font;
    float width = -1, fontHeight = 0, minFontHeight = 0;
    bool wrap = false, shrinkToFit = false;
    std::vector<std::string> lines;
    float fittedHeight = 0;
  };
  mutable Layout layout;
};

// Multiplies the alpha of everything below it; can block input.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  float GetAlpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
};

// A pressable element. A press acts on release over the same button. The
// first Image on the object is its target graphic; when not interactable it is
// drawn with disabledColor multiplied in.
class Button : public Component {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.85f, 0.85f, 0.85f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::function<void()> onClick;

  bool isPressed() const { return pressed_; }
  // The colour multiplier for the target graphic in its current state.
  Color tint() const;
  // Presses it as a finger would (used by the event system and by tests).
  void Click();

 private:
  friend class UIEventSystem;
  bool pressed_ = false;
};

// Routes the first touch to the canvas: finds the topmost raycast target under
// the pointer, presses its button on began and clicks it on release over the
// same button.
class UIEventSystem {
 public:
  // Called by the frame loop after input has been read.
  static void Process(const class Scene& scene);
  // The topmost element under a screen point that takes pointer presses
  // (an Image or Text with raycastTarget), or nullptr.
  static GameObject* Raycast(const Scene& scene, Vec2 screenPoint);
  // True when the pointer's current press began over the canvas.
  static bool IsPointerOverUI();
  static void Reset();
};

// Alpha of an element after every CanvasGroup above it.
float EffectiveAlpha(const GameObject& object, float ownAlpha);

}  // namespace Engine
