#pragma once
// Asks the player to install a newer version: "UpdateButton" leads to the
// app's store page once the dialog has gone, "ExitButton" dismisses it. Play
// goes on after either.
#include "engine/UI.h"
#include "game/dialogs/Dialog.h"

namespace Lexigrove::DialogsScreen {

class CriticalUpdateDialog : public Dialog {
 public:
  Engine::Button* exitButton = nullptr;
  Engine::Button* updateButton = nullptr;

  void Awake() override;
  void Init(DialogsScreenManager* dialogsScreenManager) override;
  // Click and tick; the dialog closes with no follow-up.
  void OnExitButtonClicked();
  // Click and tick; the dialog closes, then the store page opens.
  void OnUpdateButtonClicked();
};

}  // namespace Lexigrove::DialogsScreen
