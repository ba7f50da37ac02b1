#pragma once
// The running game: the SDL backend, the scene with every game object and the
// frame loop, wired together. main() runs one; scene tests run many, one after
// another, headless.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/ServiceClients.h"

namespace Engine {
class Context;
class Scene;
class FrameLoop;
namespace Sdl {
class SdlBackend;
}
}  // namespace Engine

namespace Lexigrove::Utils {
class SettingsInUse;
}

namespace Lexigrove::Platform {
class Clients;
class EventQueue;
class DesktopServices;
class HouseAds;
class DesktopAlerts;
class DesktopWebViews;
}  // namespace Lexigrove::Platform

namespace Lexigrove::App {

// The game's fonts by the names the scene uses: font name -> font file.
const std::map<std::string, std::string>& GameFonts();

struct HostConfig {
  RunMode mode = RunMode::Headless;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string device;  // a device profile name, or empty
  // Safe-area insets in points (left, bottom, right, top) that the platform
  // reports at start (a web page's env(safe-area-inset-*)); a device profile
  // takes their place when one is named.
  std::optional<std::array<float, 4>> safeAreaInsets;
  std::string dataDir;  // the app's private storage; empty: the per-user data directory
  std::optional<std::uint64_t> seed;
  std::string assetsDir;         // empty: the built-in assets directory
  std::string soundsDir;         // empty: the built-in sounds directory
  bool quietLog = false;         // drop information lines from stderr
  std::string settingsFile;      // empty: the built-in assets' settings.json
  bool offline = false;          // the services make no network requests at all
  std::string remoteConfigFile;  // remote values from this file instead of the fetch
  // The device's SIM and network countries (two letters); empty: none, as on
  // a desktop. The locale comes from the environment.
  std::string simCountry;
  std::string networkCountry;
  // Platform clients to use instead of the desktop ones (tests, a page's
  // own); a kind none is given for gets the host's (ServiceClients.cpp).
  GivenClients clients;
  // Saves go to a writer thread (the game); off, each save is on disk when it
  // returns (tests that read the file right after an action).
  bool backgroundSaves = false;
  // A window that its container sizes (a web page's canvas): it is neither
  // shrunk to the display nor of a fixed size.
  bool windowSizedByContainer = false;
};

class GameHost {
 public:
  explicit GameHost(const HostConfig& config);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // False when the settings could not be read or the backend could not
  // start; error() says why (it is logged too, but for a window that cannot
  // open, which the caller reports in one line).
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  // The desktop clients in use (null where the config gave another client).
  Platform::EventQueue* eventQueue() const;
  Platform::HouseAds* houseAds() const;
  Platform::DesktopAlerts* desktopAlerts() const;
  Platform::DesktopServices* desktopServices() const;
  // The desktop's web views (a window run without given web views), or null.
  Platform::DesktopWebViews* desktopWebViews() const;
  Engine::Scene& scene() { return *scene_; }
  Engine::FrameLoop& loop() { return *loop_; }
  Engine::Sdl::SdlBackend& backend() { return *backend_; }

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
  // Wall-clock seconds spent so far making every screen's pictures ready
  // after the first frame was on show, a little after each frame (part of
  // those frames' drawing time); screensReady() once all are.
  double preparationSeconds() const { return preparationSeconds_; }
  bool screensReady() const { return screensPrepared_ && !preparing_; }
  // Draws the current state and writes it as PNG.
  bool Screenshot(const std::string& path);
  // False once the window was closed or the game asked to quit.
  bool running() const;
  // One frame of the real time since the last timed frame, then a wait that
  // keeps to the target frame rate.
  void PacedFrame();
  // The same frame without the wait, for a loop that the browser paces.
  // Returns when the next frame is due.
  std::chrono::steady_clock::time_point TimedFrame();
  // Runs in a window at the target frame rate until the player quits.
  void RunInWindow();
  // The platform says the app went to the background or came back.
  void SetInBackground(bool background);

 private:
  // The game's engine state: made first, so every part of the game below
  // starts on it, and destroyed last.
  std::unique_ptr<Engine::Context> context_;
  std::unique_ptr<Platform::Clients> clients_;
  std::unique_ptr<Utils::SettingsInUse> settings_;
  HostConfig config_;
  std::unique_ptr<Engine::Sdl::SdlBackend> backend_;
  std::unique_ptr<Engine::Scene> scene_;
  std::unique_ptr<Engine::FrameLoop> loop_;
  bool ok_ = false;
  std::string error_;
  // The clients this game made and installed; they end after the scene.
  std::unique_ptr<ServiceClients> services_;
  void ProvidePuzzleContext();
  double lastPresentSeconds_ = 0;
  // Frames since the heap's free pages were last handed back (drawing runs only).
  static constexpr int kTrimEveryFrames = 600;
  int framesSinceTrim_ = 0;
  bool screensPrepared_ = false;
  [[maybe_unused]] bool firstFrameDrawn_ = false;  // a page only: a frame has been drawn
  bool preparing_ = false;  // the screens' pictures are being made ready, a few a frame
  // The time after a frame that goes to making pictures ready.
  static constexpr double kPreparationBudgetSeconds = 0.004;
  // Sprites this large take longer than a frame to make (an SVG rasterised
  // at 450 x 450 pixels, about 10 ms): made with the first frame.
  static constexpr float kPreparedAtOncePixels = 450.0f * 450.0f;
  double preparationSeconds_ = 0;
  std::optional<std::chrono::steady_clock::time_point> lastPacedFrame_;
};

}  // namespace Lexigrove::App
