/*
 * Stretches a rectangle over the safe area by turning pixel corners into anchor fractions. Awake
 * finds the canvas and its size in pixels, CalculateAnchors does the arithmetic without touching
 * any object, and Awake writes the result.
 */
#include "game/screens/SafeAreaFitter.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"

namespace Lexigrove::UICanvas {

SafeAreaFitter::Anchors SafeAreaFitter::CalculateAnchors(const Engine::Rect& safeArea,
                                                         Engine::Vec2 canvasPixelSize) {
  // A canvas without width or height would mean dividing by zero; the whole parent is used
  // instead.
  if (canvasPixelSize.x <= 0.0f || canvasPixelSize.y <= 0.0f) return {{0, 0}, {1, 1}};
  // A safe area from y 100 with height 1800 on a canvas 2000 pixels high gives anchors 0.05 and
  // 0.95.
  return {{safeArea.x / canvasPixelSize.x, safeArea.y / canvasPixelSize.y},
          {(safeArea.x + safeArea.width) / canvasPixelSize.x,
           (safeArea.y + safeArea.height) / canvasPixelSize.y}};
}

void SafeAreaFitter::Awake() {
  auto* rect = gameObject()->GetComponent<Engine::RectTransform>();
  Engine::GameObject* parent = gameObject()->parent();
  auto* parentRect = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
  const Engine::Canvas* canvas = parent ? parent->GetComponent<Engine::Canvas>() : nullptr;
  if (!canvas && parentRect) canvas = parentRect->canvas();
  if (!rect || !canvas) {
    Engine::Log::Error("SafeAreaFitter: \"" + gameObject()->name + "\" needs a rectangle on a canvas.");
    return;
  }
  // Multiplying by the scale brings the canvas to the safe area's unit: 400 wide at scale 2.5 is
  // 1000 pixels.
  const Engine::Rect pixels = canvas->rect();
  const float scale = canvas->scaleFactor();
  const Anchors anchors =
      CalculateAnchors(Engine::Device::safeArea(), {pixels.width * scale, pixels.height * scale});
  rect->anchorMin = anchors.min;
  rect->anchorMax = anchors.max;
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, 0};
}

}  // namespace Lexigrove::UICanvas
