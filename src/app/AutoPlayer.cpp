#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/HomeScreenManager.h"
#include "game/screens/LevelWinScreenManager.h"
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

}  // namespace

AutoPlayer::AutoPlayer(Engine::Scene& scene, int levels) : scene_(scene), levels_(std::max(levels, 0)) {}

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
  if (home && home->gameObject()->activeInHierarchy()) {
    if (!home->playLevelButton) return Fail("the home screen has no level button");
    Tap(*home->playLevelButton->gameObject()->GetComponent<Engine::RectTransform>());
    return;
  }

  GameScreen::GameScreenManager* play = main_->gameScreenManager;
  if (!play || !play->isGameActive || !play->wordbankManager) return;
  for (const GameScreen::WordItem* word : play->wordbankManager->wordItemList()) {
    if (word->isFound()) continue;
    attempts_ = word == lastWord_ ? attempts_ + 1 : 1;
    lastWord_ = word;
    if (attempts_ > kMaxAttempts) return Fail("dragging did not find \"" + word->actualWord() + "\"");
    Drag(*word);
    return;
  }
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
  const Engine::Camera* camera = main_->cameraManager ? main_->cameraManager->mainCamera() : nullptr;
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
                     " levels.");
}

}  // namespace Lexigrove::App
