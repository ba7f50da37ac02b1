// Lexigrove in a web page. The page passes its query as the command line
// (`?autoplay=3&seed=5` is `--autoplay 3 --seed 5`) and its canvas size as
// --window; the browser owns the main loop and calls one frame per animation
// frame, so nothing here blocks or sleeps. The saved game lives in IndexedDB
// under /data, which the page loads before main() and writes back after each
// save and whenever the page is hidden. The page's safe-area insets (a
// phone's notch and gesture bar) become the game's safe area, and the haptic
// tick is the browser's vibration.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/Options.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "platform/Haptics.h"
#include "platform/Share.h"
#include "platform/WebView.h"
#include "platform/web/PageHaptics.h"
#include "platform/web/PageShare.h"
#include "platform/web/PageWebViews.h"

using namespace Lexigrove::App;

namespace {

constexpr const char* kStorageDir = "/data";

// clang-format off
EM_JS(void, WebFirstFrame, (), {
  const ms = performance.now();
  console.log("web: first frame drawn " + ms.toFixed(0) + " ms after navigation");
  if (Module["onFirstFrame"]) Module["onFirstFrame"](ms);
});

EM_JS(void, WebFlushStorage, (), {
  if (Module["lexigroveFlushStorage"]) Module["lexigroveFlushStorage"]();
});

EM_JS(void, WebGameEnded, (int status), {
  if (Module["onGameEnd"]) Module["onGameEnd"](status);
});

EM_JS(int, WebOpenAddress, (const char* address), {
  const text = UTF8ToString(address);
  let url;
  try { url = new URL(text); } catch (e) { return 0; }
  // Only web and mail addresses leave the game; a script address never runs.
  if (!["http:", "https:", "mailto:"].includes(url.protocol)) return 0;
  // With noopener the browser hands back no window, so there is nothing to check.
  window.open(url.href, "_blank", "noopener,noreferrer");
  return 1;
});
// The page's safe-area insets over the canvas in CSS pixels: left, bottom,
// right, top (zeros where the page has none, or no page script says).
EM_JS(void, WebSafeAreaInsets, (float* out), {
  const insets = Module["lexigroveSafeAreaInsets"] ? Module["lexigroveSafeAreaInsets"]() : null;
  for (let i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = insets ? Math.max(0, Number(insets[i]) || 0) : 0;
});
// clang-format on

struct WebRun {
  std::unique_ptr<GameRun> run;
  bool firstFrameReported = false;
};
WebRun* g_web = nullptr;

void OneFrame(void* arg) {
  auto* web = static_cast<WebRun*>(arg);
  const bool goesOn = web->run->Step(false);
  // A page is closed by the browser, not by the game: the back key's quit is
  // declined and the game plays on.
  if (Engine::Application::isQuitRequested()) Engine::Application::ResetQuit();
  if (goesOn && !web->firstFrameReported) {
    web->firstFrameReported = true;
    WebFirstFrame();
  }
  if (!goesOn) {
    const int status = web->run->Finish();
    emscripten_cancel_main_loop();
    WebGameEnded(status);
  }
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
  auto* web = static_cast<WebRun*>(arg);
  const bool hidden = event->hidden != 0;
  Engine::Log::Info(hidden ? "web: the page is hidden; the game pauses"
                           : "web: the page is shown; the game goes on");
  web->run->host().SetInBackground(hidden);
  return EM_FALSE;
}

}  // namespace

// Where a named element of the user interface is, in the canvas's pixels from
// its top-left corner (x, y, width, height); all -1 while it is not showing.
// The page turns it into page coordinates for whatever drives the page as a
// player would (the smoke test).
extern "C" EMSCRIPTEN_KEEPALIVE const float* lexigrove_web_element_rect(const char* name) {
  static float rect[4];
  rect[0] = rect[1] = rect[2] = rect[3] = -1;
  if (!g_web || !g_web->run || !name) return rect;
  const Engine::GameObject* object = g_web->run->host().scene().Find(name);
  const auto* transform = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
  if (!transform || !object->activeInHierarchy()) return rect;
  const Engine::Rect r = transform->screenRect();
  rect[0] = r.x;
  rect[1] = static_cast<float>(Engine::Device::screenHeight()) - r.yMax();
  rect[2] = r.width;
  rect[3] = r.height;
  return rect;
}

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "lexigrove: %s\n", parsed.error.c_str());
    WebGameEnded(2);
    return 2;
  }
  if (parsed.options.help || parsed.options.version) {
    std::fputs(parsed.options.help ? UsageText().c_str() : "lexigrove " LEXIGROVE_VERSION "\n", stdout);
    WebGameEnded(0);
    return 0;
  }
  Options options = parsed.options;
  // The page always draws in its canvas; a screenshot has nowhere to go.
  options.mode = RunMode::Window;
  options.screenshot.clear();
  if (options.dataDir.empty()) options.dataDir = kStorageDir;

  g_web = new WebRun;                                 // lives as long as the page
  static Lexigrove::Platform::PageWebViews webViews;  // frames over the canvas, new tabs
  static Lexigrove::Platform::PageHaptics haptics;    // the browser's vibration
  static Lexigrove::Platform::PageShare share;        // the share sheet, else the clipboard
  std::array<float, 4> insets{};
  WebSafeAreaInsets(insets.data());
  if (options.device.empty()) {
    std::printf(
        "web: the page's safe area leaves %.0f px at the top, %.0f at the bottom, %.0f left, %.0f right\n",
        insets[3], insets[1], insets[0], insets[2]);
  }
  g_web->run = std::make_unique<GameRun>(options, [insets](HostConfig& config) {
    config.windowSizedByContainer = true;
    config.clients.Give<Lexigrove::Platform::WebViews>(&webViews);
    config.safeAreaInsets = insets;
    config.clients.Give<Lexigrove::Platform::Share>(&share);
    // Installed by the host among the clients of the game it makes.
    config.clients.Give<Lexigrove::Platform::Haptics>(&haptics);
  });
  if (!g_web->run->ok()) {
    std::fprintf(stderr, "lexigrove: the page's canvas could not be used for drawing\n");
    WebGameEnded(1);
    return 1;
  }
  // After the host, which starts every process-wide hook afresh (the host
  // installs the page's clients given in its config itself).
  Engine::Application::SetUrlOpener(
      [](const std::string& address) { return WebOpenAddress(address.c_str()) != 0; });
  Engine::Application::SetStorageFlusher([] { WebFlushStorage(); });
  // The game hears of the page being hidden at once, not at its next frame
  // (a hidden page gets no frames), so its wall-clock rules hold.
  emscripten_set_visibilitychange_callback(g_web, EM_FALSE, OnVisibilityChange);
  emscripten_set_main_loop_arg(OneFrame, g_web, 0, 1);
  return 0;
}
