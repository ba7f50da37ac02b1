#pragma once
// The play screen: owns the board, the word bank, the clock, the two in-game
// buttons and the tutorial; lays them out, starts puzzles, routes touches and
// runs the end of a puzzle. Sits on "GameScreenManager".
//
// Fields are public so that every manager can read them; only this class
// writes them.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class GameScreenManager : public Engine::Behaviour {
 public:
  MainManager* mainManager = nullptr;
  Data::DataManager* dataManager = nullptr;
  CameraManager* cameraManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  Engine::Camera* mainCamera = nullptr;
  NavScreen::NavScreenManager* navScreenManager = nullptr;
  NavScreen::SideMenuManager* sideMenuManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  Ads::AdsManager* adsManager = nullptr;
  Frbs::FirebaseManager* firebaseManager = nullptr;
  Adjst::AdjustManager* adjustManager = nullptr;
  Engine::GameObject* background = nullptr;
  WordbankManager* wordbankManager = nullptr;
  GridManager* gridManager = nullptr;
  ClockManager* clockManager = nullptr;
  SpinButton* spinButton = nullptr;
  HighlightButton* highlightButton = nullptr;
  TutorialManager* tutorialManager = nullptr;
  Engine::Vec3 touchWorldPos{0, 0, 0};
  std::string currentTouchDownObjectName;
  bool isGameActive = false;
  Utils::Constants::GameType currentGameType = Utils::Constants::GameType::LEVEL;

  // Called by the board when the last word is found.
  void OnAllWordsFound();
};

}  // namespace Lexigrove::GameScreen
