/*
 * Swaps a static icon for three loose bars and animates them around the side menu. A tap hides the
 * icon, slides the bars out and, when the last tween ends, asks the header for the menu;
 * OnSideMenuClosed runs the reverse and restores the icon. Awake must run before Init, which wires
 * the button it found.
 */
#include "game/screens/AnimatedMenuButton.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/core/ObjectNames.h"
#include "game/device/VibrationManager.h"
#include "game/screens/NavScreenManager.h"

namespace Lexigrove::NavScreen {
namespace {

Engine::RectTransform* RectOf(const Engine::GameObject& parent, const char* name) {
  Engine::GameObject* child = parent.FindChild(name);
  return child ? child->GetComponent<Engine::RectTransform>() : nullptr;
}

// Moves a bar's anchored x, keeping its y.
Engine::Tween MoveBarX(Engine::RectTransform& bar, float x, float delay) {
  return Engine::Tweens::AnchorPos(bar, {x, bar.anchoredPosition.y}, AnimatedMenuButton::kBarMoveDuration)
      .SetEase(Engine::Ease::Linear)
      .SetDelay(delay);
}

}  // namespace

void AnimatedMenuButton::Awake() {
  const Engine::GameObject& self = *gameObject();
  if (Engine::GameObject* icon = self.FindChild(Names::kButton))
    button = icon->GetComponent<Engine::Button>();
  topImageRect = RectOf(self, "TopImage");
  middleImageRect = RectOf(self, "MiddleImage");
  bottomImageRect = RectOf(self, "BottomImage");
}

void AnimatedMenuButton::Init(NavScreenManager* navScreenManager) {
  this->navScreenManager = navScreenManager;
  vibrationManager = navScreenManager->vibrationManager;
  if (button) button->onClick = [this] { OnButtonClicked(); };
  SetBarsShown(false);
}

void AnimatedMenuButton::OnButtonClicked() {
  // With a bar missing the tap ends here, before the icon is hidden, so the icon never goes
  // without bars to replace it.
  if (!topImageRect || !middleImageRect || !bottomImageRect) return;
  vibrationManager->VibrateSoft();
  if (button) button->gameObject()->SetActive(false);
  SetBarsShown(true);
  MoveBarX(*bottomImageRect, kBarOutX, 0.0f);
  MoveBarX(*middleImageRect, kBarOutX, 0.1f);
  // Opening the menu hangs on the bar with the longest delay: the others finish at 0.1 s and 0.2
  // s, this one at 0.15 + 0.1 = 0.25 s.
  MoveBarX(*topImageRect, kBarOutX, 0.15f).OnComplete([this] { navScreenManager->ShowSideMenu(); });
}

void AnimatedMenuButton::OnSideMenuClosed() {
  if (!topImageRect || !middleImageRect || !bottomImageRect) return;
  MoveBarX(*topImageRect, 0.0f, 0.0f);
  MoveBarX(*middleImageRect, 0.0f, 0.1f);
  // The last bar to return carries the swap, so no bar is hidden in mid-slide.
  MoveBarX(*bottomImageRect, 0.0f, 0.15f).OnComplete([this] {
    SetBarsShown(false);
    if (button) button->gameObject()->SetActive(true);
  });
}

void AnimatedMenuButton::SetBarsShown(bool shown) {
  for (Engine::RectTransform* bar : {topImageRect, middleImageRect, bottomImageRect})
    if (bar) bar->gameObject()->SetActive(shown);
}

}  // namespace Lexigrove::NavScreen
