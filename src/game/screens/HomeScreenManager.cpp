/*
 * Turns two button taps into the start of a puzzle. Awake looks up the buttons, Init stores the
 * managers and sets the callbacks, and Show refreshes what depends on the player's progress. Each
 * tap passes through the click sound and the vibration to the main manager, which gets the game
 * type to start. Init has to come before Show, because Show reads the data manager without a null
 * check.
 */
#include "game/screens/HomeScreenManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"

namespace Lexigrove::HomeScreen {

using GameType = Utils::Constants::GameType;

void HomeScreenManager::Awake() {
  Engine::GameObject* safeArea = gameObject()->FindChild(Names::kSafeArea);
  // Without the safe area both buttons stay null; Init and Show test each pointer, so the screen
  // still opens, just without working buttons.
  if (!safeArea) {
    Engine::Log::Error("HomeScreenManager: no \"SafeArea\" below \"" + gameObject()->name + "\".");
    return;
  }
  if (Engine::GameObject* play = safeArea->FindChild(Names::kPlayLevelButton)) {
    playLevelButton = play->GetComponent<Engine::Button>();
    playLevelButtonLabel = play->GetComponentInChildren<Engine::Text>(true);
  }
  if (Engine::GameObject* daily = safeArea->FindChild(Names::kDailyChallengeButton))
    dailyChallengeButton = daily->GetComponent<Engine::Button>();
}

void HomeScreenManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  dataManager = mainManager->dataManager;
  audioManager = mainManager->audioManager;
  vibrationManager = mainManager->vibrationManager;
  if (playLevelButton) playLevelButton->onClick = [this] { OnPlayLevelButtonClicked(); };
  if (dailyChallengeButton) dailyChallengeButton->onClick = [this] { OnPlayDailyChallengeButtonClicked(); };
  gameObject()->SetActive(false);
}

void HomeScreenManager::Show() {
  gameObject()->SetActive(true);
  // The text is rebuilt on each Show, so a current level of 12 reads "Play Level 12".
  if (playLevelButtonLabel)
    playLevelButtonLabel->text = "Play Level " + std::to_string(dataManager->GetCurrentLevelNum());
  // Asked once per Show: a change while the screen is up appears only at the next Show.
  if (dailyChallengeButton) dailyChallengeButton->interactable = dataManager->CheckIfCanPlayDailyChallenge();
}

void HomeScreenManager::Hide() {
  gameObject()->SetActive(false);
}

void HomeScreenManager::OnPlayLevelButtonClicked() {
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();
  mainManager->HomeToGame(GameType::LEVEL);
}

void HomeScreenManager::OnPlayDailyChallengeButtonClicked() {
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();
  mainManager->HomeToGame(GameType::DAILY_CHALLENGE);
}

}  // namespace Lexigrove::HomeScreen
