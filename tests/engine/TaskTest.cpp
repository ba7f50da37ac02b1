// Step-wise tasks: waits in game time and real time, conditions, nesting and
// stopping by deactivation.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace Engine;

namespace {
struct Host : Behaviour {};

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
  // One frame: time moves, then tasks resume, as in the frame loop.
  void Frame(float seconds) {
    Time::Advance(seconds);
    scene.UpdateBehaviours();
    scene.UpdateTasks();
  }
  // Declared first because the two references below are initialised from it, and members are built
  // in order of declaration.
  Scene scene;
  GameObject& object = scene.CreateObject("Host");
  Host& host = object.AddComponent<Host>();
};

// The coroutine copies seconds and realtime but keeps log by reference, so the caller's vector has
// to stay alive while the task can still resume.
Task WaitThenMark(float seconds, bool realtime, std::vector<std::string>& log) {
  log.push_back("start");
  if (realtime)
    co_await WaitForSecondsRealtime(seconds);
  else
    co_await WaitForSeconds(seconds);
  log.push_back("done");
}
}  // namespace

TEST_F(TaskTest, RunsToFirstWaitAtOnceAndResumesWhenGameTimeHasPassed) {
  std::vector<std::string> log;
  host.StartTask(WaitThenMark(0.7f, false, log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  for (int i = 0; i < 41; ++i) Frame(1.0f / 60);  // 0.683 s
  EXPECT_EQ(log.size(), 1u);
  Frame(1.0f / 60);  // 0.7 s
  // Forty-two float steps of 1/60 may add up to slightly less than 0.7, so one more frame passes
  // before the check.
  Frame(1.0f / 60);
  EXPECT_EQ(log.back(), "done");
  EXPECT_EQ(host.runningTaskCount(), 0u);
}

TEST_F(TaskTest, GameTimeWaitFollowsScaleButRealTimeWaitDoesNot) {
  std::vector<std::string> game, real;
  host.StartTask(WaitThenMark(1.0f, false, game));
  host.StartTask(WaitThenMark(1.0f, true, real));
  Time::SetTimeScale(0.0f);  // game time stands still
  // 1.5 s of real time and none of game time, so just the real-time wait can end here.
  for (int i = 0; i < 90; ++i) Frame(1.0f / 60);
  EXPECT_EQ(game.size(), 1u);
  EXPECT_EQ(real.back(), "done");
  Time::SetTimeScale(1.0f);
  for (int i = 0; i < 61; ++i) Frame(1.0f / 60);
  EXPECT_EQ(game.back(), "done");
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrameAndNestedTasksFinishFirst) {
  bool ready = false;
  std::vector<std::string> log;
  // Both lambdas stay in named variables: a coroutine lambda reaches its captures through the
  // closure object, which must still exist when the task resumes.
  auto inner = [&]() -> Task {
    log.push_back("inner");
    co_await NextFrame();
    log.push_back("inner done");
  };
  auto outer = [&]() -> Task {
    co_await WaitUntil([&] { return ready; });
    co_await inner();
    log.push_back("outer done");
  };
  host.StartTask(outer());
  Frame(0.1f);
  EXPECT_TRUE(log.empty());
  ready = true;
  // The condition holds now, so within this one frame outer goes on into inner, which runs up to
  // its own wait.
  Frame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  Frame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(TaskTest, DeactivatingOrDestroyingTheObjectStopsItsTasks) {
  std::vector<std::string> log;
  host.StartTask(WaitThenMark(0.1f, false, log));
  object.SetActive(false);
  // Reactivating does not bring the stopped task back: the 2 s of frames below far exceed its 0.1
  // s wait.
  object.SetActive(true);
  for (int i = 0; i < 20; ++i) Frame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "a deactivated object's task never resumes";

  GameObject& other = scene.CreateObject("Other");
  Host& second = other.AddComponent<Host>();
  second.StartTask(WaitThenMark(0.1f, false, log));
  scene.Destroy(&other);
  scene.FlushDestroyed();
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TaskTest, ATaskCanStopItselfAndStartAnother) {
  std::vector<std::string> log;
  // Captured by reference and filled in after StartTask returns; the task waits a frame before
  // reading it, so the handle is set by then.
  TaskHandle self;
  auto task = [&]() -> Task {
    co_await NextFrame();
    host.StartTask(WaitThenMark(0, false, log));
    host.StopTask(self);
    co_await NextFrame();
    log.push_back("never");
  };
  self = host.StartTask(task());
  Frame(0.1f);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "done"}));
}
