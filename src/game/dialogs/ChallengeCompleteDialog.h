#pragma once
// Congratulates the player on a won daily challenge and takes them home. Its
// one button is the first button of its hierarchy.
#include "engine/UI.h"
#include "game/dialogs/Dialog.h"

namespace Lexigrove::DialogsScreen {

class ChallengeCompleteDialog : public Dialog {
 public:
  Engine::Button* doneButton = nullptr;

  void Awake() override;
  void Init(DialogsScreenManager* dialogsScreenManager) override;
  // Click and tick, the dialog away, then back to the home screen.
  void OnDoneButtonClicked();
};

}  // namespace Lexigrove::DialogsScreen
