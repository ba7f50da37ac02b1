#pragma once
// The full-screen panel after a won level: it slides down over the finished
// board, congratulates the player and leads on to the next level, sliding
// back up while that level starts behind it. Sits on the level-win screen's
// object under the user-interface canvas.
//
// A continue press is taken only once the panel has finished sliding in: the
// board behind it is cleared at that moment, so an earlier press is ignored
// and can never meet the next level's board.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/core/Managers.h"

namespace Lexigrove::LevelWinScreen {

class LevelWinScreenManager : public Engine::Behaviour {
 public:
  enum class State { HIDDEN, SLIDING_IN, SHOWN, SLIDING_OUT };
  static constexpr float MOVE_DURATION = 0.3f;

  MainManager* mainManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  // The screen's own rectangle; its anchored position is animated.
  Engine::RectTransform* uiRect = nullptr;
  // "SafeArea/ContinueButton", its first label, and "SafeArea/CongratulationsText".
  Engine::Button* continueButton = nullptr;
  Engine::Text* continueButtonLabel = nullptr;
  Engine::Text* congratulationsText = nullptr;
  Engine::Vec2 showPos{0, 0};
  // One full screen height above the shown place.
  Engine::Vec2 hidePos{0, 0};

  // Takes the own rectangle and finds the children under "SafeArea".
  void Awake() override;
  // Once at start-up: takes the managers, computes the two positions, wires
  // the button and hides the screen.
  void Init(MainManager* mainManager);
  // Slides the screen in from above with the texts for a level or for the
  // last level; onShowAnimComplete runs when it has arrived.
  void Show(bool isAllLevelsCompleted, std::function<void()> onShowAnimComplete);
  // Slides the screen out upwards, then deactivates it.
  void Hide();
  // Click and tick, then the next level; ignored unless the screen is shown.
  void OnContinueButtonClick();

  State state() const { return state_; }

 private:
  State state_ = State::HIDDEN;
  Engine::Tween move_;
};

}  // namespace Lexigrove::LevelWinScreen
