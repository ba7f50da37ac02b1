/*
 * Runs a puzzle from start to end and is the hub through which the clock, board, word bank,
 * buttons and tutorial reach each other. Init must come first, since it hands this object to the
 * children and computes the layout; then Show starts a puzzle, and Clear resets it. Update sends
 * the first touch to the board or a button, while the board and the clock call back with
 * OnAllWordsFound and OnTimeIsUp. isGameActive ties these together: whichever end comes first
 * clears it, which shuts out the other one and blocks further input.
 */
#include "game/gameplay/GameScreenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/board/GridManager.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/ClockManager.h"
#include "game/gameplay/HighlightButton.h"
#include "game/gameplay/SpinButton.h"
#include "game/gameplay/TutorialManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/NoticeManager.h"
#include "game/screens/SideMenuManager.h"
#include "game/services/AdjustManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/stats/StatsManager.h"
#include "game/wordbank/WordbankManager.h"

namespace Lexigrove::GameScreen {

using Constants = Utils::Constants;

// A side with room to spare has a ratio of at least 1, so the tighter side decides. The base
// height is 3.7 + 16 + 3.7 = 23.4; with ample width and an available height of 11.7 the scale is
// 0.5.
float CalculateLayoutScale(float availableWidth, float availableHeight) {
  const float baseWidth = Constants::GRID_BASE_WIDTH;
  const float baseHeight = GameScreenManager::kLayoutBaseHeight;
  if (baseWidth - availableWidth <= 0.0f && baseHeight - availableHeight <= 0.0f) return 1.0f;
  // The scale of the side that falls short by more; but never one at which
  // the other side would overflow (on tall, narrow screens the height can
  // fall short by more units while the width is the tighter fit).
  const float widthScale = availableWidth / baseWidth;
  const float heightScale = availableHeight / baseHeight;
  const float scale = baseWidth - availableWidth > baseHeight - availableHeight ? widthScale : heightScale;
  // The lower bound of 0 keeps a negative available size from mirroring the layout.
  return std::max(0.0f, std::min({scale, widthScale, heightScale}));
}

bool IsStageMilestone(int levelNum) {
  for (int milestone : {100, 500, 1000, 2000, 3000, 4000})
    if (levelNum == milestone) return true;
  return false;
}

// A button acts only if the finger goes down and comes up on it, so sliding off before release
// cancels the tap. An empty name means that nothing was hit and never counts as a match, even with
// another empty name.
TouchAction GetTouchAction(const std::string& touchDownObjectName, const std::string& touchUpObjectName) {
  if (touchUpObjectName.empty() || touchUpObjectName != touchDownObjectName) return TouchAction::NONE;
  if (touchUpObjectName == Names::kSpinButton) return TouchAction::SPIN;
  if (touchUpObjectName == Names::kHighlightButton) return TouchAction::HIGHLIGHT;
  return TouchAction::NONE;
}

// Must run before Init, which uses the clock, word bank, grid and tutorial without a null check;
// these four have to exist among the descendants. The background and the two buttons may be
// missing, and their uses are guarded.
void GameScreenManager::Awake() {
  Engine::GameObject& self = *gameObject();
  background = self.FindChild(Names::kBackground);
  wordbankManager = self.GetComponentInChildren<WordbankManager>(true);
  gridManager = self.GetComponentInChildren<GridManager>(true);
  spinButton = self.GetComponentInChildren<SpinButton>(true);
  highlightButton = self.GetComponentInChildren<HighlightButton>(true);
  clockManager = self.GetComponentInChildren<ClockManager>(true);
  tutorialManager = self.GetComponentInChildren<TutorialManager>(true);
}

void GameScreenManager::Update() {
  RouteTouch();
}

void GameScreenManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  dataManager = mainManager->dataManager;
  cameraManager = mainManager->cameraManager;
  audioManager = mainManager->audioManager;
  vibrationManager = mainManager->vibrationManager;
  mainCamera = cameraManager->mainCamera();
  navScreenManager = mainManager->navScreenManager;
  sideMenuManager = navScreenManager->sideMenuManager;
  dialogsScreenManager = mainManager->dialogsScreenManager;
  adsManager = mainManager->adsManager;
  firebaseManager = mainManager->firebaseManager;
  adjustManager = mainManager->adjustManager;
  statsManager = mainManager->statsManager;

  // The children come after the fields above because their Init reads them from this object: the
  // clock takes dataManager, and the tutorial takes the header, camera and analytics managers.
  clockManager->Init(this);
  wordbankManager->Init(this);
  gridManager->Init(this);
  if (spinButton) spinButton->Init(this);
  if (highlightButton) highlightButton->Init(this);
  tutorialManager->Init(this);
  Layout();
  MakeNextBoardReady();

  isGameActive = false;
  // Hidden last, once everything is laid out; Show makes the object active again.
  gameObject()->SetActive(false);
}

// Works in world units with y = 0 at the middle of the screen, stacking the bands downwards from
// the header's lower edge. It reads the header's and camera's measures, so both must be set up
// before Init.
void GameScreenManager::Layout() {
  const float headerEnd = navScreenManager->headerEndYPos;
  const float safeAreaEnd = navScreenManager->safeAreaEndYPos;
  const float halfHeight = cameraManager->orthoHalfHeight();
  const float halfWidth = cameraManager->orthoHalfWidth();

  // The background covers the whole width from the header's lower edge down
  // to the bottom of the screen.
  if (background) {
    // With the header's edge at 12 and a half height of 16, the height is 28 and the centre 12 -
    // 14 = -2, which spans 12 down to -16.
    const float height = headerEnd + halfHeight;
    background->transform.localScale = {cameraManager->orthoWidth(), height, 1.0f};
    background->transform.localPosition = {0.0f, headerEnd - height * 0.5f, 3.0f};
  }

  // One world unit of the width stays free, so that the grid does not touch the sides of the
  // screen.
  const float availableWidth = cameraManager->orthoWidth() - 1.0f;
  // The safe area's end lies below the middle and is negative, so its absolute value is added:
  // from 12 down to -15 there are 27 units.
  const float availableHeight = headerEnd + std::abs(safeAreaEnd);
  const float s = CalculateLayoutScale(availableWidth, availableHeight);
  layoutScale = s;

  // Positions are band centres, hence the half heights. With the header's edge at 12, scale 1 and
  // bands of 3.7 and 16, the bank's centre is at 10.15 and the grid's at 10.15 - (1.85 + 8) = 0.3,
  // so the two bands meet without a gap.
  const float bankHalfHeight = s * Constants::WORD_BANK_BASE_HEIGHT * 0.5f;
  const Engine::Vec3 bankPos{0.0f, headerEnd - bankHalfHeight, 0.0f};
  wordbankManager->transform().localPosition = bankPos;
  wordbankManager->transform().localScale = {s, s, 1.0f};
  const float gridHalfHeight = s * Constants::GRID_BASE_HEIGHT * 0.5f;
  gridManager->transform().localPosition = {bankPos.x, bankPos.y - (bankHalfHeight + gridHalfHeight),
                                            bankPos.z};
  gridManager->transform().localScale = {s, s, 1.0f};
  PlaceClock();

  // At scale 1 the offset is 20.7, so a header edge at 12 puts the row at -8.7. The offset shrinks
  // with the scale, which keeps the row in step with the grid above it.
  const float rowY = headerEnd - kButtonRowOffset * s;
  if (spinButton) {
    spinButton->transform().localPosition = {s * 0.5f - halfWidth, rowY, 0.0f};
    spinButton->transform().localScale = {s, s, 1.0f};
  }
  if (highlightButton) {
    highlightButton->transform().localPosition = {halfWidth, rowY, 0.0f};
    highlightButton->transform().localScale = {s, s, 1.0f};
  }
}

// Sets up the clock, word bank and grid from one board record, then reports the start. The order
// matters: the tutorial copies its frame and letter size from the grid, and the statistics read
// the clock and the word list, so these must have been shown before.
void GameScreenManager::Show(GameType gameType) {
  currentGameType = gameType;
  gameObject()->SetActive(true);

  // Points at the data manager's own record, so the word count and seconds written below stay in
  // it after this call.
  Data::BoardData* boardData = nullptr;
  if (gameType == GameType::DAILY_CHALLENGE) {
    boardData = &dataManager->GetCurrentDailyChallengeData();
    // Remote values are read as 64-bit integers and narrowed to 32 bits; a
    // value of 0 or less gives the default.
    const auto remote = [this](const std::string& key) {
      // A value that is too large can turn negative here: 3000000000 becomes -1294967296 and is
      // then replaced by the default.
      return static_cast<std::int32_t>(firebaseManager->RemoteConfigGetLongValue(key));
    };
    boardData->wordCount = remote(Constants::FRBS_REMOTE_CONFIG_KEY_DAILY_CHALLENGE_WORDCOUNT);
    boardData->seconds = remote(Constants::FRBS_REMOTE_CONFIG_KEY_DAILY_CHALLENGE_SECONDS);
    if (boardData->wordCount <= 0) boardData->wordCount = Constants::DAILY_CHALLENGE_DEFAULT_WORDCOUNT;
    if (boardData->seconds <= 0) boardData->seconds = Constants::DAILY_CHALLENGE_DEFAULT_SECONDS;
    clockManager->Show(*boardData);
  } else {
    boardData = &dataManager->GetCurrentLevelData();
  }

  wordbankManager->Show(*boardData);
  gridManager->Show(*boardData);
  if (highlightButton) highlightButton->UpdateText(dataManager->GetHighlightCount());
  if (!dataManager->GetIsTutorialDone()) tutorialManager->StartTutorial();
  // Set before OnPuzzleShown reports the puzzle. A level does not start the clock, so it reads the
  // flag as the clock's last Clear left it, which is false.
  statsManager->isRunWithMoreTime = clockManager->isStartedWithMoreTime;
  statsManager->OnPuzzleShown(gameType, dataManager->localData.currentDailyChallengeIndex + 1,
                              static_cast<int>(wordbankManager->wordItemList().size()),
                              gameType == GameType::DAILY_CHALLENGE ? clockManager->currentSeconds : 0.0f);
  // Set after all parts are ready; until then touches are ignored and a win or time-up call has no
  // effect.
  isGameActive = true;
  firebaseManager->AnalyticsLogCustomEvent("game_started");
}

// Resets the clock's time, the found words and the board, so anything that reports on the puzzle,
// such as ReportPuzzleLeft, has to run before it.
void GameScreenManager::Clear(bool isHide) {
  clockManager->Clear();
  wordbankManager->Clear();
  gridManager->Clear();
  if (highlightButton) highlightButton->Clear();
  // Also a tutorial still in its first pause: it must not show over the
  // next screen or run twice in the next puzzle.
  tutorialManager->Clear(false);
  isGameActive = false;
  if (isHide) gameObject()->SetActive(false);
}

// The spin state is compared before and after the call, so a spin is counted only when this tap
// started it. A tap during a running spin, or one that the grid does not act on, adds nothing to
// the statistics.
void GameScreenManager::OnSpinButtonClicked() {
  if (tutorialManager->isShowingHint()) return;
  const bool wasSpinning = gridManager->isSpinning();
  gridManager->Spin();
  if (!wasSpinning && gridManager->isSpinning()) statsManager->OnSpin(currentGameType);
}

// Spends a hint from the stock or, with none left, offers a video that adds one. The guards come
// before the stock is touched, so a tap during a spin, after the last word or while the tutorial
// points at a word costs nothing.
void GameScreenManager::OnHighlightButtonClicked() {
  if (gridManager->isSpinning() || gridManager->isAllWordsFound()) return;
  if (tutorialManager->isShowingHint()) return;

  if (dataManager->UseHighlightCount()) {
    // Saved as soon as the hint is taken, so the lower count is stored before the word is
    // highlighted.
    dataManager->SaveLocalData();
    if (highlightButton) highlightButton->UpdateText(dataManager->GetHighlightCount());
    gridManager->HighlightRandomWord();
    statsManager->OnHintUsed(currentGameType);
    adjustManager->TrackEvent(Constants::ADJUST_EVENT_HINT_USED);
    return;
  }

  // An empty stock: a rewarded video earns one hint, used at the next tap.
  if (adsManager->CheckIfRewardedVideoPlacementIsCapped(Constants::ADS_PLACEMENT_HIGHLIGHTER_HINT)) {
    // No video, no hint; the player is told why the tap did nothing.
    mainManager->noticeManager->Show(kNoMoreVideosNotice, UICanvas::NoticeManager::kNoticeShortSeconds);
    return;
  }
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();
  // A daily challenge's clock stands still while the video shows.
  const bool isDailyChallenge = currentGameType == GameType::DAILY_CHALLENGE;
  // Stopping the clock also covers an app pause caused by the video: OnApplicationPause measures
  // no absence while the clock is not running.
  if (isDailyChallenge) clockManager->Pause();
  // The puzzle's kind is captured by value, because the callback may run after this method has
  // returned. It is passed for both remaining callbacks, so either of them sets the clock going
  // again.
  const auto restartClock = [this, isDailyChallenge] {
    if (isDailyChallenge) clockManager->UnPause();
  };
  adsManager->ShowRewardedVideo(
      Constants::ADS_PLACEMENT_HIGHLIGHTER_HINT,
      [this] {
        dataManager->IncrementHighlightCount();
        dataManager->SaveLocalData();
        if (highlightButton) highlightButton->UpdateText(dataManager->GetHighlightCount());
        firebaseManager->AnalyticsLogEventEarnVirtualCurrency("highlighter", 1);
      },
      restartClock, restartClock);
}

// Records the win at once and leaves only the sound and the next screen to a delayed task.
// Progress is therefore saved before the 0.7 seconds pass, and closing the app in that time does
// not lose it.
void GameScreenManager::OnAllWordsFound() {
  // The win is handled once.
  if (!isGameActive) return;
  isGameActive = false;
  firebaseManager->AnalyticsLogCustomEvent("puzzle_completed");
  adjustManager->TrackEvent(Constants::ADJUST_EVENT_PUZZLE_COMPLETED);

  const int foundWords = wordbankManager->GetFoundWordCount();
  if (currentGameType == GameType::DAILY_CHALLENGE) {
    // Stopped before currentSeconds is read, so the reported time is the one at the win and the
    // clock cannot run out during the delay.
    clockManager->Pause();
    statsManager->OnDailyChallengeWon(clockManager->currentSeconds, foundWords,
                                      static_cast<int>(wordbankManager->wordItemList().size()));
    dataManager->SetDailyChallengeCompletedDate();
    dataManager->IncrementCurrentDailyChallengeIndex();
    dataManager->SaveLocalData();
    StartTask(DailyChallengeWinTask());
    return;
  }
  // Read before the number is raised, so the event names the level just won: winning level 500
  // sends "stage_500_complete".
  const int levelNum = dataManager->GetCurrentLevelNum();
  if (IsStageMilestone(levelNum))
    firebaseManager->AnalyticsLogCustomEvent("stage_" + std::to_string(levelNum) + "_complete");
  // Also asked before the number is raised; the answer is kept for the task, which runs when the
  // current level is already another one.
  const bool isAllLevelsCompleted = dataManager->CheckIfAllLevelsCompleted();
  if (isAllLevelsCompleted) firebaseManager->AnalyticsLogCustomEvent("game_complete");
  dataManager->IncrementCurrentLevelNum();
  dataManager->SaveLocalData();
  statsManager->OnLevelWon(foundWords);
  // Has to follow the increment, as it prepares the board of whatever level is current.
  MakeNextBoardReady();
  StartTask(LevelWinTask(isAllLevelsCompleted));
}

// Called at start-up and after each level win. The range check covers a level number past the last
// level, for which there is no board to prepare.
void GameScreenManager::MakeNextBoardReady() {
  const int level = dataManager->GetCurrentLevelNum();
  if (level >= 1 && level <= dataManager->totalLevels)
    gridManager->MakeLettersReady(dataManager->GetCurrentLevelData().cols,
                                  dataManager->GetCurrentLevelData().rows);
}

// Runs up to the wait and then gives control back, so OnAllWordsFound returns at once and the win
// screen follows 0.7 seconds later.
Engine::Task GameScreenManager::LevelWinTask(bool isAllLevelsCompleted) {
  co_await Engine::WaitForSeconds(kWinDelay);
  audioManager->PlayWin();
  mainManager->GameToLevelWin(isAllLevelsCompleted);
}

Engine::Task GameScreenManager::DailyChallengeWinTask() {
  co_await Engine::WaitForSeconds(kWinDelay);
  audioManager->PlayWin();
  dialogsScreenManager->ShowChallengeCompleteDialog();
}

// Reached from the clock's Update, which has already stopped the clock. A win that came first has
// cleared isGameActive, so a puzzle cannot be both won and failed.
void GameScreenManager::OnTimeIsUp() {
  if (!isGameActive) return;
  isGameActive = false;
  // Ends a drag in progress unchecked, as for a cancelled touch. It has to happen here because
  // RouteTouch no longer passes on the finger's release once the game is inactive.
  gridManager->OnPointerUp(true);
  if (tutorialManager->isTutorialActive()) tutorialManager->Clear(false);
  if (dialogsScreenManager->isShowingDialog) {
    dialogsScreenManager->AddToPendingDialogList(Constants::DialogType::TIMES_UP);
  } else {
    dialogsScreenManager->ShowTimesUpDialog();
  }
  firebaseManager->AnalyticsLogCustomEvent("puzzle_failed");
}

// Undoes what the time-up did: the clock stopped itself at zero and the game was made inactive, so
// both must be started again. Time is added before the clock runs; from about 0 seconds, 30 more
// makes the label show 30 at the next update.
void GameScreenManager::ExtendTimeAndContinue() {
  statsManager->OnTimeExtended(Constants::CLOCK_EXTEND_TIME_SECONDS);
  clockManager->AddToCurrentSeconds(Constants::CLOCK_EXTEND_TIME_SECONDS);
  clockManager->UnPause();
  isGameActive = true;
}

// Must be called before Clear, which resets the clock and the found words and may hide the screen;
// on a hidden screen nothing is reported.
void GameScreenManager::ReportPuzzleLeft() {
  if (!gameObject()->activeSelf()) return;
  // A won level has been counted already.
  if (currentGameType == GameType::LEVEL && gridManager->isAllWordsFound()) return;
  statsManager->OnPuzzleLeft(currentGameType, wordbankManager->GetFoundWordCount(),
                             clockManager->currentSeconds);
}

void GameScreenManager::PlaceClock() {
  // The clock draws on a canvas of its own above the header, centred on the
  // header bar.
  if (!navScreenManager->headerRect) return;
  auto* clockRect = clockManager->gameObject()->GetComponent<Engine::RectTransform>();
  Engine::Canvas* clockCanvas = clockRect ? clockRect->canvas() : nullptr;
  if (!clockCanvas) return;
  const Engine::Vec2 headerCentre = navScreenManager->headerRect->screenRect().center();
  const float scale = clockCanvas->scaleFactor();
  // Both anchors sit in the canvas's lower left corner, so the position below counts from the same
  // origin as screen coordinates.
  clockRect->anchorMin = clockRect->anchorMax = {0.0f, 0.0f};
  // Dividing by the canvas scale turns screen pixels into canvas units: a centre of (540, 1800) at
  // scale 2 becomes (270, 900). A scale of 0 is not divided by.
  clockRect->anchoredPosition = scale > 0.0f ? headerCentre / scale : headerCentre;
}

bool GameScreenManager::CheckIfBoardAcceptsInput() const {
  if (!isGameActive || !mainCamera) return false;
  if (adsManager->isShowingRewardedVideo()) return false;
  // The open side menu and a dialog block the board.
  if (sideMenuManager->isShown()) return false;
  if (dialogsScreenManager->isShowingDialog) return false;
  return true;
}

// Handles one touch per frame by its phase. While input is blocked it returns before reading the
// touch, so code that ends the game during a drag must end the drag itself, as OnTimeIsUp does.
void GameScreenManager::RouteTouch() {
  if (!CheckIfBoardAcceptsInput()) return;
  if (Engine::Input::touchCount() == 0) return;

  const Engine::Touch touch = Engine::Input::GetTouch(0);
  // Updated before the phase is looked at, since the collider lookup works from this position. The
  // depth is set to 0, the plane in which the layout places the board.
  touchWorldPos = mainCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
  touchWorldPos.z = 0.0f;

  switch (touch.phase) {
    case Engine::TouchPhase::Began: {
      // A touch that starts on a shown canvas panel or button (the level-win
      // screen sliding away, the header) belongs to it, never to the board.
      if (Engine::UIEventSystem::IsPointerOverUI()) break;
      const std::string name = ColliderNameUnderTouch();
      if (name.empty()) break;
      // Remembered until the finger lifts, when GetTouchAction compares it with the object under
      // the finger then.
      currentTouchDownObjectName = name;
      if (name == Names::kGrid) gridManager->OnPointerDown();
      break;
    }
    case Engine::TouchPhase::Ended: {
      // Sent for each release, wherever the touch began, and ahead of the button's action, so a
      // drag is finished before a spin or a hint starts.
      gridManager->OnPointerUp(false);
      switch (GetTouchAction(currentTouchDownObjectName, ColliderNameUnderTouch())) {
        case TouchAction::SPIN:
          OnSpinButtonClicked();
          break;
        case TouchAction::HIGHLIGHT:
          OnHighlightButtonClicked();
          break;
        case TouchAction::NONE:
          break;
      }
      // Emptied so that a later touch which starts on nothing cannot pair with this one's object.
      currentTouchDownObjectName.clear();
      break;
    }
    case Engine::TouchPhase::Canceled:
      // The system took the touch away (the window lost focus): the drag
      // ends unchecked and no button acts.
      gridManager->OnPointerUp(true);
      currentTouchDownObjectName.clear();
      break;
    // Nothing to route: touchWorldPos has already been brought up to date for this frame.
    case Engine::TouchPhase::Moved:
    case Engine::TouchPhase::Stationary:
      break;
  }
}

// An empty name stands for no collider: it starts no touch in RouteTouch and matches no button in
// GetTouchAction.
std::string GameScreenManager::ColliderNameUnderTouch() const {
  const Engine::BoxCollider2D* hit =
      Engine::Physics2D::OverlapPoint(gameObject()->scene(), {touchWorldPos.x, touchWorldPos.y});
  return hit ? hit->gameObject()->name : std::string();
}

}  // namespace Lexigrove::GameScreen
