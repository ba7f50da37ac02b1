#pragma once
// The play screen: owns the board, the word bank, the clock, the two in-game
// buttons and the tutorial; lays them out once to fit the device, starts
// puzzles, routes the first touch to the board and the buttons every frame
// and runs the end of a puzzle. Sits on "GameScreenManager".
//
// Fields are public so that every manager can read them; only this class
// writes them.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

// The uniform scale of the play screen's layout for an available width and
// height (world units): 1 when the word bank, the grid and the button row fit
// (the layout is never enlarged); otherwise the largest scale at which they
// fit both ways.
float CalculateLayoutScale(float availableWidth, float availableHeight);

// Levels whose win is a stage milestone of the analytics: 100, 500, 1000,
// 2000, 3000 and 4000.
bool IsStageMilestone(int levelNum);

// What a touch does with the buttons of the play screen: the object under the
// finger when it went down and when it came up decide it.
enum class TouchAction { NONE, SPIN, HIGHLIGHT };
TouchAction GetTouchAction(const std::string& touchDownObjectName, const std::string& touchUpObjectName);

class GameScreenManager : public Engine::Behaviour {
 public:
  using GameType = Utils::Constants::GameType;

  // Object names of the play screen's touch areas.
  // Heights of the layout's bands at scale 1: the word bank, the grid and a
  // button row as tall as the word bank.
  static constexpr float kLayoutBaseHeight = 3.7f + 16.0f + 3.7f;
  // The button row's distance below the header's lower edge at scale 1.
  static constexpr float kButtonRowOffset = 3.7f + 16.0f + 1.0f;
  // Seconds between the last word found and the level-win screen.
  static constexpr float kWinDelay = 0.7f;
  // The notice of a hint tap with no hint in stock and the day's videos used up.
  static inline const std::string kNoMoreVideosNotice = "No more videos today";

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
  Stats::StatsManager* statsManager = nullptr;
  // World position of the first touch in the current frame.
  Engine::Vec3 touchWorldPos{0, 0, 0};
  // Name of the object under the finger when the touch began; empty between touches.
  std::string currentTouchDownObjectName;
  // A puzzle is in play and accepts input.
  bool isGameActive = false;
  GameType currentGameType = GameType::LEVEL;
  // The layout's scale, computed by Init.
  float layoutScale = 1.0f;

  // Finds "Background" and the board's, word bank's and buttons' components
  // among the descendants.
  void Awake() override;
  // Routes the first touch to the board and the buttons.
  void Update() override;

  // Once at start-up, after the header: takes the managers from the root,
  // initialises the word bank, grid and buttons, lays the screen out and
  // hides it.
  void Init(MainManager* mainManager);
  // Starts a new puzzle of that kind.
  void Show(GameType gameType);
  // Ends the puzzle on screen; with isHide the play screen is hidden too.
  void Clear(bool isHide);
  void OnSpinButtonClicked();
  void OnHighlightButtonClicked();
  // Called by the board when the last word is found: runs the win once.
  void OnAllWordsFound();
  // Called by the clock when a daily challenge's time has run out: ends the
  // game and shows the times-up dialog, or queues it behind an open dialog.
  void OnTimeIsUp();
  // The board and the two buttons below it take input now: a puzzle is in
  // play, and no rewarded video, side menu or dialog is over it.
  bool CheckIfBoardAcceptsInput() const;
  // The player earned more time in the times-up dialog: 30 more seconds and
  // the game goes on.
  void ExtendTimeAndContinue();
  // The screen flow leaves the puzzle for home: the statistics hear of a
  // level left unfinished or of a daily challenge abandoned.
  void ReportPuzzleLeft();

 private:
  void Layout();
  void PlaceClock();
  void RouteTouch();
  // The name of the object whose collider lies under touchWorldPos, or empty.
  std::string ColliderNameUnderTouch() const;
  Engine::Task LevelWinTask(bool isAllLevelsCompleted);
  // The letters of the board that the player's next level shows, made ready.
  void MakeNextBoardReady();
  Engine::Task DailyChallengeWinTask();
};

}  // namespace Lexigrove::GameScreen
