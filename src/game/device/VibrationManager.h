#pragma once
// The light haptic tick on touches and the player's haptics on/off setting.
// The tick is the platform's selection feedback; there are no stronger
// vibrations. Sits on "VibrationManager".
#include "engine/Behaviour.h"
#include "game/core/Managers.h"

namespace Lexigrove::Vibration {

class VibrationManager : public Engine::Behaviour {
 public:
  MainManager* mainManager = nullptr;
  Data::DataManager* dataManager = nullptr;

  // Takes the data manager from the root and the saved haptics setting from it.
  void Init(MainManager* mainManager);
  // Flips the setting, stores and saves it at once; returns the new setting.
  bool ToggleIsVibrationOn();
  // One selection tick from the platform's haptics when haptics are on;
  // nothing otherwise.
  void VibrateSoft();

  bool isVibrationOn() const { return isVibrationOn_; }

 private:
  bool isVibrationOn_ = true;
};

}  // namespace Lexigrove::Vibration
