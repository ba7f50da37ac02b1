// A scene that lacks one of the game's managers does not start: one error
// names the missing object, and the run is recorded as failed.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Context.h"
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

}  // namespace
