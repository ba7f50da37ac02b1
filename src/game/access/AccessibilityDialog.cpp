/*
 * Shows the stored choices as switches and changes one at each press. A press runs from the button
 * to AccessToggle::OnClicked and on to Flip, which hands a changed copy of the choices to the
 * access manager and returns the new value for the picture. The manager's copy is the one that
 * counts; Show reads it afresh at each opening.
 */
#include "game/access/AccessibilityDialog.h"

#include "engine/GameObject.h"
#include "game/access/AccessManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/dialogs/DialogsScreenManager.h"

namespace Lexigrove::Access {

void AccessToggle::Awake() {
  button = gameObject()->GetComponent<Engine::Button>();
}

void AccessToggle::Init(AccessibilityDialog* dialog) {
  this->dialog = dialog;
  // Needs the button found in Awake; without one the switch only displays its state.
  if (button) button->onClick = [this] { OnClicked(); };
}

void AccessToggle::SetIsOn(bool isOn) {
  this->isOn = isOn;
  if (auto* image = gameObject()->GetComponent<Engine::Image>()) image->sprite = isOn ? onSprite : offSprite;
}

void AccessToggle::OnClicked() {
  if (!dialog) return;
  // The picture follows the value Flip stored, not the opposite of isOn, so the two cannot drift
  // apart.
  SetIsOn(dialog->Flip(choice));
  dialog->Feedback();
}

void AccessibilityDialog::Awake() {
  Dialog::Awake();
  exitButton = FindChildButton(Names::kExitButton);
  for (std::size_t i = 0; i < TOGGLE_NAMES.size(); ++i)
    if (Engine::GameObject* toggle = gameObject()->FindChild(TOGGLE_NAMES[i])) {
      toggles[i] = toggle->GetComponent<AccessToggle>();
      // The index becomes the choice: 2 is both "MoreTimeToggleButton" and MORE_TIME, so the names
      // and the enum must keep the same order.
      if (toggles[i]) toggles[i]->choice = static_cast<AccessChoice>(i);
    }
}

void AccessibilityDialog::Init(DialogsScreen::DialogsScreenManager* dialogsScreenManager) {
  Dialog::Init(dialogsScreenManager);
  accessManager = dialogsScreenManager->mainManager->accessManager;
  if (exitButton) exitButton->onClick = [this] { OnExitButtonClicked(); };
  for (AccessToggle* toggle : toggles)
    if (toggle) toggle->Init(this);
}

void AccessibilityDialog::Show() {
  gameObject()->SetActive(true);
  const AccessPrefs& prefs = accessManager->prefs();
  // Listed in the order of TOGGLE_NAMES, since both are read with the same index.
  const bool states[] = {prefs.highContrast, prefs.reduceMotion, prefs.moreTime, prefs.spokenFeedback};
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->SetIsOn(states[i]);
  Dialog::Show();
}

bool AccessibilityDialog::Flip(AccessChoice choice) {
  // SetPrefs replaces all the choices together, so the flip starts from a full copy to keep the
  // others.
  AccessPrefs prefs = accessManager->prefs();
  // Dereferenced after the switch, so a new enumerator needs its own case there.
  bool* field = nullptr;
  switch (choice) {
    case AccessChoice::HIGH_CONTRAST:
      field = &prefs.highContrast;
      break;
    case AccessChoice::REDUCE_MOTION:
      field = &prefs.reduceMotion;
      break;
    case AccessChoice::MORE_TIME:
      field = &prefs.moreTime;
      break;
    case AccessChoice::SPOKEN_FEEDBACK:
      field = &prefs.spokenFeedback;
      break;
  }
  *field = !*field;
  accessManager->SetPrefs(prefs);
  return *field;
}

void AccessibilityDialog::OnExitButtonClicked() {
  ClickFeedback();
  dialogsScreenManager->HideAccessibilityDialog();
}

}  // namespace Lexigrove::Access
