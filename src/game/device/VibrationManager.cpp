/*
 * Keeps a copy of the saved haptics setting, taken in Init, and checks it before each tick; the
 * toggle flips that copy first, then stores and saves it, so Init must have run before.
 */
#include "game/device/VibrationManager.h"

#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "platform/Haptics.h"

namespace Lexigrove::Vibration {

void VibrationManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  dataManager = mainManager->dataManager;
  isVibrationOn_ = dataManager->GetIsVibrationOn();
}

bool VibrationManager::ToggleIsVibrationOn() {
  isVibrationOn_ = !isVibrationOn_;
  dataManager->SetIsVibrationOn(isVibrationOn_);
  dataManager->SaveLocalData();
  return isVibrationOn_;
}

void VibrationManager::VibrateSoft() {
  if (isVibrationOn_) Platform::Haptics::Get().SelectionFeedback();
}

}  // namespace Lexigrove::Vibration
