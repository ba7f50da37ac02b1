#pragma once
// Asks a returning player how they like the game: three rating buttons
// ("AwesomeButton", "MehButton", "HateButton"), which all record the rating
// and open the store page, and "ExitButton", which closes the dialog.
#include "engine/UI.h"
#include "game/dialogs/Dialog.h"

namespace Lexigrove::DialogsScreen {

class RateAppDialog : public Dialog {
 public:
  Engine::Button* exitButton = nullptr;
  Engine::Button* awesomeButton = nullptr;
  Engine::Button* mehButton = nullptr;
  Engine::Button* hateButton = nullptr;

  void Awake() override;
  void Init(DialogsScreenManager* dialogsScreenManager) override;
  // Click and tick; the dialog closes and nothing is recorded.
  void OnExitButtonClicked();
  // Click and tick; the dialog closes, then the rating is recorded and the store opens.
  void OnRateButtonClicked();
};

}  // namespace Lexigrove::DialogsScreen
