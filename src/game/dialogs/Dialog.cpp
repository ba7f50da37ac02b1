/*
 * Moves a panel between two anchored positions and scales it down to fit its parent. Init needs
 * the rectangle taken in Awake and the host's dialogBaseHiddenYPos, so the host measures that line
 * before it initialises its dialogs. Show and Hide share one tween and stop the slide under way
 * before starting their own.
 */
#include "game/dialogs/Dialog.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/core/Constants.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/dialogs/DialogsScreenManager.h"

namespace Lexigrove::DialogsScreen {
namespace {

// Shrinks the rectangle to the share of its parent.
void Fit(Engine::RectTransform& rect, float maxRatio) {
  const Engine::Rect own = rect.canvasRect();
  const Engine::Rect parent = rect.parentRect();
  const float factor = CalculateFitFactor({own.width, own.height}, {parent.width, parent.height}, maxRatio);
  if (factor < 1.0f) rect.sizeDelta = rect.sizeDelta * factor;
}

}  // namespace

// The tighter direction decides: a 1200 by 800 panel in a 1000 by 1000 parent has ratios 1.2 and
// 0.8, so with maxRatio 0.99 the factor is 0.99 / 1.2 = 0.825 and the panel becomes 990 by 660.
float CalculateFitFactor(Engine::Vec2 size, Engine::Vec2 parentSize, float maxRatio) {
  // A parent without width or height would mean dividing by zero, so the size is left alone.
  if (parentSize.x <= 0.0f || parentSize.y <= 0.0f) return 1.0f;
  const float ratio = std::max(size.x / parentSize.x, size.y / parentSize.y);
  return ratio > maxRatio ? maxRatio / ratio : 1.0f;
}

void Dialog::Awake() {
  uiRect = gameObject()->GetComponent<Engine::RectTransform>();
}

void Dialog::Init(DialogsScreenManager* dialogsScreenManager) {
  this->dialogsScreenManager = dialogsScreenManager;
  audioManager = dialogsScreenManager->audioManager;
  vibrationManager = dialogsScreenManager->vibrationManager;
  // The fit comes before the height is read, because that height goes into hiddenPos.
  FitInParent();
  const float baseHiddenY = dialogsScreenManager->dialogBaseHiddenYPos;
  const float height = uiRect ? uiRect->canvasRect().height : 0.0f;
  // Half the height lifts the panel's lower edge to the line: with a base of 960 and a height of
  // 600 a centred panel waits at 1260 and reaches down to 960.
  hiddenPos = {0.0f, baseHiddenY + 0.5f * height};
  shownPos = {0.0f, 0.0f};
  if (uiRect) uiRect->anchoredPosition = hiddenPos;
  gameObject()->SetActive(false);
}

void Dialog::FitInParent() {
  if (uiRect) Fit(*uiRect, kMaxParentRatio);
}

void Dialog::Show() {
  gameObject()->SetActive(true);
  if (!uiRect) return;
  // A slide-out still under way must not deactivate the dialog afterwards.
  move_.Stop();
  move_ = Engine::Tweens::AnchorPos(*uiRect, shownPos, Utils::Constants::DIALOG_MOVE_DURATION)
              .SetEase(Engine::Ease::OutQuad);
}

void Dialog::Hide() {
  if (!uiRect) {
    gameObject()->SetActive(false);
    return;
  }
  move_.Stop();
  move_ = Engine::Tweens::AnchorPos(*uiRect, hiddenPos, Utils::Constants::DIALOG_MOVE_DURATION)
              .SetEase(Engine::Ease::InQuad)
              .OnComplete([this] { gameObject()->SetActive(false); });
}

void Dialog::ClickFeedback() {
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();
}

Engine::Button* Dialog::FindChildButton(const char* name) const {
  Engine::GameObject* child = gameObject()->FindChild(name);
  return child ? child->GetComponent<Engine::Button>() : nullptr;
}

void DialogFitter::Fit(float maxRatio) {
  // The qualified call is needed: inside this member a plain Fit would find the member itself.
  if (auto* rect = gameObject()->GetComponent<Engine::RectTransform>())
    DialogsScreen::Fit(*rect, std::clamp(maxRatio, 0.0f, 1.0f));
}

}  // namespace Lexigrove::DialogsScreen
