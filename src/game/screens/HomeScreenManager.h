#pragma once
// The screen between puzzles: a button that starts the next numbered level
// and names it, and one that starts the daily challenge, disabled while the
// challenge is not available. Shown and hidden at once. Sits on the home
// screen's object under the user-interface canvas.
#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/core/Managers.h"

namespace Lexigrove::HomeScreen {

class HomeScreenManager : public Engine::Behaviour {
 public:
  MainManager* mainManager = nullptr;
  Data::DataManager* dataManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  // "SafeArea/PlayLevelButton" and "SafeArea/DailyChallengeButton".
  Engine::Button* playLevelButton = nullptr;
  Engine::Button* dailyChallengeButton = nullptr;
  // The first text label on the level button or below it.
  Engine::Text* playLevelButtonLabel = nullptr;

  // Finds the two buttons under the child "SafeArea".
  void Awake() override;
  // Once at start-up: takes the managers, wires the buttons, hides the screen.
  void Init(MainManager* mainManager);
  // Shows the screen with the number of the level to play next and the daily
  // challenge's availability, both decided now.
  void Show();
  void Hide();
  void OnPlayLevelButtonClicked();
  void OnPlayDailyChallengeButtonClicked();
};

}  // namespace Lexigrove::HomeScreen
