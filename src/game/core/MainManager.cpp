/*
 * Drives the game from scene creation through start-up to the changes of screen. Awake collects
 * the managers' pointers; Start stops if one is missing, else initialises them and launches
 * StartApp, a task that waits for the services and the splash screen's minimum time. The consent
 * check then opens the home screen directly or leaves that until the terms screen has its answer.
 * Later transitions set the header's state and show, clear or hide the screens concerned.
 * OnBackKey relies on isStarted_ to know whether the managers may be used.
 */
#include "game/core/MainManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/access/AccessManager.h"
#include "game/consent/TermsScreenManager.h"
#include "game/consent/WebViewManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Helper.h"
#include "game/core/ObjectNames.h"
#include "game/data/DataManager.h"
#include "game/device/AlertsManager.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/HomeScreenManager.h"
#include "game/screens/LevelWinScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/NoticeManager.h"
#include "game/screens/SplashScreenManager.h"
#include "game/screens/UICanvasManager.h"
#include "game/services/AdjustManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/stats/StatisticsScreenManager.h"
#include "game/stats/StatsManager.h"

namespace Lexigrove {
namespace {

// Null both when the object is absent and when it lacks the component, so MissingManager reports
// either case the same way.
template <class T>
T* FindOn(const Engine::Scene& scene, const char* objectName) {
  Engine::GameObject* object = scene.Find(objectName);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void MainManager::Awake() {
  const Engine::Scene& scene = gameObject()->scene();
  dataManager = FindOn<Data::DataManager>(scene, Names::kDataManager);
  firebaseManager = FindOn<Frbs::FirebaseManager>(scene, Names::kFirebaseManager);
  adjustManager = FindOn<Adjst::AdjustManager>(scene, Names::kAdjustManager);
  alertsManager = FindOn<Alerts::AlertsManager>(scene, Names::kAlertsManager);
  if (Engine::GameObject* camera = scene.FindWithTag("MainCamera"))
    cameraManager = camera->GetComponent<CameraManager>();
  audioManager = FindOn<Audio::AudioManager>(scene, Names::kAudioManager);
  vibrationManager = FindOn<Vibration::VibrationManager>(scene, Names::kVibrationManager);
  adsManager = FindOn<Ads::AdsManager>(scene, Names::kAdsManager);
  webViewManager = FindOn<WebView::WebViewManager>(scene, Names::kWebViewManager);
  // Without the canvas all the pointers set below stay null; MissingManager lists the canvas
  // before its screens, so the canvas is the name reported.
  if (Engine::GameObject* canvas = scene.Find(Names::kUICanvas)) {
    uiCanvasManager = canvas->GetComponent<UICanvas::UICanvasManager>();
    termsScreenManager = canvas->GetComponentInChildren<TermsScreen::TermsScreenManager>(true);
    dialogsScreenManager = canvas->GetComponentInChildren<DialogsScreen::DialogsScreenManager>(true);
    navScreenManager = canvas->GetComponentInChildren<NavScreen::NavScreenManager>(true);
    homeScreenManager = canvas->GetComponentInChildren<HomeScreen::HomeScreenManager>(true);
    levelWinScreenManager = canvas->GetComponentInChildren<LevelWinScreen::LevelWinScreenManager>(true);
    statisticsScreenManager = canvas->GetComponentInChildren<Stats::StatisticsScreenManager>(true);
  }
  splashScreenManager = FindOn<Splash::SplashScreenManager>(scene, Names::kSplashScreenManager);
  gameScreenManager = FindOn<GameScreen::GameScreenManager>(scene, Names::kGameScreenManager);
  noticeManager = FindOn<UICanvas::NoticeManager>(scene, Names::kNotices);
  accessManager = FindOn<Access::AccessManager>(scene, Names::kAccessManager);
  statsManager = FindOn<Stats::StatsManager>(scene, Names::kStatsManager);
}

void MainManager::Start() {
  Engine::Application::SetTargetFrameRate(kTargetFrameRate);
  // This has to precede every Init, since InitManagers calls through the pointers without testing
  // them.
  if (const std::string missing = MissingManager(); !missing.empty()) {
    const std::string detail = "MainManager: no \"" + missing + "\" in the scene; the game cannot start.";
    Engine::Log::Error(detail);
    FailStartUp("Lexigrove cannot start", detail);
    return;
  }
  // Initialised here and not in InitManagers, because the result decides whether the game may
  // start.
  const bool catalogueLoaded = dataManager->Init(this);
  // The other managers are wired even then, so that every screen is hidden.
  InitManagers();
  if (!catalogueLoaded) {
    // DataManager has logged the file, the element and the fault.
    FailStartUp("The puzzles could not be loaded", dataManager->catalogueError);
    return;
  }
  // The engine's tweens are always safe against destroyed targets and never
  // recycled, so they need no set-up here.
  isStarted_ = true;
  StartTask(StartApp());
}

void MainManager::InitManagers() {
  // The order matters: the saved state before sound and haptics read their
  // flags; the camera extents before the header and the play screen; the
  // header lines before the play screen lays itself out. The statistics
  // follow the saved state.
  statsManager->Init(this);
  firebaseManager->Init(this);
  adjustManager->Init(this);
  alertsManager->Init(this);
  cameraManager->Init(this);
  audioManager->Init(this);
  vibrationManager->Init(this);
  adsManager->Init(this);
  // The backdrop is fitted to the camera's view, so this too must come after cameraManager.
  webViewManager->Init(this);
  uiCanvasManager->Init(this);
  termsScreenManager->Init(this);
  dialogsScreenManager->Init(this);
  navScreenManager->Init(this);
  homeScreenManager->Init(this);
  levelWinScreenManager->Init(this);
  splashScreenManager->Init(this);
  gameScreenManager->Init(this);
  accessManager->Init(this);
  statisticsScreenManager->Init(this);
}

// Runs across frames: each co_await suspends the task until its condition holds, and the splash
// screen stays up meanwhile.
Engine::Task MainManager::StartApp() {
  splashScreenManager->Show();
  splashShowStartTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
  firebaseManager->InitFirebase();
  // No time limit: if the services never start, the splash stays.
  co_await Engine::WaitUntil([this] { return firebaseManager->isFirebaseReady(); });
  // The minimum counts from when the splash appeared, not from when the services became ready.
  // Shown at 1.0 with services ready at 2.0, it stays until just past 3.5; with services ready at
  // 5.0, the condition already holds.
  co_await Engine::WaitUntil([this] {
    return Engine::Time::realtimeSinceStartup() - static_cast<double>(splashShowStartTime) >
           kSplashMinSeconds;
  });
  splashScreenManager->HideAndDestroy();
  ContinueFromSplashScreen();
}

void MainManager::ContinueFromSplashScreen() {
  // A player without a cohort number gets one, saved before the event is logged; a later start
  // that finds it set skips this block, so "new_player" is not logged again.
  if (!dataManager->CheckIfCohortNumIsSet()) {
    const int cohortNum = dataManager->SetCohortNum();
    dataManager->SaveLocalData();
    firebaseManager->AnalyticsLogCustomEvent("new_player", "cohort_number", cohortNum);
  }
  adjustManager->InitAdjust();
  // Set before the consent check, so it is already true while the terms screen still waits for an
  // answer.
  isStartUpDone_ = true;
  CheckConsentAndShowAppropriateScreen();
}

// A stored answer is reused, a player in a consent country is asked, and anyone else counts as
// agreeing. The asking branch returns early: InitConsentRelatedClasses and OnConsentCheckDone
// remain to be called once the answer is in.
void MainManager::CheckConsentAndShowAppropriateScreen() {
  if (dataManager->GetIsConsentDone()) {
    InitConsentRelatedClasses(dataManager->GetIsDataSharingAllowed());
    OnConsentCheckDone();
    return;
  }
  if (Utils::Helper::CheckIfGDPRCountry()) {
    // The terms screen reports the player's answer when it is given.
    navScreenManager->SetScreenState(ScreenState::TERMS_OR_CONSENT);
    termsScreenManager->Show(Utils::Constants::TermsPage::TERMS_AND_CONDITIONS);
    return;
  }
  // Outside the consent countries data sharing is allowed and saved as the answer.
  InitConsentRelatedClasses(true);
  OnConsentCheckDone();
}

void MainManager::InitConsentRelatedClasses(bool isDataSharingAllowed) {
  adsManager->InitAdMediation(isDataSharingAllowed);
  // Saves only a new or changed answer, so a returning player's stored one causes no write. The
  // first test matters for a player never asked: the stored flag may happen to equal the answer,
  // and consent would then stay unmarked.
  if (!dataManager->GetIsConsentDone() || dataManager->GetIsDataSharingAllowed() != isDataSharingAllowed) {
    dataManager->SetIsDataSharingAllowed(isDataSharingAllowed);
    dataManager->SetConsentAsDone();
    dataManager->SaveLocalData();
  }
}

void MainManager::OnConsentCheckDone() {
  navScreenManager->Show();
  navScreenManager->SetScreenState(ScreenState::HOME);
  homeScreenManager->Show();
  // Only a remote value of exactly 1 asks for the critical-update dialog.
  if (firebaseManager->RemoteConfigGetLongValue(Utils::Constants::FRBS_REMOTE_CONFIG_KEY_CRITICAL_UPDATE) ==
      1)
    dialogsScreenManager->ShowCriticalUpdateDialog();
}

void MainManager::HomeToGame(GameType gameType) {
  navScreenManager->SetScreenState(ScreenState::GAME);
  gameScreenManager->Show(gameType);
  homeScreenManager->Hide();
}

void MainManager::GameToHome() {
  // A puzzle left before its end: its words, and a daily challenge abandoned.
  gameScreenManager->ReportPuzzleLeft();
  navScreenManager->SetScreenState(ScreenState::HOME);
  // Passing true also hides the play screen. The report above concerns the puzzle being cleared,
  // so it has to come first.
  gameScreenManager->Clear(true);
  homeScreenManager->Show();
  OfferRateAppDialog();
}

void MainManager::OfferRateAppDialog() {
  if (dataManager->GetIsRatedApp()) return;
  if (dialogsScreenManager->isShowingDialog) return;
  // With the limit at 5, a next level of 5 still returns and 6 goes on.
  if (dataManager->GetCurrentLevelNum() <= kRateAppMinLevel) return;
  if (!dataManager->CheckIfCanShowRateAppDialog()) return;
  if (firebaseManager->RemoteConfigGetLongValue(Utils::Constants::FRBS_REMOTE_CONFIG_KEY_RATE_THE_APP) != 1)
    return;
  // Recorded and saved before the dialog opens, so the showing counts even if the app ends while
  // the dialog is up.
  dataManager->SetRateAppDialogShownDate();
  dataManager->SaveLocalData();
  dialogsScreenManager->ShowRateAppDialog();
}

// The board is cleared in a callback, not at once, so that it stays visible until the level-win
// screen covers it. The lambda captures this, so the root must still exist when it runs.
void MainManager::GameToLevelWin(bool isAllLevelsCompleted) {
  navScreenManager->SetScreenState(ScreenState::LEVEL_WIN);
  levelWinScreenManager->Show(isAllLevelsCompleted, [this] {
    // The screen covers the board now: clear it without hiding the play screen.
    gameScreenManager->Clear(false);
  });
}

// No Clear is needed here: the callback passed in GameToLevelWin does that for the finished board.
void MainManager::LevelWinToGame() {
  navScreenManager->SetScreenState(ScreenState::GAME);
  gameScreenManager->Show(GameType::LEVEL);
  levelWinScreenManager->Hide();
}

// Leaves the screen state alone, so it must be GAME already; false keeps the play screen up while
// the old puzzle makes way for the new one.
void MainManager::RestartDailyChallengeGame() {
  gameScreenManager->Clear(false);
  gameScreenManager->Show(GameType::DAILY_CHALLENGE);
}

// Covers each pointer that Awake fills, as void pointers so that unrelated types fit one array. A
// manager added to Awake needs an entry here too, or Start would not notice its absence. The first
// null in list order is named: with adsManager and accessManager both missing, it is the ads
// object.
std::string MainManager::MissingManager() const {
  const std::pair<const void*, const char*> managers[] = {
      {dataManager, Names::kDataManager},
      {statsManager, Names::kStatsManager},
      {firebaseManager, Names::kFirebaseManager},
      {adjustManager, Names::kAdjustManager},
      {alertsManager, Names::kAlertsManager},
      {cameraManager, "Main Camera"},
      {audioManager, Names::kAudioManager},
      {vibrationManager, Names::kVibrationManager},
      {adsManager, Names::kAdsManager},
      {webViewManager, Names::kWebViewManager},
      {uiCanvasManager, Names::kUICanvas},
      {termsScreenManager, "TermsScreen"},
      {dialogsScreenManager, "DialogsScreen"},
      {navScreenManager, "NavScreen"},
      {homeScreenManager, "HomeScreen"},
      {levelWinScreenManager, "LevelWinScreen"},
      {statisticsScreenManager, "StatisticsScreen"},
      {splashScreenManager, Names::kSplashScreenManager},
      {gameScreenManager, Names::kGameScreenManager},
      {noticeManager, Names::kNotices},
      {accessManager, Names::kAccessManager},
  };
  for (const auto& [manager, name] : managers)
    if (!manager) return name;
  return {};
}

void MainManager::FailStartUp(const std::string& title, const std::string& detail) {
  // Also where a manager is missing, the notices' among them.
  if (noticeManager) noticeManager->ShowError(title, detail);
  // An empty detail falls back to the title, so the failure still carries a message.
  Engine::Application::Fail(detail.empty() ? title : detail);
}

void MainManager::OnBackKey() {
  // The more-apps page closes on the back key once it has loaded; everywhere
  // else (a game that could not start included) the back key quits.
  if (!isStarted_) {
    // This has to come first: when a manager is missing, the pointers read below can be null.
    Engine::Application::Quit();
    return;
  }
  // Consent pages have the empty type, and a page still loading leaves it empty too, so neither is
  // closed here.
  if (webViewManager->currentPageType() == WebView::WebViewManager::kMoreAppsPageType) {
    webViewManager->Clear();
    return;
  }
  // Tested after the web page, so with both open the first press closes the page and the next one
  // the statistics.
  if (statisticsScreenManager->isShown()) {
    statisticsScreenManager->Hide();
    return;
  }
  Engine::Application::Quit();
}

}  // namespace Lexigrove
