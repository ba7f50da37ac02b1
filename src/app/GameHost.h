#pragma once
// The running game: the SDL backend, the scene with every game object and the
// frame loop, wired together. main() runs one; scene tests run many, one after
// another, headless.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"

namespace Engine {
class Scene;
class FrameLoop;
namespace Sdl {
class SdlBackend;
}
}  // namespace Engine

namespace Lexigrove::App {

// The game's fonts by the names the scene uses: font name -> font file.
const std::map<std::string, std::string>& GameFonts();

struct HostConfig {
  RunMode mode = RunMode::Headless;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string device;   // a device profile name, or empty
  std::string dataDir;  // the app's private storage; empty: the per-user data directory
  std::optional<std::uint64_t> seed;
  std::string assetsDir;  // empty: the built-in assets directory
  std::string soundsDir;  // empty: the built-in sounds directory
  bool quietLog = false;  // drop information lines from stderr
};

class GameHost {
 public:
  explicit GameHost(const HostConfig& config);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // False when the backend could not start (the reason is logged).
  bool ok() const { return ok_; }
  Engine::Scene& scene() { return *scene_; }
  Engine::FrameLoop& loop() { return *loop_; }

  // One frame of the given length (real and game time alike).
  void Frame(float seconds = 1.0f / 60.0f);
  void Frames(int count, float seconds = 1.0f / 60.0f);
  // Frames until the condition holds or maxFrames have run; true if it held.
  template <class Condition>
  bool FramesUntil(Condition condition, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
  // Wall-clock seconds the last frame spent drawing, the backend's flush to
  // the window or offscreen target included.
  double lastDrawSeconds() const;
  // Draws the current state and writes it as PNG.
  bool Screenshot(const std::string& path);
  // False once the window was closed or the game asked to quit.
  bool running() const;
  // One frame of the real time since the last paced frame, then a wait that
  // keeps to the target frame rate.
  void PacedFrame();
  // Runs in a window at the target frame rate until the player quits.
  void RunInWindow();

 private:
  HostConfig config_;
  std::unique_ptr<Engine::Sdl::SdlBackend> backend_;
  std::unique_ptr<Engine::Scene> scene_;
  std::unique_ptr<Engine::FrameLoop> loop_;
  bool ok_ = false;
  double lastPresentSeconds_ = 0;
  std::optional<std::chrono::steady_clock::time_point> lastPacedFrame_;
};

}  // namespace Lexigrove::App
