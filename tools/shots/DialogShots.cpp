// Renders the daily challenge with its clock and each dialog, on every device
// profile, to PNG files in the given directory: a way to look at them without
// playing to each one. The game runs headless with scripted platform clients.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/Scene.h"
#include "game/access/AccessManager.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/ClockManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/AnimatedMenuButton.h"
#include "game/screens/NavScreenManager.h"
#include "support/Fakes.h"

using namespace Lexigrove;
using GameType = Utils::Constants::GameType;

namespace {

struct Shot {
  std::string name;
  std::int64_t dailySeconds = 0;  // the remote base time; 0: the default
  bool capped = false;            // the day's videos are used up
  std::function<void(App::GameHost&, MainManager&)> reach;
};

bool Take(const std::string& dir, const std::string& device, const Shot& shot) {
  const std::string data = dir + "/data-" + device + "-" + shot.name;
  std::filesystem::remove_all(data);
  Platform::FakeServices services;
  if (shot.dailySeconds > 0) services.fetchedValues["daily_challenge_time"] = shot.dailySeconds;
  services.fetchedValues["rate_the_app"] = 1;
  Platform::FakeAttribution attribution;
  Platform::FakeAds ads;
  if (shot.capped) {
    ads.cappedPlacements.insert(Utils::Constants::ADS_PLACEMENT_MORE_TIME);
    ads.cappedPlacements.insert(Utils::Constants::ADS_PLACEMENT_HIGHLIGHTER_HINT);
  }
  Platform::FakeAlerts alerts;
  // Outside the consent region, whatever the machine's locale.
  Platform::FakeCountrySource country;
  country.locale.hasLocale = true;
  country.locale.country = "US";
  App::HostConfig config;
  config.mode = App::RunMode::Headless;
  config.device = device;
  if (const App::DeviceProfile* profile = App::FindDeviceProfile(device)) {
    config.windowWidth = profile->width;
    config.windowHeight = profile->height;
  }
  config.dataDir = data;
  config.seed = 7;
  config.quietLog = true;
  config.services = &services;
  config.attribution = &attribution;
  config.ads = &ads;
  config.alerts = &alerts;
  config.country = &country;
  App::GameHost host(config);
  if (!host.ok()) return false;
  host.Frame();
  MainManager* main = host.scene().FindComponent<MainManager>();
  if (!main || !host.FramesUntil([&] { return main->isStartUpDone(); }, 600)) return false;
  host.Frames(30);
  shot.reach(host, *main);
  const std::string path = dir + "/" + shot.name + "-" + device + ".png";
  const bool ok = host.Screenshot(path);
  std::filesystem::remove_all(data);
  if (ok) std::printf("%s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lexigrove_dialog_shots OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::filesystem::create_directories(dir);
  auto daily = [](App::GameHost& host, MainManager& main) {
    main.HomeToGame(GameType::DAILY_CHALLENGE);
    host.Frames(60);
  };
  auto timesUp = [daily](App::GameHost& host, MainManager& main) {
    daily(host, main);
    main.gameScreenManager->clockManager->currentSeconds = 0.5f;
    host.Frames(60);
  };
  const Shot shots[] = {
      {"daily-clock", 0, false, daily},
      {"daily-clock-hours", 3600, false, daily},
      {"times-up", 0, false, timesUp},
      {"times-up-capped", 0, true, timesUp},
      {"challenge-complete", 0, false,
       [daily](App::GameHost& host, MainManager& main) {
         daily(host, main);
         main.gameScreenManager->OnAllWordsFound();
         host.Frames(90);
       }},
      {"no-more-videos", 0, true,
       [daily](App::GameHost& host, MainManager& main) {
         main.dataManager->localData.highlightCount = 0;
         daily(host, main);
         main.gameScreenManager->OnHighlightButtonClicked();
         host.Frames(30);
       }},
      {"rate-app", 0, false,
       [](App::GameHost& host, MainManager& main) {
         main.dataManager->localData.currentLevelNum = 6;
         main.HomeToGame(GameType::LEVEL);
         host.Frames(10);
         main.GameToHome();
         host.Frames(60);
       }},
      {"side-menu", 0, false,
       [](App::GameHost& host, MainManager& main) {
         main.navScreenManager->animatedMenuButton->OnButtonClicked();
         host.Frames(60);
       }},
      {"daily-side-menu", 0, false,
       [daily](App::GameHost& host, MainManager& main) {
         daily(host, main);
         main.navScreenManager->animatedMenuButton->OnButtonClicked();
         host.Frames(60);
       }},
      {"daily-settings", 0, false,
       [daily](App::GameHost& host, MainManager& main) {
         daily(host, main);
         main.dialogsScreenManager->ShowSettingsDialog();
         host.Frames(60);
       }},
      {"settings", 0, false,
       [](App::GameHost& host, MainManager& main) {
         // Sound switched off, haptics on: both pictures of the switch.
         main.audioManager->ToggleIsSFXOn();
         main.dialogsScreenManager->ShowSettingsDialog();
         host.Frames(60);
       }},
      {"accessibility", 0, false,
       [](App::GameHost& host, MainManager& main) {
         // High contrast and more time on, the others off: both pictures.
         Access::AccessPrefs prefs = main.accessManager->prefs();
         prefs.highContrast = prefs.moreTime = true;
         main.accessManager->SetPrefs(prefs);
         main.dialogsScreenManager->ShowAccessibilityDialog();
         host.Frames(60);
       }},
      {"critical-update", 0, false,
       [](App::GameHost& host, MainManager& main) {
         main.dialogsScreenManager->ShowCriticalUpdateDialog();
         host.Frames(60);
       }},
  };
  int failures = 0;
  for (const char* device : {"plain", "notch"})
    for (const Shot& shot : shots)
      if (!Take(dir, device, shot)) {
        std::fprintf(stderr, "lexigrove_dialog_shots: %s on %s failed\n", shot.name.c_str(), device);
        ++failures;
      }
  return failures == 0 ? 0 : 1;
}
