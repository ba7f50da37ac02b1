/*
 * Runs the win panel as a small state machine driven by one tween. Show places the panel at
 * hidePos and slides it to showPos; Hide slides it back and deactivates it at the end. The state
 * changes to SHOWN or HIDDEN only on arrival, and the continue button is judged by that state.
 * Init must come after Awake, since it measures the rectangle found there.
 */
#include "game/screens/LevelWinScreenManager.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"

namespace Lexigrove::LevelWinScreen {

void LevelWinScreenManager::Awake() {
  uiRect = gameObject()->GetComponent<Engine::RectTransform>();
  Engine::GameObject* safeArea = gameObject()->FindChild(Names::kSafeArea);
  if (!safeArea) {
    Engine::Log::Error("LevelWinScreenManager: no \"SafeArea\" below \"" + gameObject()->name + "\".");
    return;
  }
  if (Engine::GameObject* button = safeArea->FindChild(Names::kContinueButton)) {
    continueButton = button->GetComponent<Engine::Button>();
    continueButtonLabel = button->GetComponentInChildren<Engine::Text>(true);
  }
  if (Engine::GameObject* text = safeArea->FindChild(Names::kCongratulationsText))
    congratulationsText = text->GetComponent<Engine::Text>();
}

void LevelWinScreenManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  audioManager = mainManager->audioManager;
  vibrationManager = mainManager->vibrationManager;
  showPos = {0, 0};
  // Measured once, here: a canvas height of 1920 gives {0, 1920}, just clear of the screen.
  // Without a rectangle there is nothing to move and the height falls back to 0.
  hidePos = {0, uiRect ? uiRect->canvasRect().height : 0.0f};
  if (continueButton) continueButton->onClick = [this] { OnContinueButtonClick(); };
  state_ = State::HIDDEN;
  gameObject()->SetActive(false);
}

void LevelWinScreenManager::Show(bool isAllLevelsCompleted, std::function<void()> onShowAnimComplete) {
  // A slide-out still running would go on moving the same rectangle, and its end would deactivate
  // the panel just shown.
  move_.Stop();
  if (uiRect) uiRect->anchoredPosition = hidePos;
  gameObject()->SetActive(true);
  if (congratulationsText)
    congratulationsText->text = isAllLevelsCompleted ? "All Levels Completed!" : "Good Job!";
  if (continueButtonLabel) continueButtonLabel->text = isAllLevelsCompleted ? "Play Again" : "Continue";
  state_ = State::SLIDING_IN;
  auto arrived = [this, onComplete = std::move(onShowAnimComplete)] {
    // The state is set before the callback runs, so the callback already finds the panel SHOWN.
    state_ = State::SHOWN;
    if (onComplete) onComplete();
  };
  // With nothing to animate, the arrival runs at once and the callback is called before Show
  // returns.
  if (!uiRect) {
    arrived();
    return;
  }
  move_ = Engine::Tweens::AnchorPos(*uiRect, showPos, MOVE_DURATION)
              .SetEase(Engine::Ease::OutQuad)
              .OnComplete(std::move(arrived));
}

void LevelWinScreenManager::Hide() {
  move_.Stop();
  // Leaving SHOWN before the slide starts makes a second continue press during the slide fall
  // through.
  state_ = State::SLIDING_OUT;
  auto gone = [this] {
    state_ = State::HIDDEN;
    gameObject()->SetActive(false);
  };
  if (!uiRect) {
    gone();
    return;
  }
  move_ = Engine::Tweens::AnchorPos(*uiRect, hidePos, MOVE_DURATION)
              .SetEase(Engine::Ease::InQuad)
              .OnComplete(gone);
}

void LevelWinScreenManager::OnContinueButtonClick() {
  if (state_ != State::SHOWN) return;
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();
  mainManager->LevelWinToGame();
}

}  // namespace Lexigrove::LevelWinScreen
