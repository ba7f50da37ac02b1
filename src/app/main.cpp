// Lexigrove: the command line, then one game run in a window, offscreen or headless.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameHost.h"
#include "app/GenerateCommand.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/Time.h"

using namespace Lexigrove::App;

namespace {

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// Runs frame by frame until --frames, --seconds or the automatic player ends
// the run; fixed 1/60 s steps headless and offscreen, real time in a window.
// Returns the exit status.
int RunStepped(GameHost& host, const Options& options) {
  const bool fixedStep = options.mode != RunMode::Window;
  std::unique_ptr<AutoPlayer> player;
  const bool autoplays = options.autoplay > 0 || options.autoplayDaily > 0;
  if (autoplays) player = std::make_unique<AutoPlayer>(host.scene(), options.autoplay, options.autoplayDaily);
  std::unique_ptr<Monkey> monkey;
  if (options.monkey > 0)
    monkey = std::make_unique<Monkey>(host.scene(), host.backend(), options.seed.value_or(1), options.monkey);
  // A monkey run ends when its events are sent; this bounds a game that stops taking them.
  const long long monkeyLimit = options.monkey * 20 + 60LL * 60;
  std::vector<double> updates, draws;
  long long frame = 0;
  // An autoplay run ends when its levels are played; this bounds a stuck one.
  const long long autoplayLimit =
      60LL * 60 * 10 * std::max(options.autoplay, 1) + 60LL * 60 * 20 * options.autoplayDaily;
  bool stuck = false;
  while (host.running()) {
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && Engine::Time::time >= *options.seconds) break;
    if (player && (player->done() || player->failed())) break;
    // A game that cannot start ends a run without a window at once; a window
    // keeps its error screen up for the frames asked.
    if (Engine::Application::hasFailed() && options.mode != RunMode::Window) break;
    if (player && frame >= autoplayLimit) {
      stuck = true;
      break;
    }
    if (monkey && (monkey->done() || frame >= monkeyLimit)) break;
    if (player) player->BeforeFrame();
    if (monkey) monkey->BeforeFrame();
    if (fixedStep) {
      host.Frame(1.0f / 60.0f);
    } else {
      host.PacedFrame();
    }
    if (monkey) monkey->AfterFrame();
    updates.push_back(host.loop().lastUpdateSeconds() * 1000.0);
    if (host.lastDrawSeconds() > 0) draws.push_back(host.lastDrawSeconds() * 1000.0);
    ++frame;
  }
  if (monkey) {
    std::printf("%s\n", monkey->Summary().c_str());
    // The game must take every event and keep running: quitting is suppressed.
    if (!monkey->done() || !host.running()) {
      std::fprintf(stderr, "lexigrove: the monkey run stopped after %lld of %lld events\n",
                   monkey->eventsSent(), options.monkey);
      return 1;
    }
    return Engine::Application::hasFailed() ? 1 : 0;
  }
  if (!player) return Engine::Application::hasFailed() ? 1 : 0;
  std::string played;
  if (options.autoplay > 0)
    played =
        std::to_string(player->levelsPlayed()) + " of " + std::to_string(options.autoplay) + " levels played";
  if (options.autoplayDaily > 0)
    played += (played.empty() ? "" : ", ") + std::to_string(player->dailyChallengesWon()) + " of " +
              std::to_string(options.autoplayDaily) + " daily challenges won (" +
              std::to_string(player->timeOuts()) +
              " time-outs: " + std::to_string(player->extensionsEarned()) + " continued with a video, " +
              std::to_string(player->startOvers()) + " started over)";
  std::printf(
      "autoplay: %s in %lld frames; update median %.3f ms, worst %.3f ms; "
      "draw median %.3f ms, worst %.3f ms (%zu frames drawn)\n",
      played.c_str(), frame, Percentile(updates, 0.5), Percentile(updates, 1.0), Percentile(draws, 0.5),
      Percentile(draws, 1.0), draws.size());
  // A run cut short by --frames or --seconds is not a failure of the player.
  return player->failed() || stuck ? 1 : 0;
}

int RunGame(const Options& options) {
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
  config.simCountry = options.simCountry;
  config.networkCountry = options.networkCountry;
  GameHost host(config);
  if (!host.ok() && !host.running()) {
    // The settings could not be read: nothing can start. The host has logged
    // the reason: that is the one line.
    return 1;
  }
  if (!host.ok() && options.mode == RunMode::Window) {
    std::fprintf(stderr, "lexigrove: %s; try --offscreen or --headless\n", host.error().c_str());
    return 1;
  }

  int status = 0;
  const bool playsFreely = options.mode == RunMode::Window && !options.frames && !options.seconds &&
                           options.autoplay == 0 && options.autoplayDaily == 0 && options.monkey == 0;
  if (playsFreely) {
    // The error screen of a game that cannot start stays until the player quits.
    host.RunInWindow();
  } else {
    status = RunStepped(host, options);
  }
  if (Engine::Application::hasFailed()) status = 1;
  if (!options.screenshot.empty() && !host.Screenshot(options.screenshot)) {
    std::fprintf(stderr, "lexigrove: could not write the screenshot %s\n", options.screenshot.c_str());
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "generate") == 0) return Lexigrove::RunGenerateCommand(argc, argv);

  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "lexigrove: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("lexigrove %s\n", LEXIGROVE_VERSION);
    return 0;
  }
  if (const std::string problem = CheckDataDir(parsed.options.dataDir); !problem.empty()) {
    std::fprintf(stderr, "lexigrove: %s\n", problem.c_str());
    return 2;
  }
  return RunGame(parsed.options);
}
