#pragma once
// The header's menu button: a static three-bar icon whose bars, drawn
// separately, slide away one after another before the side menu opens and
// slide back after it has closed. Sits on "AnimatedMenuButton".
#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/core/Managers.h"

namespace Lexigrove::NavScreen {

class AnimatedMenuButton : public Engine::Behaviour {
 public:
  // Anchored x of a bar that has slid away; the bars rest at x 0.
  static constexpr float kBarOutX = 200.0f;
  static constexpr float kBarMoveDuration = 0.1f;

  NavScreenManager* navScreenManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  // The static icon the player taps: the child "Button".
  Engine::Button* button = nullptr;
  Engine::RectTransform* topImageRect = nullptr;
  Engine::RectTransform* middleImageRect = nullptr;
  Engine::RectTransform* bottomImageRect = nullptr;

  // Finds "Button", "TopImage", "MiddleImage" and "BottomImage".
  void Awake() override;
  // Keeps the header manager, wires the icon and hides the three bars.
  void Init(NavScreenManager* navScreenManager);
  // A tick (no click sound), then the bars slide away bottom first; when the
  // top bar is out the header opens the side menu.
  void OnButtonClicked();
  // The bars slide back top first, then the static icon returns.
  void OnSideMenuClosed();

 private:
  void SetBarsShown(bool shown);
};

}  // namespace Lexigrove::NavScreen
