#include "app/ServiceClients.h"

#include <SDL.h>

#include "app/GameHost.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Application.h"
#include "engine/StorageFile.h"
#include "game/core/Helper.h"
#include "game/core/Settings.h"
#include "platform/Ads.h"
#include "platform/Alerts.h"
#include "platform/Announcer.h"
#include "platform/Attribution.h"
#include "platform/Country.h"
#include "platform/DesktopAttribution.h"
#include "platform/DesktopServices.h"
#include "platform/DesktopWebView.h"
#include "platform/EventEnvelope.h"
#include "platform/EventQueue.h"
#include "platform/Haptics.h"
#include "platform/HouseAds.h"
#include "platform/Services.h"
#include "platform/Share.h"
#include "platform/WebView.h"

namespace Lexigrove::App {

template <class Registry>
GivenClients::ClientOf<Registry>* ServiceClients::GivenOf() const {
  return config.clients.Of<Registry>();
}

namespace {

// The event queue's file in the app's storage.
constexpr const char* kEventQueueFileName = "events-queue.jsonl";

// One kind of client: installs the given one, or makes, keeps and installs
// its own from the host's options and the settings in use.
using Installer = void (*)(ServiceClients& clients);

// In the order they are installed (and the reverse of the order they end).
constexpr Installer kInstallers[] = {
    // The analytics path: every event is stamped by the envelope and kept in
    // the queue file, sent to the collector when the settings give one. Made
    // whichever services are given; the desktop clients below write to it.
    [](ServiceClients& clients) {
      // The platform by the name the game gives it elsewhere ("Linux", "Web").
      auto* envelope = clients.Keep(std::make_unique<Platform::EventEnvelope>(
          clients.dataDir, Engine::Application::version(), Utils::Helper::GetPlatform()));
      Platform::EventQueueOptions queue;
      queue.path = Engine::StorageFile::Join(clients.dataDir, kEventQueueFileName);
      queue.collectorUrl =
          clients.config.offline ? std::string() : Utils::Settings::Current().collectorAddress;
      queue.envelope = envelope;
      clients.Keep(std::make_unique<Platform::EventQueue>(queue));
    },
    [](ServiceClients& clients) {
      clients.Install<Platform::Services>([&] {
        Platform::DesktopServicesOptions options;
        options.storageDir = clients.dataDir;
        options.remoteConfigUrl = Utils::Settings::Current().remoteConfigAddress;
        options.remoteConfigFile = clients.config.remoteConfigFile;
        options.offline = clients.config.offline;
        options.events = clients.Made<Platform::EventQueue>();
        return std::make_unique<Platform::DesktopServices>(options);
      });
    },
    [](ServiceClients& clients) {
      clients.Install<Platform::Attribution>([&] {
        return std::make_unique<Platform::DesktopAttribution>(clients.dataDir,
                                                              clients.Made<Platform::EventQueue>());
      });
    },
    [](ServiceClients& clients) {
      clients.Install<Platform::Ads>([&] {
        const Utils::Settings& settings = Utils::Settings::Current();
        Platform::HouseAdsOptions options;
        options.storageDir = clients.dataDir;
        options.dailyCaps = settings.placementDailyCaps;
        options.videoSeconds = settings.houseVideoSeconds;
        return std::make_unique<Platform::HouseAds>(options);
      });
    },
    // Sharing: the given client, else the registry's own (the clipboard).
    [](ServiceClients& clients) { clients.InstallGiven<Platform::Share>(); },
    // Haptics: the given client (the browser's vibration), else the desktop's.
    [](ServiceClients& clients) { clients.InstallGiven<Platform::Haptics>(); },
    [](ServiceClients& clients) {
      clients.Install<Platform::Alerts>([] { return std::make_unique<Platform::DesktopAlerts>(); });
    },
    [](ServiceClients& clients) {
      clients.Install<Platform::Country>([&] {
        auto country = std::make_unique<Platform::DesktopCountrySource>();
        if (!clients.config.simCountry.empty()) country->simCountryIso = clients.config.simCountry;
        if (!clients.config.networkCountry.empty())
          country->networkCountryIso = clients.config.networkCountry;
        return country;
      });
    },
    // Spoken feedback: the given client, else the build's own (speech, or a
    // page's live region), but none at all without sound.
    [](ServiceClients& clients) {
      if (clients.InstallGiven<Platform::Announcer>() || clients.config.mode != RunMode::Headless) return;
      Platform::Announcer::Set(clients.Keep(std::make_unique<Platform::SilentAnnouncer>()));
    },
    // The in-app web pages: WebKitGTK views over a window; a page has no GTK,
    // and headless and offscreen runs have no display for one, so there the
    // views only log their addresses.
    [](ServiceClients& clients) {
      if (clients.InstallGiven<Platform::WebViews>()) return;
#ifndef __EMSCRIPTEN__
      if (clients.config.mode == RunMode::Window && clients.backend.window()) {
        SDL_Window* window = clients.backend.window();
        Engine::Sdl::SdlBackend* backend = &clients.backend;
        Platform::WebViews::Set(clients.Keep(std::make_unique<Platform::DesktopWebViews>([window, backend] {
          Platform::HostWindowGeometry geometry;
          SDL_GetWindowPosition(window, &geometry.x, &geometry.y);
          SDL_GetWindowSize(window, &geometry.width, &geometry.height);
          const Uint32 flags = SDL_GetWindowFlags(window);
          geometry.shown =
              (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
          geometry.pixelScale = backend->pixelScale();
          return geometry;
        })));
        return;
      }
#endif
      Platform::WebViews::Set(clients.Keep(std::make_unique<Platform::UnavailableWebViews>()));
    },
};

}  // namespace

ServiceClients::ServiceClients(const HostConfig& config, std::string dataDir,
                               Engine::Sdl::SdlBackend& backend)
    : config(config), dataDir(std::move(dataDir)), backend(backend) {
  for (Installer install : kInstallers) install(*this);
}

ServiceClients::~ServiceClients() {
  while (!made_.empty()) made_.pop_back();
}

}  // namespace Lexigrove::App
