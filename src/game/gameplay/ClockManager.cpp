/*
 * Keeps the remaining time of a daily challenge as a float and turns it into label text. Show sets
 * the time and starts the count, Update takes each running frame off it, and OnApplicationPause
 * charges the wall-clock time of an absence in one step. displayedSeconds links them: the label is
 * redrawn and the end of time tested when the rounded-up value differs from it, so resets put it
 * to -1.
 */
#include "game/gameplay/ClockManager.h"

#include <cmath>
#include <cstdio>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/Constants.h"
#include "game/data/BoardData.h"
#include "game/gameplay/GameScreenManager.h"

namespace Lexigrove::GameScreen {

// 3725 gives "1:02:05": 3725 / 3600 is 1, 3725 / 60 % 60 is 62 % 60 = 2, and 3725 % 60 is 5.
std::string FormatClockTime(int seconds) {
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else if (seconds > 59) {
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%02d", seconds > 0 ? seconds : 0);
  }
  return text;
}

void ClockManager::Awake() {
  textLabel = gameObject()->GetComponent<Engine::Text>();
}

void ClockManager::Init(GameScreenManager* gameScreenManager) {
  this->gameScreenManager = gameScreenManager;
  dataManager = gameScreenManager->dataManager;
  if (textLabel) textLabel->text.clear();
}

void ClockManager::Show(const Data::BoardData& boardData) {
  // With a base of 90, an extension of 30 and a factor of 2, the clock starts at (90 + 60) * 2 =
  // 300 seconds, so the factor doubles the extensions too.
  currentSeconds = static_cast<float>(boardData.seconds) + 2.0f * Utils::Constants::CLOCK_EXTEND_TIME_SECONDS;
  currentSeconds *= startTimeFactor;
  isStartedWithMoreTime = startTimeFactor > 1.0f;
  displayedSeconds = -1;
  isRunning = true;
  isPauseTimed_ = false;
}

void ClockManager::Clear() {
  isStartedWithMoreTime = false;
  if (textLabel) textLabel->text.clear();
  currentSeconds = 0.0f;
  displayedSeconds = -1;
  isRunning = false;
  isPauseTimed_ = false;
}

void ClockManager::Pause() {
  isRunning = false;
}

void ClockManager::UnPause() {
  isRunning = true;
}

void ClockManager::AddToCurrentSeconds(float seconds) {
  currentSeconds += seconds;
}

void ClockManager::Update() {
  if (!isRunning) return;
  if (!Engine::Application::isPaused()) currentSeconds -= Engine::Time::deltaTime();
  // Rounding up keeps 0.2 seconds on show as 1, so 0 appears when the time has really run out.
  const int shown = static_cast<int>(std::ceil(currentSeconds));
  if (shown == displayedSeconds) return;
  displayedSeconds = shown;
  if (textLabel) textLabel->text = FormatClockTime(shown);
  if (shown <= 0) {
    // Stopped before the call, so that later frames return at the top and the time-up is told
    // once.
    isRunning = false;
    gameScreenManager->OnTimeIsUp();
  }
}

void ClockManager::OnApplicationPause(bool paused) {
  // A clock that is already stopped, as during a rewarded video, is not charged for the absence.
  if (!isRunning) {
    isPauseTimed_ = false;
    return;
  }
  if (paused) {
    // The moment the pause began, as the platform reported it.
    pauseTime = Engine::Application::isPaused() ? Engine::Application::pauseStartTime()
                                                : Engine::Application::WallClockNow();
    isPauseTimed_ = true;
    return;
  }
  if (!isPauseTimed_) return;
  isPauseTimed_ = false;
  // Whole seconds only; a wall clock set back during the pause takes nothing off.
  const auto away =
      std::chrono::duration_cast<std::chrono::seconds>(Engine::Application::WallClockNow() - pauseTime);
  if (away.count() <= 0) return;
  currentSeconds -= static_cast<float>(away.count());
  if (currentSeconds < 0.0f) currentSeconds = 0.0f;
  Engine::Log::Info("ClockManager: back after " + std::to_string(away.count()) + " s away; " +
                    std::to_string(static_cast<int>(std::ceil(currentSeconds))) + " s left");
}

}  // namespace Lexigrove::GameScreen
