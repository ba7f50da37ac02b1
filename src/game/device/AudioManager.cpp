/*
 * Plays named clips through one audio source and keeps the sound setting in step with the saved
 * state. Init needs the root's dataManager to be set already, since it reads the setting from it,
 * and the toggle later writes back through the same pointer. The play methods all end in
 * PlayOneShot, while muting happens only in ApplyVolume.
 */
#include "game/device/AudioManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"

namespace Lexigrove::Audio {

void AudioManager::Awake() {
  // The null check lets Init call this early: when the creation hook runs afterwards, no second
  // source is added.
  if (!sfxAudioSource_ && gameObject()) sfxAudioSource_ = &gameObject()->AddComponent<Engine::AudioSource>();
}

void AudioManager::Init(MainManager* mainManager) {
  if (!sfxAudioSource_) Awake();  // wired before its creation hook ran
  this->mainManager = mainManager;
  dataManager = mainManager->dataManager;
  isSFXOn_ = dataManager->GetIsSFXOn();
  ApplyVolume();
  currentSelectionCorrectIndex_ = 0;
}

bool AudioManager::ToggleIsSFXOn() {
  isSFXOn_ = !isSFXOn_;
  ApplyVolume();
  dataManager->SetIsSFXOn(isSFXOn_);
  dataManager->SaveLocalData();
  return isSFXOn_;
}

void AudioManager::PlayClick() {
  PlayOneShot(click);
}
void AudioManager::PlayHighlighter() {
  PlayOneShot(highlighter);
}
void AudioManager::PlayLetterSelect() {
  PlayOneShot(letterSelect);
}
void AudioManager::PlaySelectionWrong() {
  PlayOneShot(selectionWrong);
}
void AudioManager::PlaySideMenuShow() {
  PlayOneShot(sideMenuShow);
}
void AudioManager::PlaySideMenuHide() {
  PlayOneShot(sideMenuHide);
}
void AudioManager::PlayTimesUp() {
  PlayOneShot(timesUp);
}
void AudioManager::PlayWin() {
  PlayOneShot(win);
}

void AudioManager::PlaySelectionCorrect() {
  const int count = static_cast<int>(selectionCorrectArray.size());
  // Leaving here also protects the remainder below from a division by zero.
  if (count == 0) {
    Engine::Log::Error("AudioManager: the correct-selection series holds no sound.");
    return;
  }
  // The series may have been shortened by the scene since the last play.
  if (currentSelectionCorrectIndex_ >= count) currentSelectionCorrectIndex_ = 0;
  PlayOneShot(selectionCorrectArray[static_cast<std::size_t>(currentSelectionCorrectIndex_)]);
  // With three sounds the index runs 0, 1, 2 and then 0 again.
  currentSelectionCorrectIndex_ = (currentSelectionCorrectIndex_ + 1) % count;
}

void AudioManager::PlayOneShot(const std::string& clip) {
  if (sfxAudioSource_) sfxAudioSource_->PlayOneShot(clip, 1.0f);
}

void AudioManager::ApplyVolume() {
  if (sfxAudioSource_) sfxAudioSource_->volume = isSFXOn_ ? 1.0f : 0.0f;
}

}  // namespace Lexigrove::Audio
