// Frame costs of the whole game: heap allocations per idle frame and per drag
// frame by every thread of the process (counted by liblexigrove_malloc_counter,
// which this program preloads by itself: frames run at 60 a second, so the
// workers' and libraries' threads run as often as in a game), the time to the
// first frame, the frames of a spin and the peak resident memory; in a
// window also the share of a core that still screens take (the home screen,
// the level-win confetti, a board, the daily challenge's clock) and the time
// the first web page takes to open. Prints one line per figure.
//
// The game runs offline (its services' uploads are not a frame's work).
//
//   lexigrove_frame_bench [--mode headless|offscreen|window] [--frames N] [--spins N]
//                         [--no-allocations] [--trace N]
//
// --no-allocations: exit status 1 when an idle or a drag frame allocated.
// --trace N: the call stacks of the first N allocations in the counted frames.
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/GameHost.h"
#include "engine/Camera.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/consent/WebViewManager.h"
#include "game/core/MainManager.h"
#include "game/core/WebPages.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/LevelWinScreenManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"

namespace {

using HeapCounts = void (*)(unsigned long long*, unsigned long long*);
using HeapTrace = void (*)(int);
HeapCounts gHeapCounts = nullptr;
HeapTrace gHeapTrace = nullptr;

constexpr const char* kCounterLibrary = "liblexigrove_malloc_counter.so";
constexpr const char* kPreloadedMark = "LEXIGROVE_FRAME_BENCH_PRELOADED";
constexpr const char* kPreviousPreload = "LEXIGROVE_FRAME_BENCH_PREVIOUS_PRELOAD";

// Finds the preloaded counter, or runs this program again with it preloaded.
// Returns false when there is none.
bool FindHeapCounter(char** argv) {
  gHeapCounts = reinterpret_cast<HeapCounts>(dlsym(RTLD_DEFAULT, "lexigrove_heap_counts"));
  gHeapTrace = reinterpret_cast<HeapTrace>(dlsym(RTLD_DEFAULT, "lexigrove_heap_trace"));
  if (gHeapCounts) {
    if (std::getenv(kPreloadedMark)) {
      // The game's own children (the web view's processes, xdg-open) run without it.
      if (const char* previous = std::getenv(kPreviousPreload); previous && *previous)
        setenv("LD_PRELOAD", previous, 1);
      else
        unsetenv("LD_PRELOAD");
    }
    return true;
  }
  if (std::getenv(kPreloadedMark)) return false;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path counter = self.parent_path() / kCounterLibrary;
  if (ec || !std::filesystem::exists(counter)) return false;
  const char* previous = std::getenv("LD_PRELOAD");
  std::string preload = counter.string();
  if (previous && *previous) {
    setenv(kPreviousPreload, previous, 1);
    preload += ":" + std::string(previous);
  }
  setenv("LD_PRELOAD", preload.c_str(), 1);
  setenv(kPreloadedMark, "1", 1);
  execv(self.c_str(), argv);
  return false;
}

struct HeapSample {
  unsigned long long calls = 0;
  unsigned long long bytes = 0;
};
HeapSample Heap() {
  HeapSample sample;
  gHeapCounts(&sample.calls, &sample.bytes);
  return sample;
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;
using Lexigrove::App::GameHost;
using Lexigrove::App::HostConfig;
using Lexigrove::App::RunMode;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

long PeakRssKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The screen position of the letter at (col, row) of the board on show.
bool LetterOnScreen(Lexigrove::MainManager& main, int col, int row, Engine::Vec2& out) {
  auto* play = main.gameScreenManager;
  auto* grid = play ? play->gridManager : nullptr;
  const auto* letter = grid ? grid->GetGridLetter(col, row) : nullptr;
  const Engine::Camera* camera = Engine::Camera::main();
  if (!letter || !camera || !grid->gridLettersContainer()) return false;
  const Engine::Vec3 world = grid->gridLettersContainer()->transform.TransformPoint(letter->GetPos());
  const Engine::Vec3 screen = camera->WorldToScreenPoint(world);
  out = {screen.x, screen.y};
  return true;
}

// Runs frames at 60 a second: fixed steps of game time, the wait after each.
class Pacer {
 public:
  explicit Pacer(GameHost& host) : host_(host), next_(Clock::now()) {}
  void Frame() {
    host_.Frame();
    next_ += std::chrono::microseconds(16667);
    const auto now = Clock::now();
    if (next_ < now) next_ = now;
    std::this_thread::sleep_until(next_);
  }

 private:
  GameHost& host_;
  Clock::time_point next_;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The share of a core the process takes (every thread) while the window runs
// as a game does, for that many seconds.
double CoreShare(GameHost& host, double seconds) {
  const double cpu = CpuSeconds();
  const auto start = Clock::now();
  while (Milliseconds(Clock::now() - start) < seconds * 1000.0) host.PacedFrame();
  return (CpuSeconds() - cpu) / (Milliseconds(Clock::now() - start) / 1000.0);
}

// Finds every word left on the board by dragging across it.
void FindEveryWord(GameHost& host, Lexigrove::MainManager& main) {
  auto* play = main.gameScreenManager;
  if (!play || !play->wordbankManager) return;
  std::vector<Lexigrove::GameScreen::WordItem*> words;
  for (auto* word : play->wordbankManager->wordItemList())
    if (!word->isFound()) words.push_back(word);
  for (auto* word : words) {
    Engine::Vec2 from, to;
    if (!LetterOnScreen(main, word->startCol(), word->startRow(), from) ||
        !LetterOnScreen(main, word->endCol(), word->endRow(), to))
      continue;
    Engine::Input::PointerDown(from);
    host.Frame();
    Engine::Input::PointerMove((from + to) * 0.5f);
    host.Frame();
    Engine::Input::PointerMove(to);
    host.Frame();
    Engine::Input::PointerUp(to);
    host.Frame();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto programStart = Clock::now();
  RunMode mode = RunMode::Headless;
  int frames = 360;
  int spins = 12;
  int trace = 0;
  bool noAllocations = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--mode" && i + 1 < argc) {
      const std::string value = argv[++i];
      mode = value == "window"      ? RunMode::Window
             : value == "offscreen" ? RunMode::Offscreen
                                    : RunMode::Headless;
    } else if (arg == "--spins" && i + 1 < argc) {
      spins = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--frames" && i + 1 < argc) {
      frames = std::max(60, std::atoi(argv[++i]));
    } else if (arg == "--trace" && i + 1 < argc) {
      trace = std::max(0, std::atoi(argv[++i]));
    } else if (arg == "--no-allocations") {
      noAllocations = true;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--mode headless|offscreen|window] [--frames N] [--spins N] [--no-allocations] "
                   "[--trace N]\n",
                   argv[0]);
      return 2;
    }
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is known
  if (!FindHeapCounter(argv)) {
    std::fprintf(stderr, "lexigrove_frame_bench: no %s beside the program to count the heap with\n",
                 kCounterLibrary);
    return 1;
  }
  const char* modeName = mode == RunMode::Window      ? "window"
                         : mode == RunMode::Offscreen ? "offscreen"
                                                      : "headless";
  Engine::Log::SetQuiet(true);

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lexigrove-frame-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  long long counted = 0;
  {
    HostConfig config;
    config.mode = mode;
    config.dataDir = dir.string();
    config.seed = 1;
    config.quietLog = true;
    // The services send nothing: their uploads and fetches are not the frames' work.
    config.offline = true;
    GameHost host(config);
    if (!host.ok()) {
      std::fprintf(stderr, "the %s backend did not start\n", modeName);
      return 1;
    }
    const auto built = Clock::now();
    host.Frame();
    const auto firstFrame = Clock::now();
    const double listing = host.preparationSeconds() * 1000.0;
    std::printf(
        "%s: first frame on show %.1f ms after the program started (host built in %.1f ms, first update %.1f "
        "ms, first draw %.1f ms)\n",
        modeName, Milliseconds(firstFrame - programStart) - listing, Milliseconds(built - programStart),
        host.loop().lastUpdateSeconds() * 1000.0, host.lastDrawSeconds() * 1000.0 - listing);

    // Every screen's pictures are made ready a little after each frame.
    int preparing = 0;
    double longest = 0;
    while (mode != RunMode::Headless && !host.screensReady() && preparing < 600) {
      host.Frame();
      ++preparing;
      longest = std::max(longest, (host.loop().lastUpdateSeconds() + host.lastDrawSeconds()) * 1000.0);
    }
    if (mode != RunMode::Headless)
      std::printf(
          "%s: every screen's pictures made ready in %.1f ms over the %d frames after the first (listed in "
          "%.1f "
          "ms; the longest of those frames %.1f ms)\n",
          modeName, host.preparationSeconds() * 1000.0, preparing, listing, longest);

    // The home screen, once its entrance has settled.
    host.Frames(std::max(0, 180 - preparing));
    Pacer pacer(host);
    // Whatever the first seconds start (the services' first fetch, a save) is done.
    for (int i = 0; i < 120; ++i) pacer.Frame();
    if (trace > 0 && gHeapTrace) gHeapTrace(trace);
    HeapSample before = Heap();
    double drawn = 0;
    for (int i = 0; i < frames; ++i) {
      pacer.Frame();
      drawn += host.lastDrawSeconds();
    }
    HeapSample after = Heap();
    if (gHeapTrace) gHeapTrace(0);
    counted += static_cast<long long>(after.calls - before.calls);
    std::printf(
        "%s: %.2f allocations per idle frame on the home screen, every thread (%llu of %llu bytes in %d "
        "frames "
        "at 60 a second; draw %.3f ms a frame)\n",
        modeName, static_cast<double>(after.calls - before.calls) / frames, after.calls - before.calls,
        after.bytes - before.bytes, frames, drawn * 1000.0 / frames);
    if (mode == RunMode::Window)
      std::printf("window: the home screen takes %.1f %% of a core\n", CoreShare(host, 4.0) * 100.0);

    // A drag that sweeps back and forth along the first row of the first level.
    auto* main = host.scene().FindComponent<Lexigrove::MainManager>();
    if (!main) return 1;
    main->HomeToGame(Lexigrove::Utils::Constants::GameType::LEVEL);
    host.Frames(120);
    auto* grid = main->gameScreenManager ? main->gameScreenManager->gridManager : nullptr;
    Engine::Vec2 from, to;
    if (!grid || !LetterOnScreen(*main, 0, 0, from) || !LetterOnScreen(*main, grid->maxCol(), 0, to)) {
      std::fprintf(stderr, "no board on show\n");
      return 1;
    }
    Engine::Input::PointerDown(from);
    host.Frame();
    const int sweep = 40;
    auto at = [&](int frame) {
      const int phase = frame % (2 * sweep);
      const float t = static_cast<float>(phase < sweep ? phase : 2 * sweep - phase) / sweep;
      return from + (to - from) * t;
    };
    // The first sweeps make the line's pictures, and run one whole loop of
    // the tutorial's hand (3 s) under the drag, which makes the hand's.
    for (int i = 0; i < 4 * sweep; ++i) {
      Engine::Input::PointerMove(at(i));
      pacer.Frame();
    }
    if (trace > 0 && gHeapTrace) gHeapTrace(trace);
    before = Heap();
    drawn = 0;
    for (int i = 0; i < frames; ++i) {
      Engine::Input::PointerMove(at(i));
      pacer.Frame();
      drawn += host.lastDrawSeconds();
    }
    after = Heap();
    if (gHeapTrace) gHeapTrace(0);
    counted += static_cast<long long>(after.calls - before.calls);
    std::printf(
        "%s: %.2f allocations per drag frame, every thread (%llu of %llu bytes in %d frames at 60 a second; "
        "draw %.3f ms a frame)\n",
        modeName, static_cast<double>(after.calls - before.calls) / frames, after.calls - before.calls,
        after.bytes - before.bytes, frames, drawn * 1000.0 / frames);
    Engine::Input::PointerUp(at(frames));
    host.Frames(10);

    // Spins of the board, back to back: each frame's draw and update.
    std::vector<double> spinFrames;
    for (int spin = 0; spin < spins; ++spin) {
      grid->Spin();
      for (int guard = 0; grid->isSpinning() && guard < 600; ++guard) {
        host.Frame();
        spinFrames.push_back((host.loop().lastUpdateSeconds() + host.lastDrawSeconds()) * 1000.0);
      }
      host.Frames(2);
    }
    if (!spinFrames.empty()) {
      std::sort(spinFrames.begin(), spinFrames.end());
      const auto over =
          std::count_if(spinFrames.begin(), spinFrames.end(), [](double ms) { return ms > 16.0; });
      std::printf(
          "%s: %d spins, %zu frames: update and draw median %.2f ms, 90th %.2f ms, worst %.2f ms, %ld over "
          "16 ms\n",
          modeName, spins, spinFrames.size(), spinFrames[spinFrames.size() / 2],
          spinFrames[spinFrames.size() * 9 / 10], spinFrames.back(), static_cast<long>(over));
    }

    if (mode == RunMode::Window) {
      // The screens that move on their own: each as long as a player may leave it up.
      std::printf("window: a board (the tutorial's hand on it) takes %.1f %% of a core\n",
                  CoreShare(host, 4.0) * 100.0);
      FindEveryWord(host, *main);
      const auto* win = main->levelWinScreenManager;
      using WinState = Lexigrove::LevelWinScreen::LevelWinScreenManager::State;
      if (win && host.FramesUntil([&] { return win->state() == WinState::SHOWN; }, 600))
        std::printf("window: the level-win screen with its confetti takes %.1f %% of a core\n",
                    CoreShare(host, 4.0) * 100.0);
      else
        std::printf("window: the level-win screen did not show\n");
      main->LevelWinToGame();
      host.Frames(120);
      main->GameToHome();
      host.Frames(120);
      main->HomeToGame(Lexigrove::Utils::Constants::GameType::DAILY_CHALLENGE);
      host.Frames(120);
      std::printf("window: the daily challenge with its clock ticking takes %.1f %% of a core\n",
                  CoreShare(host, 4.0) * 100.0);
      std::printf("window: peak resident memory before any web page %ld kB\n", PeakRssKilobytes());
      // The first web page: from the tap to the page's view made (the module
      // read if it was not yet).
      main->GameToHome();
      host.Frames(60);
      if (main->webViewManager) {
        const auto asked = Clock::now();
        main->webViewManager->LoadPage(Lexigrove::Utils::WebPages::MoreAppsPage(), 0, 0, 0, 0,
                                       Lexigrove::WebView::WebViewManager::kMoreAppsPageType);
        host.Frame();
        std::printf("window: the first web page's view made %.1f ms after it was asked for\n",
                    Milliseconds(Clock::now() - asked));
        host.Frames(30);
      }
    }
  }
  std::printf("%s: peak resident memory %ld kB\n", modeName, PeakRssKilobytes());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (noAllocations && counted > 0) {
    std::fprintf(stderr,
                 "lexigrove_frame_bench: %lld allocations in the idle and drag frames (none expected)\n",
                 counted);
    return 1;
  }
  return 0;
}
