/*
 * Keeps a working copy of the haptics setting, loaded by Init, and checks it before each tick. A
 * toggle changes the copy first and then the saved record.
 */
#include "game/device/VibrationManager.h"

#include "engine/Log.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "platform/Haptics.h"

namespace Lexigrove::Vibration {

void VibrationManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  dataManager = mainManager ? mainManager->dataManager : nullptr;
  if (dataManager)
    isVibrationOn_ = dataManager->GetIsVibrationOn();
  else
    Engine::Log::Error("VibrationManager: no data manager; the haptics setting stays on.");
}

bool VibrationManager::ToggleIsVibrationOn() {
  isVibrationOn_ = !isVibrationOn_;
  if (dataManager) {
    // The record must be updated before the save, because SaveLocalData writes the record as it
    // stands.
    dataManager->SetIsVibrationOn(isVibrationOn_);
    dataManager->SaveLocalData();
  }
  return isVibrationOn_;
}

void VibrationManager::VibrateSoft() {
  if (isVibrationOn_) Platform::Haptics::Get().SelectionFeedback();
}

}  // namespace Lexigrove::Vibration
