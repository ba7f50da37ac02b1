/*
 * Turns both button presses into one call on the host, HideCriticalUpdateDialog, whose flag alone
 * tells an update from a dismissal; the dialog itself opens nothing. Awake has to run before Init,
 * because Init wires just the buttons found by then and skips a null one.
 */
#include "game/dialogs/CriticalUpdateDialog.h"

#include "engine/GameObject.h"
#include "game/core/ObjectNames.h"
#include "game/dialogs/DialogsScreenManager.h"

namespace Lexigrove::DialogsScreen {
void CriticalUpdateDialog::Awake() {
  Dialog::Awake();
  exitButton = FindChildButton(Names::kExitButton);
  updateButton = FindChildButton(Names::kUpdateButton);
}

void CriticalUpdateDialog::Init(DialogsScreenManager* dialogsScreenManager) {
  Dialog::Init(dialogsScreenManager);
  if (exitButton) exitButton->onClick = [this] { OnExitButtonClicked(); };
  if (updateButton) updateButton->onClick = [this] { OnUpdateButtonClicked(); };
}

void CriticalUpdateDialog::OnExitButtonClicked() {
  ClickFeedback();
  dialogsScreenManager->HideCriticalUpdateDialog(false);
}

void CriticalUpdateDialog::OnUpdateButtonClicked() {
  ClickFeedback();
  dialogsScreenManager->HideCriticalUpdateDialog(true);
}

}  // namespace Lexigrove::DialogsScreen
