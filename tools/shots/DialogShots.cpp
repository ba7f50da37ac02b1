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
#include "game/data/Clock.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/ClockManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/AnimatedMenuButton.h"
#include "game/screens/NavScreenManager.h"
#include "game/stats/StatisticsScreenManager.h"
#include "game/stats/StatsManager.h"
#include "support/Fakes.h"

using namespace Lexigrove;
using GameType = Utils::Constants::GameType;

namespace {

// The table in main fills this by position, so the order of the fields matters. A new field
// belongs after reach, or every row has to change.
struct Shot {
  std::string name;
  std::int64_t dailySeconds = 0;  // the remote base time; 0: the default
  bool capped = false;            // the day's videos are used up
  // Runs once start-up is done and must leave the wanted picture on screen, since Take captures as
  // soon as it returns. It may install a test clock; Take clears that afterwards.
  std::function<void(App::GameHost&, MainManager&)> reach;
};

// Builds a whole game for a single picture, so no shot depends on what an earlier one did. Gives
// false if the host fails, start-up doesn't finish or the screenshot isn't written.
bool Take(const std::string& dir, const std::string& device, const Shot& shot) {
  const std::string data = dir + "/data-" + device + "-" + shot.name;
  // Clears what an interrupted run may have left, so the game starts without saved data.
  std::filesystem::remove_all(data);
  Platform::FakeServices services;
  // With 0 the key is left out altogether, rather than sent as a time of zero.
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
  // An unknown device name isn't an error here: the window size just keeps the defaults of
  // HostConfig.
  if (const App::DeviceProfile* profile = App::FindDeviceProfile(device)) {
    config.windowWidth = profile->width;
    config.windowHeight = profile->height;
  }
  config.dataDir = data;
  config.seed = 7;
  config.quietLog = true;
  // The host gets bare pointers to these locals. They are declared before it, so they are
  // destroyed after it; keep that order.
  config.clients.Give<Platform::Services>(&services);
  config.clients.Give<Platform::Attribution>(&attribution);
  config.clients.Give<Platform::Ads>(&ads);
  config.clients.Give<Platform::Alerts>(&alerts);
  config.clients.Give<Platform::Country>(&country);
  App::GameHost host(config);
  if (!host.ok()) return false;
  host.Frame();
  MainManager* main = host.scene().FindComponent<MainManager>();
  // The null test comes first because the lambda dereferences main. The limit of 600 keeps a stuck
  // start-up from hanging the run.
  if (!main || !host.FramesUntil([&] { return main->isStartUpDone(); }, 600)) return false;
  host.Frames(30);
  shot.reach(host, *main);
  const std::string path = dir + "/" + shot.name + "-" + device + ".png";
  const bool ok = host.Screenshot(path);
  // The override is global to the process, so it is dropped before the next shot, but only after
  // the capture, which must still see the shot's time.
  Data::Clock::SetForTests({});
  std::filesystem::remove_all(data);
  if (ok) std::printf("%s\n", path.c_str());
  return ok;
}

// Two weeks of daily challenges and some levels, told to the statistics as
// the play screen would, a day apart on a clock of its own; the clock then
// stays a few hours after the last win.
void PlayTwoWeeks(MainManager& main) {
  Stats::StatsManager& stats = *main.statsManager;
  // Read before the override goes in, so it counts back from the real time.
  const std::int64_t start = Data::Clock::UnixNow() - 16 * 86400;
  // Static because the clock lambda captures nothing and is still called after this function
  // returns. It is assigned separately below, as an initialiser would run only for the first shot
  // that gets here.
  static std::int64_t now = 0;
  now = start;
  Data::Clock::SetForTests([] { return now; });
  // Seconds left on a 150-second clock; 0 marks a challenge left unfinished.
  const int left[] = {62, 75, 0, 88, 70, 95, 81, 58, 0, 99, 86, 104, 77, 92, 109, 84};
  int number = 1;
  for (int remaining : left) {
    // The first entry, 62, opens at start + 86401 and is won 150 - 62 = 88 seconds later.
    now += 86401;
    stats.OnPuzzleShown(GameType::DAILY_CHALLENGE, number++, 12, 150.0f);
    if (remaining == 0) {
      // An unfinished day reports no win and leaves the completion date alone. The last 0 is the
      // ninth entry, so seven wins in a row follow it.
      stats.OnPuzzleLeft(GameType::DAILY_CHALLENGE, 5, 40.0f);
      continue;
    }
    // The number was already incremented above, so this picks challenges 4 and 14. The ninth would
    // match too, but it is unfinished and never gets here.
    if (number % 5 == 0) stats.OnHintUsed(GameType::DAILY_CHALLENGE);
    now += 150 - remaining;
    stats.OnDailyChallengeWon(static_cast<float>(remaining), 12, 12);
    main.dataManager->localData.dailyChallengeCompletedDate = now;
  }
  // The clock stands still here, so all 23 wins share one time. Levels 0, 4, 8 and so on give 6
  // hints; 0, 3, 6 and so on give 8 spins.
  for (int level = 0; level < 23; ++level) {
    stats.OnPuzzleShown(GameType::LEVEL, 0, 6, 0.0f);
    if (level % 4 == 0) stats.OnHintUsed(GameType::LEVEL);
    if (level % 3 == 0) stats.OnSpin(GameType::LEVEL);
    stats.OnLevelWon(6);
  }
  // Adds 11832 seconds, so the completion date stays that far in the past for whatever is drawn
  // next.
  now += 3 * 3600 + 17 * 60 + 12;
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
  // Cuts the clock to half a second so it can run out within the next 60 frames, without sitting
  // through the whole challenge.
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
         // Set before the challenge opens, so the screen starts with no highlights left. The
         // capped flag in this row rules out the videos as well.
         main.dataManager->localData.highlightCount = 0;
         daily(host, main);
         main.gameScreenManager->OnHighlightButtonClicked();
         host.Frames(30);
       }},
      {"home-locked", 0, false,
       [daily](App::GameHost& host, MainManager& main) {
         daily(host, main);
         main.gameScreenManager->OnAllWordsFound();
         host.Frames(90);
         main.dialogsScreenManager->HideChallengeCompleteDialog();
         main.GameToHome();
         host.Frames(30);
         // Some hours later, on a clock of the shot's own.
         static std::int64_t later = 0;
         // That is 38275 seconds after the win, or 10 h 37 min 55 s, leaving 13 h 22 min 5 s of a
         // full day.
         later = main.dataManager->localData.dailyChallengeCompletedDate + 86400 - 48125;
         Data::Clock::SetForTests([] { return later; });
         host.Frames(30);
       }},
      {"statistics", 0, false,
       [](App::GameHost& host, MainManager& main) {
         PlayTwoWeeks(main);
         main.statisticsScreenManager->Show();
         host.Frames(30);
       }},
      {"challenge-complete-streak", 0, false,
       [daily](App::GameHost& host, MainManager& main) {
         PlayTwoWeeks(main);
         // PlayTwoWeeks leaves its last win here, little more than three hours back on the test
         // clock. Zero removes it before the challenge is opened again.
         main.dataManager->localData.dailyChallengeCompletedDate = 0;
         main.dataManager->localData.isTutorialDone = true;
         daily(host, main);
         host.Frames(200);
         // Grants exactly one highlight, which the next call spends, so this win comes after a
         // hint.
         main.dataManager->localData.highlightCount = 1;
         main.gameScreenManager->OnHighlightButtonClicked();
         main.gameScreenManager->OnAllWordsFound();
         host.Frames(90);
       }},
      {"rate-app", 0, false,
       [](App::GameHost& host, MainManager& main) {
         // Has to be in place before HomeToGame starts the level; the trip into the level and back
         // home then leads to the dialog.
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
         // Opened directly, with no fetched value set up to ask for an update.
         main.dialogsScreenManager->ShowCriticalUpdateDialog();
         host.Frames(60);
       }},
  };
  int failures = 0;
  // A failed shot is reported and counted, but the rest still run. Paths of finished pictures go
  // to stdout and failures to stderr, so the two can be separated.
  for (const char* device : {"plain", "notch"})
    for (const Shot& shot : shots)
      if (!Take(dir, device, shot)) {
        std::fprintf(stderr, "lexigrove_dialog_shots: %s on %s failed\n", shot.name.c_str(), device);
        ++failures;
      }
  // 1 means at least one picture is missing, while 2 is kept for wrong usage.
  return failures == 0 ? 0 : 1;
}
