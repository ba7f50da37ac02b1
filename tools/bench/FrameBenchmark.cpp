// Frame costs of the whole game: heap allocations per idle frame and per drag
// frame (counted by this program's own operator new, on the thread that runs
// the frames: the services' and the save's workers keep their own time), the
// time to the first frame, the frames of a spin, and the peak resident memory.
// Prints one line per figure.
//
//   lexigrove_frame_bench [--mode headless|offscreen|window] [--frames N] [--spins N]
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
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
#include "game/core/MainManager.h"
#include "game/gameplay/GameScreenManager.h"

namespace {

std::atomic<long long> gAllocations{0};
// Set once main starts; allocations on other threads are not the frame's.
std::atomic<bool> gCounting{false};
std::thread::id gFrameThread;

void Count() {
  if (gCounting.load(std::memory_order_relaxed) && std::this_thread::get_id() == gFrameThread)
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// Every allocation of the program passes here and is counted.
void* operator new(std::size_t size) {
  Count();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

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

}  // namespace

int main(int argc, char** argv) {
  const auto programStart = Clock::now();
  gFrameThread = std::this_thread::get_id();
  gCounting = true;
  RunMode mode = RunMode::Headless;
  int frames = 600;
  int spins = 12;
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
    } else {
      std::fprintf(stderr, "usage: %s [--mode headless|offscreen|window] [--frames N] [--spins N]\n",
                   argv[0]);
      return 2;
    }
  }
  const char* modeName = mode == RunMode::Window      ? "window"
                         : mode == RunMode::Offscreen ? "offscreen"
                                                      : "headless";
  Engine::Log::SetQuiet(true);

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lexigrove-frame-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    HostConfig config;
    config.mode = mode;
    config.dataDir = dir.string();
    config.seed = 1;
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
    long long before = gAllocations.load();
    double drawn = 0;
    for (int i = 0; i < frames; ++i) {
      host.Frame();
      drawn += host.lastDrawSeconds();
    }
    const double idle = static_cast<double>(gAllocations.load() - before) / frames;
    std::printf(
        "%s: %.2f allocations per idle frame on the home screen (%lld in %d frames; draw %.3f ms a frame)\n",
        modeName, idle, static_cast<long long>(idle * frames + 0.5), frames, drawn * 1000.0 / frames);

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
      host.Frame();
    }
    before = gAllocations.load();
    drawn = 0;
    for (int i = 0; i < frames; ++i) {
      Engine::Input::PointerMove(at(i));
      host.Frame();
      drawn += host.lastDrawSeconds();
    }
    const double drag = static_cast<double>(gAllocations.load() - before) / frames;
    std::printf("%s: %.2f allocations per drag frame (%lld in %d frames; draw %.3f ms a frame)\n", modeName,
                drag, static_cast<long long>(drag * frames + 0.5), frames, drawn * 1000.0 / frames);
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
  }
  std::printf("%s: peak resident memory %ld kB\n", modeName, PeakRssKilobytes());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
