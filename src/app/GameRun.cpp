#include "app/GameRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/AutoPlayer.h"
#include "app/Monkey.h"
#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/data/Clock.h"
#include "game/stats/StatsManager.h"
#include "platform/EventQueue.h"

namespace Lexigrove::App {
namespace {

// A frame longer than this misses a 60 Hz display's next refresh.
constexpr double kLongFrameSeconds = 0.016;

}  // namespace

HostConfig HostConfigFor(const Options& options, const std::function<void(HostConfig&)>& adjust) {
  HostConfig config;
  config.mode = options.mode;
  config.windowWidth = options.windowWidth;
  config.windowHeight = options.windowHeight;
  config.device = options.device;
  config.dataDir = options.dataDir;
  config.seed = options.seed;
  config.quietLog = options.autoplay > 0 || options.autoplayDaily > 0 || options.monkey > 0;
  config.offline = options.offline;
  config.remoteConfigFile = options.remoteConfigFile;
  config.settingsFile = options.settingsFile;
  config.simCountry = options.simCountry;
  config.networkCountry = options.networkCountry;
#ifndef __EMSCRIPTEN__
  // No frame waits on the disk; a page has no threads, and its storage is
  // written back after each save anyway.
  config.backgroundSaves = true;
#endif
  if (adjust) adjust(config);
  return config;
}

GameRun::GameRun(const Options& options, const std::function<void(HostConfig&)>& adjust)
    : options_(options), host_(HostConfigFor(options, adjust)) {
  const bool autoplays = options.autoplay > 0 || options.autoplayDaily > 0;
  if (autoplays && ok())
    player_ = std::make_unique<AutoPlayer>(host_.scene(), options.autoplay, options.autoplayDaily);
  if (options.monkey > 0 && ok())
    monkey_ =
        std::make_unique<Monkey>(host_.scene(), host_.backend(), options.seed.value_or(1), options.monkey);
  // A monkey run ends when its events are sent; this bounds a game that stops taking them.
  monkeyLimit_ = options.monkey * 20 + 60LL * 60;
  // An autoplay run ends when its levels are played; this bounds a stuck one.
  autoplayLimit_ = 60LL * 60 * 10 * std::max(options.autoplay, 1) + 60LL * 60 * 20 * options.autoplayDaily;
}

GameRun::~GameRun() = default;

bool GameRun::Step(bool waitForFrame) {
  if (!host_.running()) return false;
  if (options_.frames && frame_ >= *options_.frames) return false;
  if (options_.seconds && Engine::Time::time() >= *options_.seconds) return false;
  if (player_ && (player_->done() || player_->failed())) return false;
  // A game that cannot start ends a run without a window at once; a window
  // keeps its error screen up for the frames asked (or until the player quits).
  if (Engine::Application::hasFailed() && options_.mode != RunMode::Window) return false;
  if (player_ && frame_ >= autoplayLimit_) {
    stuck_ = true;
    return false;
  }
  if (monkey_ && (monkey_->done() || frame_ >= monkeyLimit_)) return false;
  if (player_) player_->BeforeFrame();
  if (monkey_) monkey_->BeforeFrame();
  if (options_.mode != RunMode::Window) {
    host_.Frame(1.0f / 60.0f);
  } else if (waitForFrame) {
    host_.PacedFrame();
  } else {
    host_.TimedFrame();
  }
  if (monkey_) monkey_->AfterFrame();
  // Only a run that ends with a summary keeps the figures of every frame.
  if (player_) {
    updates_.Add(host_.loop().lastUpdateSeconds() * 1000.0);
    if (host_.lastDrawSeconds() > 0) draws_.Add(host_.lastDrawSeconds() * 1000.0);
    if (frame_ > 0 && host_.loop().lastUpdateSeconds() + host_.lastDrawSeconds() > kLongFrameSeconds)
      ++longFrames_;
  }
  ++frame_;
  return true;
}

std::string GameRun::DailySummary() {
  const auto* stats = host_.scene().FindComponent<Stats::StatsManager>();
  if (!stats) return "";
  const Stats::DailyTotals& daily = stats->statistics().daily;
  return "; streak " + std::to_string(Stats::CurrentStreak(daily, Data::Clock::UnixNow())) + ", best time " +
         (daily.won > 0 ? Stats::FormatDuration(daily.bestSeconds) : std::string("none"));
}

int GameRun::Finish() {
  int status = 0;
  if (monkey_) {
    std::printf("%s\n", monkey_->Summary().c_str());
    std::fflush(stdout);
    // The game must take every event and keep running: quitting is suppressed.
    if (!monkey_->done() || !host_.running()) {
      std::fprintf(stderr, "lexigrove: the monkey run stopped after %lld of %lld events\n",
                   monkey_->eventsSent(), options_.monkey);
      status = 1;
    }
  }
  if (player_) {
    std::string played;
    if (options_.autoplay > 0)
      played = std::to_string(player_->levelsPlayed()) + " of " + std::to_string(options_.autoplay) +
               " levels played";
    if (options_.autoplayDaily > 0)
      played += (played.empty() ? "" : ", ") + std::to_string(player_->dailyChallengesWon()) + " of " +
                std::to_string(options_.autoplayDaily) + " daily challenges won (" +
                std::to_string(player_->timeOuts()) +
                " time-outs: " + std::to_string(player_->extensionsEarned()) + " continued with a video, " +
                std::to_string(player_->startOvers()) + " started over)" + DailySummary();
    std::printf(
        "autoplay: %s in %lld frames; update median %.3f ms, worst %.3f ms; "
        "draw median %.3f ms, worst %.3f ms (%llu frames drawn); %lld frames over 16 ms after the first\n",
        played.c_str(), frame_, updates_.Median(), updates_.Worst(), draws_.Median(), draws_.Worst(),
        static_cast<unsigned long long>(draws_.count()), longFrames_);
    std::fflush(stdout);
    // A run cut short by --frames or --seconds is not a failure of the player.
    status = player_->failed() || stuck_ ? 1 : 0;
  }
  if (Engine::Application::hasFailed()) status = 1;
  // What the run logged goes to the collector now rather than at the next
  // start, when it takes it (a failing collector is not waited for).
  if (auto* queue = host_.eventQueue()) queue->Drain(std::chrono::seconds(5));
  if (!options_.screenshot.empty() && !host_.Screenshot(options_.screenshot)) {
    std::fprintf(stderr, "lexigrove: could not write the screenshot %s\n", options_.screenshot.c_str());
    return 1;
  }
  return status;
}

}  // namespace Lexigrove::App
