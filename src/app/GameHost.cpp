#include "app/GameHost.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/DataLocation.h"
#include "app/ServiceClients.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Context.h"
#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/core/MainManager.h"
#include "game/core/Settings.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "platform/Ads.h"
#include "platform/ClientRegistry.h"
#include "platform/DesktopWebView.h"
#include "platform/EventEnvelope.h"
#include "platform/Network.h"
#include "platform/WebView.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/PageNetwork.h"
#endif
#include "scene/GameScene.h"

namespace Lexigrove::App {
namespace {

Engine::Sdl::Mode ToBackendMode(RunMode mode) {
  switch (mode) {
    case RunMode::Window:
      return Engine::Sdl::Mode::Window;
    case RunMode::Offscreen:
      return Engine::Sdl::Mode::Offscreen;
    case RunMode::Headless:
      return Engine::Sdl::Mode::Headless;
  }
  return Engine::Sdl::Mode::Headless;
}

std::string DefaultDataDir() {
  if (char* pref = SDL_GetPrefPath("Lexigrove", "lexigrove")) {
    std::string path = pref;
    SDL_free(pref);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  }
  return ".";
}

}  // namespace

const std::map<std::string, std::string>& GameFonts() {
  // From Debian's fonts-quicksand and fonts-league-spartan.
  static const std::map<std::string, std::string> fonts{
      {"regular", "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"},
      {"medium", "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf"},
      {"bold", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
      {"display", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"},
  };
  return fonts;
}

GameHost::GameHost(const HostConfig& config)
    : context_(std::make_unique<Engine::Context>()),
      clients_(std::make_unique<Platform::Clients>()),
      settings_(std::make_unique<Utils::SettingsInUse>()),
      config_(config) {
  Engine::Log::SetQuiet(config.quietLog);
  if (config.seed) {
    Engine::Random::Seed(*config.seed);
  } else {
    Engine::Random::SeedFromSystem();
  }

  const GameDataPaths found = FindGameData();
  const std::string assets = config.assetsDir.empty() ? found.assets : config.assetsDir;
  const std::string sounds = config.soundsDir.empty() ? found.sounds : config.soundsDir;
  Engine::Resources::SetRoot(assets);

  Engine::Application::SetVersion(LEXIGROVE_VERSION);
  Engine::Application::SetIdentifier("com.lexigrove.game");
  Engine::Application::SetPlatform(Engine::Application::BuildPlatform());
  const std::string dataDir = config.dataDir.empty() ? DefaultDataDir() : config.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  Engine::Application::SetPersistentDataPath(dataDir);

  const std::string settingsFile =
      config.settingsFile.empty() ? assets + "/settings.json" : config.settingsFile;
  const Utils::SettingsLoad settings = Utils::LoadSettingsFile(settingsFile);
  if (!settings.settings) {
    error_ = settings.error;
    Engine::Log::Error(error_);
    return;
  }
  Utils::Settings::SetCurrent(*settings.settings);

  Engine::Sdl::BackendOptions options;
  options.mode = ToBackendMode(config.mode);
  options.width = config.windowWidth;
  options.height = config.windowHeight;
  options.spriteDir = assets + "/sprites";
  options.soundDir = sounds;
  options.fonts = GameFonts();
  options.iconSprite = "app_icon";
  options.fitToDisplay = !config.windowSizedByContainer;
  // A page's canvas keeps the drawing size it started with (the layout is
  // made for it); the page scales the canvas to the window, centred at its
  // portrait shape.
  options.resizable = false;
  backend_ = std::make_unique<Engine::Sdl::SdlBackend>(options);
  ok_ = backend_->ok();
  if (!ok_) {
    error_ = "the display could not be opened: " + backend_->error();
    // A window that cannot open is reported by the caller, in one line.
    if (config.mode != RunMode::Window) Engine::Log::Error(error_);
  }

  const float s = backend_->pixelScale();
  if (const DeviceProfile* profile = FindDeviceProfile(config.device)) {
    backend_->SetSafeAreaInsets(profile->insetLeft * s, profile->insetBottom * s, profile->insetRight * s,
                                profile->insetTop * s);
    Engine::Device::SetModel(profile->description);
  } else if (config.safeAreaInsets) {
    const std::array<float, 4>& insets = *config.safeAreaInsets;
    backend_->SetSafeAreaInsets(insets[0] * s, insets[1] * s, insets[2] * s, insets[3] * s);
  }
  Engine::Audio::SetDevice(&backend_->audio());
  Engine::Application::SetClipboardWriter(
      [this](const std::string& text) { return backend_ && backend_->SetClipboardText(text); });
#ifdef __EMSCRIPTEN__
  Engine::Device::SetReachabilityProbe(Platform::PageNetworkReachability);
#else
  Engine::Device::SetReachabilityProbe(Platform::DesktopNetworkReachability);
#endif
  services_ = std::make_unique<ServiceClients>(config_, dataDir, *backend_);

  scene_ = std::make_unique<Engine::Scene>();
  loop_ = std::make_unique<Engine::FrameLoop>(*scene_, &backend_->renderer());
  loop_->SetEventPump([this] {
    const bool open = backend_->PollEvents();
    // The web views follow the window and deliver their callbacks here.
    Platform::WebViews::Get().Pump();
    return open;
  });
  backend_->onPause = [this](bool paused) {
    Engine::Application::SetPaused(paused);
    scene_->NotifyApplicationPause(paused);
  };
  // The back key reaches what the platform shows over the game first (a
  // video's own screen), then the game's root.
  loop_->SetBackKeyHandler([this] {
    if (Platform::Ads::Get().TakeBackKey()) return;
    if (auto* main = scene_->FindComponent<MainManager>()) {
      main->OnBackKey();
    } else {
      Engine::Application::Quit();
    }
  });
  SceneContent::BuildGameScene(*scene_);
  scene_->RunPendingAwakes();
  if (auto* data = scene_->FindComponent<Data::DataManager>())
    data->SetSavesInBackground(config.backgroundSaves);
  ProvidePuzzleContext();
}

void GameHost::ProvidePuzzleContext() {
  // Events logged while a puzzle is on screen say which one: a level by its
  // number, a daily challenge by the player's challenge index.
  auto* nav = scene_->FindComponent<NavScreen::NavScreenManager>();
  auto* game = scene_->FindComponent<GameScreen::GameScreenManager>();
  auto* data = scene_->FindComponent<Data::DataManager>();
  Platform::EventEnvelope* envelope = services_->Made<Platform::EventEnvelope>();
  if (!envelope || !nav || !game || !data) return;
  envelope->SetContextProvider([nav, game, data] {
    using Constants = Utils::Constants;
    if (nav->currentScreenState != Constants::ScreenState::GAME) return nlohmann::ordered_json();
    nlohmann::ordered_json puzzle;
    if (game->currentGameType == Constants::GameType::DAILY_CHALLENGE) {
      puzzle["type"] = "daily";
      puzzle["number"] = data->localData.currentDailyChallengeIndex;
    } else {
      puzzle["type"] = "level";
      puzzle["number"] = data->GetCurrentLevelNum();
    }
    return puzzle;
  });
}

GameHost::~GameHost() {
  // The scene goes before the backend whose devices it draws and plays on,
  // and before the platform clients it talks to.
  Engine::Tweens::StopAll();
  loop_.reset();
  scene_.reset();
  Engine::Camera::SetMain(nullptr);
  Engine::Audio::SetDevice(nullptr);
  backend_.reset();
  // Every client installed for this game is uninstalled at once; the clients
  // made for it go after.
  clients_.reset();
  services_.reset();
}

Platform::EventQueue* GameHost::eventQueue() const {
  return services_ ? services_->Made<Platform::EventQueue>() : nullptr;
}
Platform::HouseAds* GameHost::houseAds() const {
  return services_ ? services_->Made<Platform::HouseAds>() : nullptr;
}
Platform::DesktopAlerts* GameHost::desktopAlerts() const {
  return services_ ? services_->Made<Platform::DesktopAlerts>() : nullptr;
}
Platform::DesktopServices* GameHost::desktopServices() const {
  return services_ ? services_->Made<Platform::DesktopServices>() : nullptr;
}
Platform::DesktopWebViews* GameHost::desktopWebViews() const {
  return services_ ? services_->Made<Platform::DesktopWebViews>() : nullptr;
}

void GameHost::Frame(float seconds) {
  if (!loop_) return;
  loop_->Step(seconds);
  lastPresentSeconds_ = 0;
  if (config_.mode != RunMode::Headless) {
    // The renderer queues its draw calls; they run when the frame is presented.
    const auto start = std::chrono::steady_clock::now();
    backend_->Present();
    // Once the first frame is on show, every screen's pictures are made
    // ready, a little after each frame (behind the splash screen); the time
    // counts as that frame's drawing.
#ifdef __EMSCRIPTEN__
    // A page shows a frame only when the frame's callback has returned: the
    // pictures wait for the next frame, so that the first one reaches the
    // screen without them.
    const bool firstFrameOnShow = firstFrameDrawn_;
    if (loop_->lastDrawSeconds() > 0) firstFrameDrawn_ = true;
#else
    const bool firstFrameOnShow = loop_->lastDrawSeconds() > 0;
#endif
    if (!screensPrepared_ && firstFrameOnShow) {
      screensPrepared_ = true;
      preparing_ = true;
      const auto shown = std::chrono::steady_clock::now();
      loop_->BeginPreparingScreens(kPreparedAtOncePixels);
      preparationSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    } else if (loop_->preparingScreens()) {
      const auto begun = std::chrono::steady_clock::now();
      preparing_ = loop_->PrepareSome(kPreparationBudgetSeconds) && preparing_;
      preparationSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    }
#if defined(__GLIBC__)
    // Now and then the heap's free pages go back to the system: pictures
    // come and go in the caches, and the holes they leave would otherwise
    // stay resident however little of them is in use.
    if (++framesSinceTrim_ >= kTrimEveryFrames) {
      framesSinceTrim_ = 0;
      malloc_trim(0);
    }
#endif
    lastPresentSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
}

double GameHost::lastDrawSeconds() const {
  if (!loop_) return 0.0;
  return loop_->lastDrawSeconds() > 0 ? loop_->lastDrawSeconds() + lastPresentSeconds_ : 0.0;
}

void GameHost::Frames(int count, float seconds) {
  for (int i = 0; i < count && running(); ++i) Frame(seconds);
}

bool GameHost::Screenshot(const std::string& path) {
  if (!loop_) return false;
  backend_->RequestFrame();
  loop_->Redraw();
#ifndef __EMSCRIPTEN__
  Platform::DesktopWebViews* webViews = desktopWebViews();
  if (webViews && webViews->anyViewShown()) {
    // A page lies over the window: the screen shows both.
    backend_->Present();
    return webViews->CaptureHostWindow(path);
  }
#endif
  return backend_->renderer().SaveScreenshot(path);
}

bool GameHost::running() const {
  return loop_ && loop_->running();
}

std::chrono::steady_clock::time_point GameHost::TimedFrame() {
  using Clock = std::chrono::steady_clock;
  // A minimised window still runs its clock, at a few frames a second.
  const int target = Engine::Application::targetFrameRate() > 0 ? Engine::Application::targetFrameRate() : 60;
  const int fps = Engine::Application::isPaused() ? std::min(target, 10) : target;
  const auto frameTime =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  const auto now = Clock::now();
  // The first frame, and a long stall (a debugger, a dragged window), count
  // as one ordinary frame.
  float dt = 1.0f / static_cast<float>(fps);
  if (lastPacedFrame_)
    dt = static_cast<float>(std::min(std::chrono::duration<double>(now - *lastPacedFrame_).count(), 0.25));
  lastPacedFrame_ = now;
  Frame(dt);
  return now + frameTime;
}

void GameHost::PacedFrame() {
  const auto next = TimedFrame();
  if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
}

void GameHost::RunInWindow() {
  while (running()) PacedFrame();
}

void GameHost::SetInBackground(bool background) {
  backend_->SetPaused(background);
}

}  // namespace Lexigrove::App
