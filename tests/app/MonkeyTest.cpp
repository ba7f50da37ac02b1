// The random player on every screen: thousands of presses, drags, taps, back
// keys and pauses from each starting screen leave the game running, its
// state sound and its save file readable.
#include "app/Monkey.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameHost.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/data/LocalData.h"
#include "game/screens/NavScreenManager.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace {

using namespace Lexigrove;
using GameType = Utils::Constants::GameType;

constexpr long long kEvents = 2500;

class MonkeyTest : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { host_.reset(); }
  void Start(const std::string& assets = "") {
    App::HostConfig config;
    config.mode = App::RunMode::Headless;
    config.dataDir = (dir_ / "storage").string();
    config.assetsDir = assets;
    config.seed = 3;
    config.quietLog = true;
    // A catalogue of the test's own comes without settings: the shipped ones serve.
    if (!assets.empty()) config.settingsFile = std::string(LEXIGROVE_ASSETS_DIR) + "/settings.json";
    config.clients.Give<Platform::Services>(&services_);
    host_ = std::make_unique<App::GameHost>(config);
    ASSERT_TRUE(host_->running()) << host_->error();
    host_->Frame();
    main_ = host_->scene().FindComponent<MainManager>();
    ASSERT_NE(main_, nullptr);
    // Past the splash screen, to the screen the test starts on.
    if (main_->isStarted()) {
      ASSERT_TRUE(host_->FramesUntil([&] { return main_->isStartUpDone(); }, 400));
    }
  }
  // Runs the monkey to its end; false if the game stopped taking events.
  bool RunMonkey(App::Monkey& monkey) {
    for (long long frame = 0; frame < kEvents * 20 && !monkey.done(); ++frame) {
      if (!host_->running()) return false;
      monkey.BeforeFrame();
      host_->Frame();
      monkey.AfterFrame();
    }
    return monkey.done() && host_->running();
  }

  Testing::TempDir tempDir_;
  const std::filesystem::path dir_{tempDir_.path()};
  Platform::FakeServices services_;
  std::unique_ptr<App::GameHost> host_;
  MainManager* main_ = nullptr;
};

TEST_P(MonkeyTest, TheGameTakesThousandsOfRandomEventsAndStaysSound) {
  const std::string screen = GetParam();
  if (screen == "ERROR") {
    // A catalogue that fails its checks: the monkey meets the error screen.
    std::filesystem::create_directories(dir_ / "assets" / "jsons");
    for (const char* file : {"words", "levels", "daily-challenges"})
      std::ofstream(dir_ / "assets" / "jsons" / (std::string(file) + ".json")) << "[]";
    Engine::LogCapture quiet;
    Start((dir_ / "assets").string());
  } else {
    Start();
  }
  ASSERT_NE(main_, nullptr);
  if (HasFatalFailure()) return;
  if (screen == "GAME") main_->HomeToGame(GameType::LEVEL);
  if (screen == "DAILY") main_->HomeToGame(GameType::DAILY_CHALLENGE);
  if (screen == "LEVEL_WIN") {
    main_->HomeToGame(GameType::LEVEL);
    main_->GameToLevelWin(false);
  }
  host_->Frames(2);

  App::Monkey monkey(host_->scene(), host_->backend(), 7, kEvents);
  ASSERT_TRUE(RunMonkey(monkey)) << monkey.Summary();
  EXPECT_GE(monkey.eventsSent(), kEvents);
  const std::string expected = screen == "DAILY" ? "GAME" : screen;
  EXPECT_TRUE(monkey.screensVisited().count(expected)) << monkey.Summary();
  // The first daily challenge's clock is waited out: the times-up dialog comes up and its buttons are played.
  if (screen == "DAILY") {
    EXPECT_TRUE(monkey.screensVisited().count("TimesUpDialog")) << monkey.Summary();
    EXPECT_NE(monkey.Summary().find("StartOverButton"), std::string::npos) << monkey.Summary();
  }
  EXPECT_FALSE(Engine::Application::isQuitRequested()) << "the back key's quit is suppressed";
  EXPECT_GT(Engine::Application::suppressedQuitCount(), 0) << monkey.Summary();
  EXPECT_EQ(Engine::Application::hasFailed(), screen == "ERROR");

  if (screen == "ERROR") return;
  // Whatever was played, the save file is a whole, usable record.
  std::ifstream in(dir_ / "storage" / "sdata" / "state.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> unusable;
  std::string error;
  const auto saved = Data::LocalData::FromJson(text.str(), &error, &unusable);
  ASSERT_TRUE(saved) << error;
  EXPECT_TRUE(unusable.empty());
  EXPECT_GE(saved->currentLevelNum, 1);
  EXPECT_LE(saved->currentLevelNum, main_->dataManager->totalLevels);
}

INSTANTIATE_TEST_SUITE_P(Screens, MonkeyTest,
                         ::testing::Values("HOME", "GAME", "DAILY", "LEVEL_WIN", "ERROR"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
