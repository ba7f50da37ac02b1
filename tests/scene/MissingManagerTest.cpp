// A scene that lacks one of the game's managers does not start: one error
// names the missing object, and the run is recorded as failed. A window keeps
// such a game's frames running (its error screen stays up) with no manager
// wired.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/core/Settings.h"
#include "platform/ClientRegistry.h"
#include "scene/GameScene.h"

namespace {

using namespace Lexigrove;

TEST(MissingManagerTest, ASceneWithoutAManagerDoesNotStartAndNamesIt) {
  for (const char* missing : {Names::kAdsManager, Names::kNotices, Names::kWebViewManager}) {
    Engine::Context context;
    Platform::Clients clients;
    Utils::SettingsInUse settings;
    Engine::LogCapture log;
    Engine::Scene scene;
    SceneContent::BuildGameScene(scene);
    // Under another name the root cannot find it.
    scene.Find(missing)->name = std::string(missing) + "Elsewhere";
    scene.RunPendingAwakes();
    scene.UpdateBehaviours();

    MainManager* main = scene.FindComponent<MainManager>();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->isStarted()) << missing;
    EXPECT_TRUE(Engine::Application::hasFailed()) << missing;
    const std::string expected =
        std::string("MainManager: no \"") + missing + "\" in the scene; the game cannot start.";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, expected)) << missing;
    EXPECT_EQ(Engine::Application::failureReason(), expected);
  }
}

TEST(MissingManagerTest, AGameThatCannotStartKeepsRunningItsFrames) {
  for (const char* missing : {Names::kDataManager, Names::kGameScreenManager, Names::kStatsManager,
                              Names::kAccessManager, Names::kNotices}) {
    Engine::Context context;
    Platform::Clients clients;
    Utils::SettingsInUse settings;
    Engine::LogCapture log;
    Engine::Scene scene;
    SceneContent::BuildGameScene(scene);
    scene.Find(missing)->name = std::string(missing) + "Elsewhere";
    Engine::FrameLoop loop(scene, nullptr);
    // Taps and keys reach whatever is on screen while the frames run.
    for (int frame = 0; frame < 240; ++frame) {
      if (frame % 40 == 10) Engine::Input::PointerDown({270.0f, 480.0f});
      if (frame % 40 == 12) Engine::Input::PointerUp({270.0f, 480.0f});
      if (frame % 40 == 20) Engine::Input::KeyDown({Engine::Key::TAB});
      loop.Step(1.0f / 60.0f);
    }
    MainManager* main = scene.FindComponent<MainManager>();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->isStarted()) << missing;
    EXPECT_EQ(main->MissingManager(), missing) << missing;
  }
}

}  // namespace
