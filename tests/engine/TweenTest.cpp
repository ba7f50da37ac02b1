// Tweens: eases, delays, loops, sequences crossed by long frames, the two
// endings (stop and complete), callbacks that stop tweens, and targets that
// are destroyed while they are animated.
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UI.h"

using namespace Engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void TearDown() override { Tweens::StopAll(); }
  static void Frame(float seconds) { Tweens::Update(seconds, seconds); }
  float X() const { return object.transform.localPosition.x; }
  // A linear move of the object's x to the value.
  Tween MoveX(float x, float duration) {
    return Tweens::LocalMove(object, {x, 0, 0}, duration).SetEase(Ease::Linear);
  }

  Scene scene;
  GameObject& object = scene.CreateObject("Target");
};

struct EaseCase {
  Ease ease;
  float atHalf;
  float atQuarter;
};

TEST(TweenEaseTest, EveryEaseRunsFromZeroToOneThroughItsCurve) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.25f},     {Ease::InQuad, 0.25f, 0.0625f},  {Ease::OutQuad, 0.75f, 0.4375f},
      {Ease::InOutQuad, 0.5f, 0.125f}, {Ease::Default, 0.75f, 0.4375f},  // the default ease is OutQuad
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.5f), c.atHalf);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.25f), c.atQuarter);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 2.0f), 1.0f);
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.75f), 0.875f);
}

TEST_F(TweenTest, DelayPassesBeforeTheMoveAndTheEndIsExact) {
  int completions = 0;
  Tween tween = MoveX(8, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Frame(0.25f);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  Frame(0.5f);  // 0.25 s into the move
  EXPECT_FLOAT_EQ(X(), 2.0f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  Frame(5.0f);
  EXPECT_EQ(X(), 8.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
  MoveX(8, 1.0f).SetDelay(1.0f);
  Frame(0.5f);
  object.transform.localPosition.x = 4;  // moved by someone else while waiting
  Frame(0.5f);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(X(), 6.0f);
}

TEST_F(TweenTest, ALongFrameCrossesSeveralSequenceStepsAndHandsOnTheRest) {
  std::vector<std::string> log;
  Tweens::Sequence()
      .Append(MoveX(10, 1.0f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("first at " + std::to_string(X())); })
      .Append(MoveX(20, 1.0f))
      .Join(Tweens::Rotate(object, 90, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("second"); })
      .OnComplete([&] { log.push_back("complete"); });
  Frame(1.75f);  // the first move, the interval, the callback, then 0.25 s of the second move
  EXPECT_FLOAT_EQ(X(), 12.5f);
  EXPECT_FLOAT_EQ(object.transform.localRotation, 45.0f);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "first at " + std::to_string(10.0f));
  Frame(0.5f);
  EXPECT_FLOAT_EQ(X(), 17.5f);
  EXPECT_FLOAT_EQ(object.transform.localRotation, 90.0f);
  Frame(0.25f);
  EXPECT_EQ(X(), 20.0f);
  EXPECT_EQ(log, (std::vector<std::string>{log[0], "second", "complete"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, OneFrameCrossingTheWholeSequenceRunsEveryCallbackInOrder) {
  std::vector<int> order;
  Tweens::Sequence()
      .AppendCallback([&] { order.push_back(1); })
      .Append(MoveX(3, 0.5f).OnComplete([&] { order.push_back(2); }))
      .InsertCallback(0.25f, [&] { order.push_back(0); })
      .AppendCallback([&] { order.push_back(3); })
      .OnComplete([&] { order.push_back(4); });
  Frame(10.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3, 4}));
  EXPECT_EQ(X(), 3.0f);
}

TEST_F(TweenTest, LoopsRunTheirCountAndCompleteOnce) {
  int completions = 0;
  MoveX(4, 1.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Frame(1.25f);  // the second loop runs backwards
  EXPECT_FLOAT_EQ(X(), 3.0f);
  Frame(1.0f);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_EQ(completions, 0);
  Frame(5.0f);
  EXPECT_EQ(X(), 4.0f);
  EXPECT_EQ(completions, 1);
  Frame(1.0f);
  EXPECT_EQ(completions, 1);

  GameObject& other = scene.CreateObject("Other");
  int restartCompletions = 0;
  Tweens::LocalMove(other, {4, 0, 0}, 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Restart)
      .OnComplete([&] { ++restartCompletions; });
  Frame(1.5f);
  EXPECT_FLOAT_EQ(other.transform.localPosition.x, 2.0f);
  Frame(1.0f);
  EXPECT_EQ(other.transform.localPosition.x, 4.0f);
  EXPECT_EQ(restartCompletions, 1);
}

TEST_F(TweenTest, LoopedSequenceReplaysItsStepsAndCallbacksEachLoop) {
  int calls = 0;
  int completions = 0;
  Tweens::Sequence().Append(MoveX(4, 1.0f)).AppendCallback([&] { ++calls; }).SetLoops(3).OnComplete([&] {
    ++completions;
  });
  Frame(2.5f);  // two loops and half of the third, from the start values again
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(X(), 2.0f);
  Frame(1.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(X(), 4.0f);

  // Yoyo: back to the start; callbacks run on the forward passes only.
  int yoyoCalls = 0;
  Tweens::Sequence().Append(MoveX(8, 1.0f)).AppendCallback([&] { ++yoyoCalls; }).SetLoops(2, LoopType::Yoyo);
  Frame(1.5f);
  EXPECT_FLOAT_EQ(X(), 6.0f);
  Frame(1.0f);
  EXPECT_EQ(X(), 4.0f);
  EXPECT_EQ(yoyoCalls, 1);
}

TEST_F(TweenTest, StopLeavesTheValueAndSkipsTheCallback) {
  int completions = 0;
  Tween tween = MoveX(8, 1.0f).OnComplete([&] { ++completions; });
  Frame(0.5f);
  tween.Stop();
  EXPECT_FALSE(tween.IsActive());
  Frame(1.0f);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  tween.Stop();
  tween.Complete();
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  Tween().Stop();  // an empty handle does nothing
}

TEST_F(TweenTest, CompleteJumpsToTheEndWithOneCallback) {
  int completions = 0;
  Tween tween = MoveX(8, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completions; });
  Frame(0.5f);
  tween.Complete();  // still in its delay
  EXPECT_EQ(X(), 8.0f);
  EXPECT_EQ(completions, 1);
  tween.Complete();
  Frame(1.0f);
  EXPECT_EQ(completions, 1);

  // An endless tween ends with its current loop; a sequence plays its remaining steps.
  int steps = 0;
  Tween endless = Tweens::Scale(object, 2.0f, 1.0f).SetLoops(-1);
  Frame(2.5f);
  Engine::Sequence sequence = Tweens::Sequence()
                                  .Append(MoveX(0, 1.0f))
                                  .AppendCallback([&] { ++steps; })
                                  .Append(MoveX(5, 1.0f))
                                  .OnComplete([&] { ++steps; });
  Frame(0.5f);  // the endless tween sits exactly at the end of its third loop
  endless.Complete();
  sequence.Complete();
  EXPECT_EQ(object.transform.localScale, Vec3(2, 2, 2));
  EXPECT_EQ(X(), 5.0f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksCanStopAndStartTweensSafely) {
  // A sequence stopped by its own callback runs nothing after it, even in one long frame.
  Engine::Sequence sequence;
  bool after = false;
  sequence = Tweens::Sequence()
                 .Append(MoveX(2, 1.0f))
                 .AppendCallback([&] { sequence.Stop(); })
                 .AppendCallback([&] { after = true; })
                 .Append(MoveX(9, 1.0f))
                 .OnComplete([&] { after = true; });
  Frame(5.0f);
  EXPECT_FALSE(after);
  EXPECT_EQ(X(), 2.0f);
  EXPECT_FALSE(sequence.IsActive());

  // A completion callback stops a tween still waiting its turn and starts one
  // that begins on the next update.
  GameObject& other = scene.CreateObject("Other");
  Tween later;
  Tween started;
  MoveX(1, 0.5f).OnComplete([&] {
    later.Stop();
    started = Tweens::LocalMove(other, {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
  });
  later = Tweens::LocalMove(other, {7, 0, 0}, 1.0f);
  Frame(0.5f);
  EXPECT_EQ(other.transform.localPosition, Vec3(0, 0, 0));
  EXPECT_TRUE(started.IsActive());
  Frame(0.5f);
  EXPECT_FLOAT_EQ(other.transform.localPosition.y, 2.0f);

  // Completing a sequence from inside its own callback plays the rest once.
  int completions = 0;
  Engine::Sequence self;
  self = Tweens::Sequence().AppendCallback([&] { self.Complete(); }).Append(MoveX(6, 1.0f)).OnComplete([&] {
    ++completions;
  });
  Frame(0.1f);
  EXPECT_EQ(X(), 6.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  GameObject& doomed = scene.CreateObject("Doomed");
  int completions = 0;
  Tween move = Tweens::LocalMove(doomed, {8, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  // A sequence bound to the object ends with it; one that only animates it goes on.
  int boundCalls = 0;
  Tweens::Sequence().SetTarget(doomed).AppendInterval(1.0f).AppendCallback([&] { ++boundCalls; });
  int freeCalls = 0;
  Tweens::Sequence()
      .Append(Tweens::Scale(doomed, 3.0f, 0.5f))
      .Append(Tweens::Scale(doomed, 0.0f, 0.5f))
      .AppendCallback([&] { ++freeCalls; });
  Frame(0.25f);
  const float reached = doomed.transform.localPosition.x;
  scene.Destroy(&doomed);
  Frame(0.25f);  // marked only: nothing more is written
  EXPECT_EQ(doomed.transform.localPosition.x, reached);
  EXPECT_FALSE(move.IsActive());
  scene.FlushDestroyed();
  Frame(1.0f);
  Frame(1.0f);
  move.Stop();
  move.Complete();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(boundCalls, 0);
  EXPECT_EQ(freeCalls, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StopTweensOfStopsOnlyThatObject) {
  GameObject& other = scene.CreateObject("Other");
  int completions = 0;
  MoveX(8, 1.0f).OnComplete([&] { ++completions; });
  Tweens::Sequence().Append(Tweens::Scale(object, 2.0f, 1.0f)).Append(Tweens::Scale(other, 2.0f, 1.0f));
  Tweens::LocalMove(other, {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Frame(0.5f);
  Tweens::StopTweensOf(object);
  Frame(2.0f);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  EXPECT_LT(object.transform.localScale.x, 2.0f);
  EXPECT_EQ(other.transform.localPosition.x, 8.0f);
  EXPECT_EQ(other.transform.localScale, Vec3(2, 2, 2));  // the rest of the sequence went on
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, FactoriesAnimateTheirPropertiesHalfway) {
  GameObject& ui = scene.CreateObject("Panel");
  auto& rect = ui.AddComponent<RectTransform>();
  auto& image = ui.AddComponent<Image>();
  auto& group = ui.AddComponent<CanvasGroup>();
  GameObject& child = scene.CreateObject("Child", &object);
  object.transform.localPosition = {10, 0, 0};
  object.transform.localRotation = 350;
  image.color = Color::Hex(0xFF0000);
  Color tint = Color::Black();
  Tweens::AnchorPos(rect, {100, -50}, 1.0f).SetEase(Ease::Linear);
  Tweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::Fade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
  Tweens::Rotate(object, 10, 1.0f).SetEase(Ease::Linear);  // numerically, back through 180
  Tweens::Move(child, {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
  Tweens::To(
      object, [&] { return tint; }, [&](Color c) { tint = c; }, Color::White(), 1.0f)
      .SetEase(Ease::InQuad);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 50.0f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -25.0f);
  EXPECT_FLOAT_EQ(image.alpha(), 0.5f);
  EXPECT_FLOAT_EQ(group.alpha, 0.75f);
  EXPECT_FLOAT_EQ(object.transform.localRotation, 180.0f);
  EXPECT_FLOAT_EQ(tint.g, 0.25f);
  Frame(0.5f);
  EXPECT_NEAR(child.transform.position().x, 0.0f, 1e-4f);  // a world position, under a turned parent
  EXPECT_NEAR(child.transform.position().y, 4.0f, 1e-4f);
  EXPECT_EQ(image.color, Color::Hex(0xFF0000, 0.0f));
}

TEST_F(TweenTest, UnscaledTweensRunOnRealTime) {
  GameObject& other = scene.CreateObject("Other");
  MoveX(4, 1.0f);
  Tweens::LocalMove(other, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
  Tweens::Update(0.0f, 0.5f);  // game time paused
  EXPECT_EQ(X(), 0.0f);
  EXPECT_FLOAT_EQ(other.transform.localPosition.x, 2.0f);
}

TEST_F(TweenTest, OnlyAFreshTweenJoinsASequence) {
  LogCapture capture;
  Tween running = MoveX(4, 1.0f);
  Frame(0.25f);
  Engine::Sequence sequence = Tweens::Sequence().Append(running);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "has started"));
  sequence.Append(sequence);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "itself"));
  EXPECT_EQ(sequence.Duration(), 0.0f);
  // A fresh tween belongs to its sequence and follows its delay.
  Tween fresh = MoveX(0, 1.0f);
  running.Stop();
  Tweens::Sequence().SetDelay(1.0f).Append(fresh);
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  Frame(0.5f);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
