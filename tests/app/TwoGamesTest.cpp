// Two games one after the other in one process: whatever the first changed in
// the engine, the platform clients and the settings, the second starts as the
// first did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/core/Constants.h"
#include "game/core/Settings.h"
#include "platform/Alerts.h"
#include "platform/Haptics.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace {

using namespace Lexigrove;

// What a game finds of the process-wide state when it has just started.
struct StartState {
  // Compared exactly, so the clocks must read the very same value in both games and not merely a
  // close one.
  double time, realTime;
  long long frames;
  float timeScale;
  int touches;
  bool back, overUI, paused, failed, quit;
  int suppressedQuits, tweens;
  bool pendingWork;
  Engine::NetworkReachability reachability;
  int screenWidth;
  std::string root, storage, platform;
  std::size_t sounds;
  int hapticTicks;
  bool alertsInstalled;
  std::string hintToken;

  // The defaulted comparison takes in every member, so a field added above is compared without
  // further work, once Look fills it.
  bool operator==(const StartState&) const = default;
};

StartState Look() {
  // The fields start without values, so each one must be set below; one left out would be compared
  // as whatever was in memory.
  StartState s;
  s.time = Engine::Time::time();
  s.realTime = Engine::Time::realtimeSinceStartup();
  s.frames = Engine::Time::frameCount();
  s.timeScale = Engine::Time::timeScale();
  s.touches = Engine::Input::touchCount();
  s.back = Engine::Input::GetBackKeyDown();
  s.overUI = Engine::UIEventSystem::IsPointerOverUI();
  s.paused = Engine::Application::isPaused();
  s.failed = Engine::Application::hasFailed();
  s.quit = Engine::Application::isQuitRequested();
  s.suppressedQuits = Engine::Application::suppressedQuitCount();
  s.tweens = Engine::Tweens::ActiveCount();
  s.pendingWork = Engine::MainThread::hasPending();
  s.reachability = Engine::Device::internetReachability();
  s.screenWidth = Engine::Device::screenWidth();
  s.root = Engine::Resources::Root();
  s.storage = Engine::Application::persistentDataPath();
  s.platform = Engine::Application::platform();
  s.sounds = Engine::Audio::history().size();
  s.hapticTicks = Platform::Haptics::Desktop().selectionRequests();
  s.alertsInstalled = Platform::Alerts::Installed() != nullptr;
  s.hintToken = Utils::Constants::ADJUST_EVENT_HINT_USED;
  return s;
}

App::HostConfig Config(const Testing::TempDir& dir) {
  App::HostConfig config;
  config.mode = App::RunMode::Headless;
  // Both games get the same directory, so the second one starts on the storage the first has used.
  config.dataDir = dir.File("storage");
  config.seed = 7;
  config.quietLog = true;
  config.offline = true;
  return config;
}

TEST(TwoGamesTest, TheSecondGameFindsNothingTheFirstChanged) {
  Testing::TempDir dir;
  StartState first;
  std::vector<int> firstDraws;
  {
    App::GameHost game(Config(dir));
    ASSERT_TRUE(game.ok()) << game.error();
    first = Look();
    // Drawn before a frame runs, so draws made by the game itself cannot shift the sequence.
    for (int i = 0; i < 8; ++i) firstDraws.push_back(Engine::Random::Range(0, 1000));
    game.Frames(30);
    ASSERT_NE(Engine::Camera::main(), nullptr);

    // Everything a game, a player or a test can leave behind.
    Engine::Time::SetTimeScale(0.5f);
    Engine::Input::PointerDown({100, 100});
    Engine::Input::BackKey();
    Engine::Application::SetPaused(true);
    Engine::Application::Fail("the first game failed");
    Engine::Application::SetQuitSuppressed(true);
    Engine::Application::Quit();
    Engine::Application::SetPlatform("Android");
    // With this script left in place each later draw of Range(0, 1000) would be 0 and the second
    // sequence would differ.
    Engine::Random::SetScript([](int min, int) { return min; });
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Engine::Device::SetScreen(100, 200);
    Engine::Resources::SetRoot("/nowhere");
    Engine::AudioSource().PlayOneShot("click");
    Platform::Haptics::Get().SelectionFeedback();
    // Lives only until the end of this block, so a pointer to it must not be installed when the
    // second game starts.
    Platform::FakeAlerts alerts;
    Platform::Alerts::Set(&alerts);
    Utils::Settings changed = Utils::Settings::Current();
    changed.eventTokenHintUsed = "zzzzzz";
    Utils::Settings::SetCurrent(changed);
    game.Frame();
    // Posted after the last frame, so it is still waiting when the first game is destroyed; it
    // reports a failure if it ever runs.
    Engine::MainThread::Post([] { ADD_FAILURE() << "the first game's work ran in the second"; });
  }
  // Built only once the first host is gone, since the engine state they use is shared by the
  // process.
  App::GameHost game(Config(dir));
  ASSERT_TRUE(game.ok()) << game.error();
  const StartState second = Look();
  std::vector<int> secondDraws;
  for (int i = 0; i < 8; ++i) secondDraws.push_back(Engine::Random::Range(0, 1000));
  EXPECT_TRUE(second == first);
  EXPECT_EQ(second.hintToken, first.hintToken);
  EXPECT_EQ(second.storage, first.storage);
  EXPECT_EQ(secondDraws, firstDraws) << "the same seed gives the same draws";
  // Equality alone would hold if both games started with the same wrong value, so these two are
  // checked against fixed ones.
  EXPECT_EQ(second.hapticTicks, 0);
  EXPECT_FALSE(second.failed);
  // Gives a job left over from the first game the frames in which it would run.
  game.Frames(30);
  EXPECT_TRUE(game.running());
}

}  // namespace
