/*
 * Reduces four buttons to one yes-or-no answer for the host, HideRateAppDialog, which does the
 * recording and the opening of the store after the fade. Awake must come before Init, which wires
 * the buttons it found.
 */
#include "game/dialogs/RateAppDialog.h"

#include "engine/GameObject.h"
#include "game/core/ObjectNames.h"
#include "game/dialogs/DialogsScreenManager.h"

namespace Lexigrove::DialogsScreen {
void RateAppDialog::Awake() {
  Dialog::Awake();
  exitButton = FindChildButton(Names::kExitButton);
  awesomeButton = FindChildButton(Names::kAwesomeButton);
  mehButton = FindChildButton(Names::kMehButton);
  hateButton = FindChildButton(Names::kHateButton);
}

void RateAppDialog::Init(DialogsScreenManager* dialogsScreenManager) {
  Dialog::Init(dialogsScreenManager);
  if (exitButton) exitButton->onClick = [this] { OnExitButtonClicked(); };
  // The three ratings share one handler, so which of them was pressed is not passed on.
  for (Engine::Button* button : {awesomeButton, mehButton, hateButton})
    if (button) button->onClick = [this] { OnRateButtonClicked(); };
}

void RateAppDialog::OnExitButtonClicked() {
  ClickFeedback();
  dialogsScreenManager->HideRateAppDialog(false);
}

void RateAppDialog::OnRateButtonClicked() {
  ClickFeedback();
  dialogsScreenManager->HideRateAppDialog(true);
}

}  // namespace Lexigrove::DialogsScreen
