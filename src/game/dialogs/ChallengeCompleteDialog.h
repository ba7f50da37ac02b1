#pragma once
// Congratulates the player on a won daily challenge and takes them home. Its
// done button is the first button of its hierarchy. Below the congratulation
// it shows how the challenge went (time, hints, streak: the labels
// "TimeValue", "HintsValue" and "StreakValue", from the statistics) and the
// countdown to the next challenge; the buttons "StatisticsButton" and
// "ShareButton" open the statistics screen over it and share the result.
#include "engine/UI.h"
#include "game/dialogs/Dialog.h"

namespace Lexigrove::DialogsScreen {

class ChallengeCompleteDialog : public Dialog {
 public:
  Engine::Button* doneButton = nullptr;
  Engine::Button* statisticsButton = nullptr;
  Engine::Button* shareButton = nullptr;
  Engine::Text* timeLabel = nullptr;
  Engine::Text* hintsLabel = nullptr;
  Engine::Text* streakLabel = nullptr;

  void Awake() override;
  void Init(DialogsScreenManager* dialogsScreenManager) override;
  // Writes how the challenge went, then slides in.
  void Show() override;
  // Click and tick, the dialog away, then back to the home screen.
  void OnDoneButtonClicked();
  // Click and tick, then the statistics screen over the dialog.
  void OnStatisticsButtonClicked();
  // Click and tick, then the result is shared.
  void OnShareButtonClicked();
};

}  // namespace Lexigrove::DialogsScreen
