#pragma once
// Every sound effect of the game and the player's sound on/off setting. All
// effects are fire-and-forget one-shots through the one audio source of this
// object, so they may overlap. Switching sound off does not skip the plays: it
// sets the source's volume to 0. Sits on "AudioManager".
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "game/core/Managers.h"

namespace Lexigrove::Audio {

class AudioManager : public Engine::Behaviour {
 public:
  // Clip names (sound files without their extension), set by the scene.
  std::string click;
  std::string highlighter;
  std::string letterSelect;
  // The series of correct-selection sounds, played in turn; at least one.
  std::vector<std::string> selectionCorrectArray;
  std::string selectionWrong;
  std::string sideMenuHide;
  std::string sideMenuShow;
  std::string timesUp;
  std::string win;

  MainManager* mainManager = nullptr;
  Data::DataManager* dataManager = nullptr;

  // Adds the audio source to this object.
  void Awake() override;
  // Takes the data manager from the root and the saved sound setting from it;
  // the correct-selection series starts at its first sound.
  void Init(MainManager* mainManager);

  // Flips the setting, sets the volume to match, stores and saves it at once.
  // Returns the new setting.
  bool ToggleIsSFXOn();

  void PlayClick();
  void PlayHighlighter();
  void PlayLetterSelect();
  // Plays the next sound of the correct-selection series and advances it,
  // back to the first after the last.
  void PlaySelectionCorrect();
  void PlaySelectionWrong();
  void PlaySideMenuShow();
  void PlaySideMenuHide();
  void PlayTimesUp();
  void PlayWin();
  // The next correct selection plays the first sound of the series again.
  void ResetSelectionCorrectIndex() { currentSelectionCorrectIndex_ = 0; }

  Engine::AudioSource* sfxAudioSource() const { return sfxAudioSource_; }
  bool isSFXOn() const { return isSFXOn_; }
  int currentSelectionCorrectIndex() const { return currentSelectionCorrectIndex_; }

 private:
  void PlayOneShot(const std::string& clip);
  void ApplyVolume();

  Engine::AudioSource* sfxAudioSource_ = nullptr;
  bool isSFXOn_ = true;
  int currentSelectionCorrectIndex_ = 0;
};

}  // namespace Lexigrove::Audio
