#pragma once
// The root of the game: finds every manager at creation, initialises them in a
// fixed order before the first frame, runs the start-up task, moves the player
// between the screens and handles the back key. Sits on "MainManager".
//
// Every manager is found at creation; a scene that lacks one does not start
// (one error names the missing object), so nothing here checks for them.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Task.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"

namespace Lexigrove {

class MainManager : public Engine::Behaviour {
 public:
  using GameType = Utils::Constants::GameType;
  using ScreenState = Utils::Constants::ScreenState;

  static constexpr int kTargetFrameRate = 60;
  // The splash screen stays at least this many real seconds.
  static constexpr double kSplashMinSeconds = 2.5;
  // The rate-app prompt waits until the next level to play is above this.
  static constexpr int kRateAppMinLevel = 5;

  // The managers, found at creation. Read by every manager; written only here.
  Data::DataManager* dataManager = nullptr;
  Frbs::FirebaseManager* firebaseManager = nullptr;
  Adjst::AdjustManager* adjustManager = nullptr;
  Alerts::AlertsManager* alertsManager = nullptr;
  CameraManager* cameraManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  Ads::AdsManager* adsManager = nullptr;
  WebView::WebViewManager* webViewManager = nullptr;
  UICanvas::UICanvasManager* uiCanvasManager = nullptr;
  UICanvas::NoticeManager* noticeManager = nullptr;
  TermsScreen::TermsScreenManager* termsScreenManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  NavScreen::NavScreenManager* navScreenManager = nullptr;
  HomeScreen::HomeScreenManager* homeScreenManager = nullptr;
  LevelWinScreen::LevelWinScreenManager* levelWinScreenManager = nullptr;
  Splash::SplashScreenManager* splashScreenManager = nullptr;
  GameScreen::GameScreenManager* gameScreenManager = nullptr;
  Access::AccessManager* accessManager = nullptr;
  Stats::StatsManager* statsManager = nullptr;
  Stats::StatisticsScreenManager* statisticsScreenManager = nullptr;

  // Real seconds since the app started at which the splash screen was shown.
  float splashShowStartTime = 0.0f;

  // Finds the managers by their objects' names, the camera's tag, and below
  // the "UICanvas" object.
  void Awake() override;
  // Before the first frame: the frame rate, every manager's Init in order,
  // then the start-up task.
  void Start() override;

  // Screen transitions.
  void HomeToGame(GameType gameType);
  void GameToHome();
  void GameToLevelWin(bool isAllLevelsCompleted);
  void LevelWinToGame();
  void RestartDailyChallengeGame();

  // Start-up after the consent question: the ad client and the stored answer.
  void InitConsentRelatedClasses(bool isDataSharingAllowed);
  // Start-up's last step: the header and the home screen appear.
  void OnConsentCheckDone();

  // Called by the frame loop when the back key went down: closes the
  // more-apps page or the statistics screen, or quits the app.
  void OnBackKey();

  // False when start-up stopped because the catalogue could not be loaded.
  bool isStarted() const { return isStarted_; }
  // True once the splash screen has gone and start-up went on to consent and home.
  bool isStartUpDone() const { return isStartUpDone_; }

  // A condition the game cannot start with: the error screen shows the title
  // and the detail, and the run ends with a failure status. The detail has
  // been logged already by whoever found it.
  void FailStartUp(const std::string& title, const std::string& detail);
  // The object name of the first manager the scene lacks; empty when all are there.
  std::string MissingManager() const;

 private:
  void InitManagers();
  Engine::Task StartApp();
  void ContinueFromSplashScreen();
  void CheckConsentAndShowAppropriateScreen();
  // The end of GameToHome: the rate-app prompt when every condition holds.
  void OfferRateAppDialog();

  bool isStarted_ = false;
  bool isStartUpDone_ = false;
};

}  // namespace Lexigrove
