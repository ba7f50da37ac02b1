/*
 * Shows two settings that belong to the audio and vibration managers; a toggle's isOn is a copy
 * that picks its picture. Show refreshes the copies from the managers, and a press flips the
 * manager's setting and takes over the value it returns. Dialog::Init must run before the toggles'
 * Init, because they copy their manager pointers from the dialog. Closing goes through the host's
 * HideSettingsDialog, whose string selects the follow-up.
 */
#include "game/dialogs/SettingsDialog.h"

#include "engine/GameObject.h"
#include "game/core/ObjectNames.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/dialogs/DialogsScreenManager.h"

namespace Lexigrove::DialogsScreen {

void SettingsToggleButton::Awake() {
  button = gameObject()->GetComponent<Engine::Button>();
}

void SettingsToggleButton::Init(SettingsDialog* settingsDialog, SettingsToggleButtonType buttonType) {
  this->settingsDialog = settingsDialog;
  audioManager = settingsDialog->audioManager;
  vibrationManager = settingsDialog->vibrationManager;
  this->buttonType = buttonType;
  if (button) button->onClick = [this] { OnClicked(); };
  isOn = true;
}

// Changes the copy and its picture only; the manager's setting stays as it is.
void SettingsToggleButton::SetIsOn(bool isOn) {
  this->isOn = isOn;
  UpdateImageSprite();
}

void SettingsToggleButton::UpdateImageSprite() {
  if (auto* image = gameObject()->GetComponent<Engine::Image>()) image->sprite = isOn ? onSprite : offSprite;
}

void SettingsToggleButton::OnClicked() {
  switch (buttonType) {
    case SettingsToggleButtonType::HAPTIC_FEEDBACK:
      // The manager's answer becomes the state, so the picture cannot drift from the setting: when
      // it returns false, the image gets offSprite.
      isOn = vibrationManager->ToggleIsVibrationOn();
      break;
    case SettingsToggleButtonType::SOUND:
      isOn = audioManager->ToggleIsSFXOn();
      break;
    default:
      // A type with no setting behind it redraws its picture and gives no click or tick.
      return UpdateImageSprite();
  }
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();
  UpdateImageSprite();
}

void SettingsDialog::Awake() {
  Dialog::Awake();
  exitButton = FindChildButton(Names::kExitButton);
  if (Engine::GameObject* haptics = gameObject()->FindChild(Names::kHapticFeedbackToggleButton))
    hapticFeedbackToggleButton = haptics->GetComponent<SettingsToggleButton>();
  if (Engine::GameObject* sound = gameObject()->FindChild(Names::kSoundToggleButton))
    soundToggleButton = sound->GetComponent<SettingsToggleButton>();
  myDataButton = FindChildButton(Names::kMyDataButton);
}

void SettingsDialog::Init(DialogsScreenManager* dialogsScreenManager) {
  Dialog::Init(dialogsScreenManager);
  if (exitButton) exitButton->onClick = [this] { OnExitButtonClicked(); };
  if (hapticFeedbackToggleButton)
    hapticFeedbackToggleButton->Init(this, SettingsToggleButton::SettingsToggleButtonType::HAPTIC_FEEDBACK);
  if (soundToggleButton) soundToggleButton->Init(this, SettingsToggleButton::SettingsToggleButtonType::SOUND);
  if (myDataButton) myDataButton->onClick = [this] { OnMyDataButtonClicked(); };
}

void SettingsDialog::Show() {
  gameObject()->SetActive(true);
  // Read again at each showing; without this a toggle would still show the on state from Init
  // after a start with the setting off.
  if (hapticFeedbackToggleButton) {
    hapticFeedbackToggleButton->isOn = vibrationManager->isVibrationOn();
    hapticFeedbackToggleButton->UpdateImageSprite();
  }
  if (soundToggleButton) {
    soundToggleButton->isOn = audioManager->isSFXOn();
    soundToggleButton->UpdateImageSprite();
  }
  // The slide starts last, so the panel comes in with the right pictures.
  Dialog::Show();
}

void SettingsDialog::OnExitButtonClicked() {
  ClickFeedback();
  dialogsScreenManager->HideSettingsDialog("");
}

void SettingsDialog::OnMyDataButtonClicked() {
  ClickFeedback();
  dialogsScreenManager->HideSettingsDialog("viewdata");
}

}  // namespace Lexigrove::DialogsScreen
