#pragma once
// The settings dialog: switches for sound effects and haptic feedback, which
// take effect and are saved the moment they are pressed, and the button that
// opens the data-request page about the player's data once the dialog has
// gone. Opened from the side menu's settings entry.
#include <string>

#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/core/Constants.h"
#include "game/dialogs/Dialog.h"

namespace Lexigrove::DialogsScreen {

class SettingsDialog;

// A switch of the settings dialog: a button whose picture shows on or off.
class SettingsToggleButton : public Engine::Behaviour {
 public:
  using SettingsToggleButtonType = Utils::Constants::SettingsToggleButtonType;

  // The pictures of the two states (sprite names); set by the scene.
  std::string offSprite;
  std::string onSprite;
  SettingsDialog* settingsDialog = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  // The button on the toggle's own object; its image shows the state.
  Engine::Button* button = nullptr;
  SettingsToggleButtonType buttonType = SettingsToggleButtonType::SOUND;
  bool isOn = true;

  // Takes the button of its own object.
  void Awake() override;
  // Keeps the dialog and its sound and haptics, wires the press; on until
  // the dialog's Show sets the real state.
  void Init(SettingsDialog* settingsDialog, SettingsToggleButtonType buttonType);
  void SetIsOn(bool isOn);
  // Puts the picture of the state into the button's image.
  void UpdateImageSprite();
  // Flips the setting (saved at once), then the click and the tick, which
  // already follow the new setting.
  void OnClicked();
};

class SettingsDialog : public Dialog {
 public:
  Engine::Button* exitButton = nullptr;
  SettingsToggleButton* hapticFeedbackToggleButton = nullptr;
  SettingsToggleButton* soundToggleButton = nullptr;
  Engine::Button* myDataButton = nullptr;

  // Finds "ExitButton", "HapticFeedbackToggleButton", "SoundToggleButton" and "MyDataButton".
  void Awake() override;
  void Init(DialogsScreenManager* dialogsScreenManager) override;
  // The toggles show the managers' settings, then the dialog slides in.
  void Show() override;
  // Click and tick; the dialog closes with no follow-up.
  void OnExitButtonClicked();
  // Click and tick; once the dialog has gone the data-request page opens.
  void OnMyDataButtonClicked();
};

}  // namespace Lexigrove::DialogsScreen
