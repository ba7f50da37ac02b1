#include "app/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/access/AccessManager.h"
#include "game/access/KeyboardPlay.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/consent/TermsScreenManager.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/data/Clock.h"
#include "game/data/DataManager.h"
#include "game/dialogs/ChallengeCompleteDialog.h"
#include "game/dialogs/CriticalUpdateDialog.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/dialogs/RateAppDialog.h"
#include "game/dialogs/SettingsDialog.h"
#include "game/dialogs/TimesUpDialog.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/gameplay/TutorialManager.h"
#include "game/screens/AnimatedMenuButton.h"
#include "game/screens/HomeScreenManager.h"
#include "game/screens/LevelWinScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/SideMenuManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"

namespace Lexigrove::App {
namespace {

using LevelWinState = LevelWinScreen::LevelWinScreenManager::State;

// A drag lasts a few frames per cell, like a quick finger.
constexpr int kFramesPerCell = 2;
constexpr int kMinDragFrames = 6;
// Frames to let the game react after a release.
constexpr int kSettleFrames = 2;
// Drags of the same word before the player gives up.
constexpr int kMaxAttempts = 3;
// Now and then: a spin every kSpinEvery moves, a hint every kHintEvery moves
// (while two words or more are left, so most words are found by dragging).
constexpr int kSpinEvery = 7;
constexpr int kHintEvery = 5;
// Now and then a word is found by taps (every kTapEvery moves) or by the
// keyboard (every kKeysEvery moves) instead of a drag.
constexpr int kTapEvery = 3;
constexpr int kKeysEvery = 4;
// Frames of watching the tutorial's hand: it fades in and reaches the
// word's last letter within 2.5 seconds.
constexpr int kWatchDemonstrationFrames = 150;
// Frames between looks while waiting (a spin, the tutorial's pause).
constexpr int kLookFrames = 6;
// Words left unfound while the player waits for the clock to run out.
constexpr std::size_t kWordsLeftForTimeOut = 2;
constexpr std::int64_t kDaySeconds = 24 * 60 * 60 + 1;

// The automatic player's own days: seconds added to the system clock.
std::int64_t dayOffset = 0;

bool IsUp(const Engine::Component* component) {
  return component && component->gameObject()->activeInHierarchy();
}

}  // namespace

AutoPlayer::AutoPlayer(Engine::Scene& scene, int levels, int dailyChallenges)
    : scene_(scene), levels_(std::max(levels, 0)), dailyChallenges_(std::max(dailyChallenges, 0)) {
  if (dailyChallenges_ > 0) {
    dayOffset = -kDaySeconds * dailyChallenges_;
    Data::Clock::SetForTests([] {
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      return std::chrono::floor<std::chrono::seconds>(now).count() + dayOffset;
    });
  }
}

AutoPlayer::~AutoPlayer() {
  if (dailyChallenges_ > 0) Data::Clock::SetForTests({});
}

void AutoPlayer::BeforeFrame() {
  if (done() || failed_) return;
  if (script_.empty()) Decide();
  if (script_.empty()) return;
  const Event event = script_.front();
  script_.pop_front();
  switch (event.kind) {
    case EventKind::DOWN:
      Engine::Input::PointerDown(event.position);
      break;
    case EventKind::MOVE:
      Engine::Input::PointerMove(event.position);
      break;
    case EventKind::UP:
      Engine::Input::PointerUp(event.position);
      break;
    case EventKind::KEY:
      Engine::Input::KeyDown(event.key);
      break;
    case EventKind::NONE:
      break;
  }
}

bool AutoPlayer::DealWithPlatformOverlay() {
  Engine::GameObject* overlay = scene_.Find("PlatformOverlay");
  if (!overlay) return false;
  Engine::GameObject* alert = overlay->FindChild("Alert");
  if (alert && alert->activeInHierarchy()) {
    Engine::GameObject* card = alert->FindChild("Card");
    Engine::GameObject* button = card ? card->FindChild("Button") : nullptr;
    if (!button || !button->activeInHierarchy()) {
      Fail("an alert without a button blocks the game");
      return true;
    }
    Tap(*button->GetComponent<Engine::RectTransform>());
    return true;
  }
  Engine::GameObject* video = overlay->FindChild("HouseVideo");
  if (!video || !video->activeInHierarchy()) {
    inVideo_ = false;
    return false;
  }
  if (!inVideo_) {
    // Most videos are watched to the end; every third one is closed early.
    inVideo_ = true;
    watchingVideo_ = ++videosSeen_ % 3 != 0;
  }
  Engine::GameObject* close = video->FindChild("SafeArea");
  close = close ? close->FindChild("CloseButton") : nullptr;
  if (watchingVideo_ || !close) {
    Wait(30);
  } else {
    Tap(*close->GetComponent<Engine::RectTransform>());
  }
  return true;
}

void AutoPlayer::Decide() {
  if (!main_) main_ = scene_.FindComponent<MainManager>();
  if (!main_) return;
  if (DealWithPlatformOverlay()) return;
  if (DealWithTermsScreen()) return;
  if (DealWithDialogs()) return;
  if (DealWithSideMenu()) return;

  // The level-win screen: counted once it has slid in, then continued.
  LevelWinScreen::LevelWinScreenManager* win = main_->levelWinScreenManager;
  if (win && win->gameObject()->activeInHierarchy()) {
    if (win->state() != LevelWinState::SHOWN) return;
    if (!winCounted_) {
      winCounted_ = true;
      ++levelsPlayed_;
      if (done()) return;
    }
    if (!win->continueButton) return Fail("the level-win screen has no continue button");
    Tap(*win->continueButton->gameObject()->GetComponent<Engine::RectTransform>());
    return;
  }
  winCounted_ = false;

  HomeScreen::HomeScreenManager* home = main_->homeScreenManager;
  if (home->gameObject()->activeInHierarchy() && dailyChallengesWon_ < dailyChallenges_) {
    if (!home->dailyChallengeButton) return Fail("the home screen has no daily-challenge button");
    if (!home->dailyChallengeButton->interactable && !movedDayOn_) {
      // A challenge won on this save earlier: the player's day moves on to
      // one after that win, and the home screen looks again.
      movedDayOn_ = true;
      dayOffset +=
          main_->dataManager->localData.dailyChallengeCompletedDate + kDaySeconds - Data::Clock::UnixNow();
      home->Show();
    }
    if (!home->dailyChallengeButton->interactable) return Fail("the daily challenge is locked");
    Tap(*home->dailyChallengeButton->gameObject()->GetComponent<Engine::RectTransform>());
    return;
  }
  if (home && home->gameObject()->activeInHierarchy()) {
    if (!home->playLevelButton) return Fail("the home screen has no level button");
    Tap(*home->playLevelButton->gameObject()->GetComponent<Engine::RectTransform>());
    return;
  }

  GameScreen::GameScreenManager* play = main_->gameScreenManager;
  if (!play || !play->isGameActive || !play->wordbankManager || !play->gridManager) return;
  // A turning board takes no touch; its words' cells change at the end.
  if (play->gridManager->isSpinning()) return Wait(kLookFrames);

  const GameScreen::TutorialManager* tutorial = play->tutorialManager;
  if (tutorial && tutorial->gameObject()->activeInHierarchy()) {
    // The tutorial runs: wait for the hand, watch it once, then find the
    // word it shows. The buttons are left alone meanwhile.
    if (!tutorial->isShowingHint()) {
      watchedDemonstration_ = false;
      return Wait(kLookFrames);
    }
    if (!watchedDemonstration_) {
      watchedDemonstration_ = true;
      return Wait(kWatchDemonstrationFrames);
    }
    watchedDemonstration_ = false;
    if (const GameScreen::WordItem* shown = play->wordbankManager->GetUnfoundWord()) DragWord(*shown);
    return;
  }
  if (play->currentGameType == Utils::Constants::GameType::DAILY_CHALLENGE) return PlayDailyChallenge();
  // Every other level the player looks into the side menu before playing on.
  if (menuVisitsAtLevel_ != levelsPlayed_ && levelsPlayed_ % 2 == 1 && OpenSideMenu()) return;

  std::vector<const GameScreen::WordItem*> unfound;
  for (const GameScreen::WordItem* word : play->wordbankManager->wordItemList())
    if (!word->isFound()) unfound.push_back(word);
  if (unfound.empty()) return;
  ++moves_;
  if (moves_ % kSpinEvery == 0) return TapGameButton(Names::kSpinButton);
  // A hint that falls due on a puzzle's last word waits for the next puzzle.
  if (moves_ % kHintEvery == 0) hintDue_ = true;
  if (hintDue_ && unfound.size() >= 2) {
    hintDue_ = false;
    return TapGameButton(Names::kHighlightButton);
  }
  DragWord(*unfound.front());
}

void AutoPlayer::DragWord(const GameScreen::WordItem& word) {
  attempts_ = &word == lastWord_ ? attempts_ + 1 : 1;
  lastWord_ = &word;
  if (attempts_ > kMaxAttempts) return Fail("dragging did not find \"" + word.actualWord() + "\"");
  // A second try is always a drag.
  if (attempts_ == 1 && moves_ % kKeysEvery == 0) return KeyWord(word);
  if (attempts_ == 1 && moves_ % kTapEvery == 0) return TapWord(word);
  Drag(word);
}

Engine::Vec2 AutoPlayer::LetterOnScreen(int col, int row) const {
  const GameScreen::GridManager* grid = main_->gameScreenManager->gridManager;
  const Engine::Camera* camera = main_->cameraManager->mainCamera();
  const GameScreen::GridLetter* letter = grid->GetGridLetter(col, row);
  const Engine::Vec3 screen =
      camera->WorldToScreenPoint(grid->gridLettersContainer()->transform.TransformPoint(letter->GetPos()));
  return {screen.x, screen.y};
}

void AutoPlayer::TapWord(const GameScreen::WordItem& word) {
  const GameScreen::GridManager* grid = word.gridManager();
  if (!grid || !main_->cameraManager || !grid->GetGridLetter(word.startCol(), word.startRow()))
    return Fail("the board is not on screen");
  // A start marked before (by another way in) is cleared first by a tap on it.
  if (const GameScreen::GridLetter* mark = grid->markedGridLetter())
    TapAt(LetterOnScreen(mark->GetCol(), mark->GetRow()));
  TapAt(LetterOnScreen(word.startCol(), word.startRow()));
  TapAt(LetterOnScreen(word.endCol(), word.endRow()));
}

void AutoPlayer::Key(Engine::Key key) {
  Event event;
  event.kind = EventKind::KEY;
  event.key.key = key;
  script_.push_back(event);
}

void AutoPlayer::KeyWord(const GameScreen::WordItem& word) {
  const Access::KeyboardPlay* keys = main_->accessManager->keyboardPlay;
  if (!keys) return Drag(word);
  Key(Engine::Key::BACKSPACE);
  int col = 0, row = 0;
  if (keys->isFocusCellShown()) {
    col = keys->focusCol();
    row = keys->focusRow();
  } else {
    Key(Engine::Key::ENTER);  // shows the focus cell on the top-left letter
  }
  const auto moveTo = [&](int toCol, int toRow) {
    for (; col < toCol; ++col) Key(Engine::Key::RIGHT);
    for (; col > toCol; --col) Key(Engine::Key::LEFT);
    for (; row < toRow; ++row) Key(Engine::Key::DOWN);
    for (; row > toRow; --row) Key(Engine::Key::UP);
    Key(Engine::Key::ENTER);
  };
  moveTo(word.startCol(), word.startRow());
  moveTo(word.endCol(), word.endRow());
  Wait(kSettleFrames);
}

void AutoPlayer::TapGameButton(const std::string& name) {
  const Engine::GameObject* button = scene_.Find(name);
  const auto* collider = button ? button->GetComponent<Engine::BoxCollider2D>() : nullptr;
  const Engine::Camera* camera = main_->cameraManager->mainCamera();
  if (!collider || !camera) return Fail("the play screen has no \"" + name + "\"");
  const Engine::Vec3 world = button->transform.TransformPoint({collider->offset.x, collider->offset.y, 0.0f});
  const Engine::Vec3 screen = camera->WorldToScreenPoint(world);
  const Engine::Vec2 centre{screen.x, screen.y};
  script_.push_back({EventKind::DOWN, centre});
  script_.push_back({EventKind::NONE, centre});
  script_.push_back({EventKind::UP, centre});
  Wait(kSettleFrames);
}

bool AutoPlayer::DealWithDialogs() {
  DialogsScreen::DialogsScreenManager* dialogs = main_->dialogsScreenManager;
  if (!dialogs || !dialogs->gameObject()->activeInHierarchy()) {
    // A times-up dialog has gone: by the way out last taken.
    if (timesUpChoice_ == TimesUpChoice::VIDEO) ++extensionsEarned_;
    if (timesUpChoice_ == TimesUpChoice::START_OVER) ++startOvers_;
    timesUpChoice_ = TimesUpChoice::NONE;
    completeCounted_ = false;
    timesUpAnswered_ = false;
    settingsPresses_ = 0;
    return false;
  }
  // Wait while the cover fades and a dialog slides in or out.
  if (!dialogs->isShowingDialog) return true;
  auto atRest = [](const DialogsScreen::Dialog* dialog) {
    return dialog->uiRect && dialog->uiRect->anchoredPosition == dialog->shownPos;
  };
  auto tap = [this](const Engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy()) return false;
    Tap(*button->gameObject()->GetComponent<Engine::RectTransform>());
    return true;
  };

  if (IsUp(dialogs->challengeCompleteDialog)) {
    if (!atRest(dialogs->challengeCompleteDialog)) return true;
    if (!completeCounted_) {
      completeCounted_ = true;
      ++dailyChallengesWon_;
      // A day passes before the next challenge.
      dayOffset += kDaySeconds;
      hasTimedOut_ = false;
    }
    if (!tap(dialogs->challengeCompleteDialog->doneButton))
      Fail("the challenge-complete dialog has no button");
    return true;
  }
  if (IsUp(dialogs->timesUpDialog)) {
    const DialogsScreen::TimesUpDialog& timesUp = *dialogs->timesUpDialog;
    if (!atRest(&timesUp)) return true;
    if (!timesUpAnswered_) {
      timesUpAnswered_ = true;
      hasTimedOut_ = true;
      ++timeOuts_;
    }
    // The second challenge of every three continues with a video when one is
    // offered; the others, and a video that did not pay, start over.
    const bool wantsVideo = dailyChallengesWon_ % 3 == 1;
    if (wantsVideo && tap(timesUp.watchVideoButton)) {
      timesUpChoice_ = TimesUpChoice::VIDEO;
      return true;
    }
    if (tap(timesUp.startOverButton)) {
      timesUpChoice_ = TimesUpChoice::START_OVER;
      return true;
    }
    Fail("the times-up dialog has no way out");
    return true;
  }
  if (IsUp(dialogs->settingsDialog)) {
    // The player flips the sound off and on again, then closes the dialog.
    const DialogsScreen::SettingsDialog& settings = *dialogs->settingsDialog;
    if (!atRest(&settings)) return true;
    const Engine::Button* press = settingsPresses_ < 2 && settings.soundToggleButton
                                      ? settings.soundToggleButton->button
                                      : settings.exitButton;
    ++settingsPresses_;
    if (!tap(press)) Fail("the settings dialog cannot be closed");
    return true;
  }
  if (IsUp(dialogs->rateAppDialog)) {
    if (!atRest(dialogs->rateAppDialog)) return true;
    if (!tap(dialogs->rateAppDialog->exitButton)) Fail("the rate-app dialog has no exit button");
    return true;
  }
  if (IsUp(dialogs->criticalUpdateDialog)) {
    if (!atRest(dialogs->criticalUpdateDialog)) return true;
    if (!tap(dialogs->criticalUpdateDialog->exitButton))
      Fail("the critical-update dialog has no exit button");
    return true;
  }
  return true;
}

void AutoPlayer::PlayDailyChallenge() {
  GameScreen::GameScreenManager* play = main_->gameScreenManager;
  // The first of every three is won at once; on the others the player finds
  // all but a few words and lets the clock run out once.
  const bool letsTimeRunOut = dailyChallengesWon_ % 3 != 0 && !hasTimedOut_;
  std::size_t unfound = play->wordbankManager->hiddenWordItemList().size();
  for (const GameScreen::WordItem* word : play->wordbankManager->wordItemList())
    if (!word->isFound()) ++unfound;
  for (const GameScreen::WordItem* word : play->wordbankManager->wordItemList()) {
    if (word->isFound()) continue;
    if (letsTimeRunOut && unfound <= kWordsLeftForTimeOut) break;
    attempts_ = word == lastWord_ ? attempts_ + 1 : 1;
    lastWord_ = word;
    if (attempts_ > kMaxAttempts) return Fail("dragging did not find \"" + word->actualWord() + "\"");
    Drag(*word);
    return;
  }
  Wait(30);
}

bool AutoPlayer::DealWithTermsScreen() {
  TermsScreen::TermsScreenManager* terms = main_->termsScreenManager;
  if (!terms || !terms->gameObject()->activeInHierarchy()) return false;
  // The player accepts the terms and then the ad consent.
  Engine::GameObject* accept = terms->footer ? terms->footer->FindChild("AcceptButton") : nullptr;
  if (!accept) {
    Fail("the terms screen has no accept button");
    return true;
  }
  Tap(*accept->GetComponent<Engine::RectTransform>());
  Wait(20);
  return true;
}

bool AutoPlayer::OpenSideMenu() {
  NavScreen::NavScreenManager* nav = main_->navScreenManager;
  NavScreen::AnimatedMenuButton* menuButton = nav ? nav->animatedMenuButton : nullptr;
  if (!nav || !nav->sideMenuManager || !menuButton || !menuButton->button) return false;
  if (!menuButton->button->gameObject()->activeInHierarchy()) return false;
  menuVisitsAtLevel_ = levelsPlayed_;
  Tap(*menuButton->button->gameObject()->GetComponent<Engine::RectTransform>());
  // The bars slide away and the menu opens.
  Wait(45);
  return true;
}

bool AutoPlayer::DealWithSideMenu() {
  NavScreen::NavScreenManager* nav = main_->navScreenManager;
  NavScreen::SideMenuManager* menu = nav ? nav->sideMenuManager : nullptr;
  if (!menu || !menu->isShown()) return false;
  if (menu->isTransitioning) {
    Wait(5);
    return true;
  }
  // Every other visit goes on to the settings; the others close the menu,
  // the three ways out in turn: the close button, the close text, the shade.
  const auto settings = std::find_if(menu->sideMenuButtonList.begin(), menu->sideMenuButtonList.end(),
                                     [](const NavScreen::SideMenuButton* b) {
                                       return b->buttonType == Utils::Constants::SideMenuButtonType::SETTINGS;
                                     });
  if (menuVisitsSeen_ % 2 == 1 && settings != menu->sideMenuButtonList.end()) {
    ++menuVisitsSeen_;
    Tap(*(*settings)->uiRect);
    Wait(30);
    return true;
  }
  ++menuVisitsSeen_;
  const int way = menuCloses_++ % 3;
  Engine::GameObject* panel = menu->menuRect ? menu->menuRect->gameObject() : nullptr;
  Engine::GameObject* target = nullptr;
  if (way == 0 && panel) target = panel->FindChild("CloseButton");
  if (way == 1 && menu->closeMenuTextRect) target = menu->closeMenuTextRect->gameObject();
  if (!target && menu->backgroundImage) target = menu->backgroundImage->gameObject();
  if (!target) {
    Fail("the side menu cannot be closed");
    return true;
  }
  const Engine::RectTransform& rect = *target->GetComponent<Engine::RectTransform>();
  if (target == (menu->backgroundImage ? menu->backgroundImage->gameObject() : nullptr)) {
    // A press on the shade at the left, away from the panel.
    const Engine::Rect screen = rect.screenRect();
    TapAt({screen.x + screen.width * 0.15f, screen.y + screen.height * 0.5f});
  } else {
    Tap(rect);
  }
  Wait(30);
  return true;
}

void AutoPlayer::TapAt(Engine::Vec2 point) {
  script_.push_back({EventKind::DOWN, point});
  script_.push_back({EventKind::NONE, point});
  script_.push_back({EventKind::UP, point});
  Wait(kSettleFrames);
}

void AutoPlayer::Tap(const Engine::RectTransform& rect) {
  const Engine::Vec2 centre = rect.screenRect().center();
  script_.push_back({EventKind::DOWN, centre});
  script_.push_back({EventKind::NONE, centre});
  script_.push_back({EventKind::UP, centre});
  Wait(kSettleFrames);
}

void AutoPlayer::Drag(const GameScreen::WordItem& word) {
  const GameScreen::GridManager* grid = word.gridManager();
  const Engine::Camera* camera = main_->cameraManager->mainCamera();
  const GameScreen::GridLetter* first =
      grid ? grid->GetGridLetter(word.startCol(), word.startRow()) : nullptr;
  const GameScreen::GridLetter* last = grid ? grid->GetGridLetter(word.endCol(), word.endRow()) : nullptr;
  if (!camera || !first || !last || !grid->gridLettersContainer()) return Fail("the board is not on screen");

  const Engine::Transform& container = grid->gridLettersContainer()->transform;
  auto toScreen = [&](const GameScreen::GridLetter& letter) {
    const Engine::Vec3 screen = camera->WorldToScreenPoint(container.TransformPoint(letter.GetPos()));
    return Engine::Vec2{screen.x, screen.y};
  };
  const Engine::Vec2 from = toScreen(*first);
  const Engine::Vec2 to = toScreen(*last);
  const int cells =
      std::max(std::abs(word.endCol() - word.startCol()), std::abs(word.endRow() - word.startRow()));
  const int frames = std::max(kMinDragFrames, cells * kFramesPerCell);

  script_.push_back({EventKind::DOWN, from});
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    script_.push_back({EventKind::MOVE, from + (to - from) * t});
  }
  script_.push_back({EventKind::UP, to});
  Wait(kSettleFrames);
}

void AutoPlayer::Wait(int frames) {
  for (int i = 0; i < frames; ++i) script_.push_back({EventKind::NONE, {0, 0}});
}

void AutoPlayer::Fail(const std::string& reason) {
  failed_ = true;
  script_.clear();
  Engine::Log::Error("AutoPlayer: " + reason + "; stopping after " + std::to_string(levelsPlayed_) +
                     " levels and " + std::to_string(dailyChallengesWon_) + " daily challenges.");
}

}  // namespace Lexigrove::App
