#pragma once
// The countdown of a daily challenge, a text label in the middle of the
// header bar. It counts down in game time every frame, and across a pause of
// the app by the wall-clock time that passed; it shows whole seconds, rounded
// up, and tells the play screen once when the time is up. Levels have no
// clock: the label stays empty. Sits on the play screen's "Clock" object.
//
// Fields are public so that every manager can read them; only this class
// writes them.
#include <chrono>
#include <string>

#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/core/Managers.h"

namespace Lexigrove::Data {
struct BoardData;
}

namespace Lexigrove::GameScreen {

// A whole number of seconds as the clock shows it: "2:30", "1:00", "10:00"
// above 59 seconds, "59", "05", "00" below; from an hour on, "1:00:00".
// Negative values show as "00".
std::string FormatClockTime(int seconds);

class ClockManager : public Engine::Behaviour {
 public:
  GameScreenManager* gameScreenManager = nullptr;
  Data::DataManager* dataManager = nullptr;
  Engine::Text* textLabel = nullptr;
  // Remaining time in seconds.
  float currentSeconds = 0.0f;
  // The starting time is multiplied by this (2 while the player asked for
  // more time, else 1); set by accessible play. Whether the running
  // challenge started so is kept for the figures that show its result.
  float startTimeFactor = 1.0f;
  bool isStartedWithMoreTime = false;
  // The whole seconds last shown; -1 makes the next update redraw.
  int displayedSeconds = -1;
  bool isRunning = false;
  // The wall-clock moment at which the app went to the background while the
  // clock was running.
  std::chrono::system_clock::time_point pauseTime{};

  // Takes the label on its own object.
  void Awake() override;
  // Counts down by the frame's game time while running (not while the app is
  // paused: the wall clock accounts for that time on resume).
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Once at start-up, from the play screen: keeps it and its data; empties the label.
  void Init(GameScreenManager* gameScreenManager);
  // Starts a daily challenge's clock at its base time plus twice the extension.
  void Show(const Data::BoardData& boardData);
  void Clear();
  void Pause();
  void UnPause();
  void AddToCurrentSeconds(float seconds);

 private:
  // The wall clock went into a pause while the clock was running.
  bool isPauseTimed_ = false;
};

}  // namespace Lexigrove::GameScreen
