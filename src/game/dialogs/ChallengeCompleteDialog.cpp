/*
 * Wires the win dialog's one button to a handler that gives feedback, has the host hide the dialog
 * and then asks the main manager for the home screen.
 */
#include "game/dialogs/ChallengeCompleteDialog.h"

#include "engine/GameObject.h"
#include "game/core/MainManager.h"
#include "game/dialogs/DialogsScreenManager.h"

namespace Lexigrove::DialogsScreen {

void ChallengeCompleteDialog::Awake() {
  Dialog::Awake();
  doneButton = gameObject()->GetComponentInChildren<Engine::Button>(true);
}

void ChallengeCompleteDialog::Init(DialogsScreenManager* dialogsScreenManager) {
  Dialog::Init(dialogsScreenManager);
  if (doneButton) doneButton->onClick = [this] { OnDoneButtonClicked(); };
}

void ChallengeCompleteDialog::OnDoneButtonClicked() {
  ClickFeedback();
  if (!dialogsScreenManager) return;
  dialogsScreenManager->HideChallengeCompleteDialog();
  // Hiding with a cover image only starts the slide and the fade, so the move home begins without
  // waiting for them to end.
  if (dialogsScreenManager->mainManager) dialogsScreenManager->mainManager->GameToHome();
}

}  // namespace Lexigrove::DialogsScreen
