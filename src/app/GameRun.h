#pragma once
// One run of the game from its options: the host, the automatic player and the
// frame figures of its summary. Whoever owns the loop steps it one frame at a
// time: main()'s own loop on the desktop, the browser's animation frames in a
// web page (where nothing may block or sleep).
#include <functional>
#include <memory>
#include <vector>

#include "app/FrameTimes.h"
#include "app/GameHost.h"
#include "app/Options.h"

namespace Lexigrove::App {

class AutoPlayer;
class Monkey;

class GameRun {
 public:
  // adjust may change the host's set-up that the options imply.
  explicit GameRun(const Options& options, const std::function<void(HostConfig&)>& adjust = {});
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The settings could not be read: nothing started (host().error() says why).
  bool settingsFailed() const { return !host_.ok() && !host_.running(); }
  // False when nothing started, or a window was asked for and could not be opened.
  bool ok() const { return !settingsFailed() && (host_.ok() || options_.mode != RunMode::Window); }
  GameHost& host() { return host_; }

  // Runs one frame unless the run is over (the player quit, --frames or
  // --seconds reached, the automatic player or the monkey done or stuck, a
  // game that could not start without a window); false then. A
  // window frame covers the real time since the last one; with waitForFrame it
  // then sleeps until the next one is due. Headless and offscreen frames step
  // a fixed 1/60 s.
  bool Step(bool waitForFrame = true);
  // Ends the run: prints the monkey's and the automatic player's summary
  // lines and writes the screenshot. Returns the exit status.
  int Finish();

 private:
  // "; streak 6, best time 0:03" from the statistics, for the daily summary.
  std::string DailySummary();
  Options options_;
  GameHost host_;
  std::unique_ptr<AutoPlayer> player_;
  std::unique_ptr<Monkey> monkey_;
  long long monkeyLimit_ = 0;
  FrameTimes updates_, draws_;
  // Frames after the first that took longer than a 60 Hz frame, update and drawing together.
  long long longFrames_ = 0;
  long long frame_ = 0;
  long long autoplayLimit_ = 0;
  bool stuck_ = false;
};

HostConfig HostConfigFor(const Options& options, const std::function<void(HostConfig&)>& adjust = {});

}  // namespace Lexigrove::App
