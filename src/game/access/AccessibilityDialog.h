#pragma once
// The accessibility dialog, opened from the side menu's "Accessibility"
// entry: four switches (High contrast, Reduce motion, More time, Spoken
// feedback) that take effect and are saved to their own
// file the moment they are pressed, and a close cross. Hosted by the dialog host like the others.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/dialogs/Dialog.h"

namespace Lexigrove::Access {

class AccessManager;
class AccessibilityDialog;

// Which choice a switch of the dialog flips.
enum class AccessChoice { HIGH_CONTRAST, REDUCE_MOTION, MORE_TIME, SPOKEN_FEEDBACK };

// A switch of the dialog: a button whose picture shows on or off.
class AccessToggle : public Engine::Behaviour {
 public:
  std::string offSprite;
  std::string onSprite;
  AccessChoice choice = AccessChoice::HIGH_CONTRAST;
  AccessibilityDialog* dialog = nullptr;
  Engine::Button* button = nullptr;
  bool isOn = false;

  void Awake() override;
  void Init(AccessibilityDialog* dialog);
  void SetIsOn(bool isOn);
  // Flips the choice (saved at once), then the click and the tick.
  void OnClicked();
};

class AccessibilityDialog : public DialogsScreen::Dialog {
 public:
  // The child names of the switches, in the dialog's order.
  static constexpr std::array<const char*, 4> TOGGLE_NAMES = {
      "HighContrastToggleButton", "ReduceMotionToggleButton", "MoreTimeToggleButton",
      "SpokenFeedbackToggleButton"};

  Engine::Button* exitButton = nullptr;
  std::array<AccessToggle*, 4> toggles{};
  AccessManager* accessManager = nullptr;

  void Awake() override;
  void Init(DialogsScreen::DialogsScreenManager* dialogsScreenManager) override;
  // The switches show the stored choices, then the dialog slides in.
  void Show() override;
  void OnExitButtonClicked();
  // Flips one choice through the access manager; the new state.
  bool Flip(AccessChoice choice);
  void Feedback() { ClickFeedback(); }
};

}  // namespace Lexigrove::Access
