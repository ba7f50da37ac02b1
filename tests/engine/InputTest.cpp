// Touch phases from scripted pointer events.
#include <gtest/gtest.h>

#include "engine/Input.h"

using namespace Engine;

// Each row applies one event, starts one frame and then reads the touch. The last Move repeats
// {30, 15}, so a move that leaves the position unchanged must read Stationary, not Moved. Ended
// and Canceled each hold for one frame with the touch still counted, and only the next frame
// counts zero.
TEST(TouchPhases, ScriptedDragGoesThroughEveryPhase) {
  Input::Reset();
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  struct Step {
    enum { Down, Move, Up, Cancel, None } event;
    Vec2 at;
    int count;
    TouchPhase phase;
  };
  const Step steps[] = {
      {Step::Down, {10, 10}, 1, TouchPhase::Began}, {Step::None, {}, 1, TouchPhase::Stationary},
      {Step::Move, {30, 15}, 1, TouchPhase::Moved}, {Step::Move, {30, 15}, 1, TouchPhase::Stationary},
      {Step::Up, {31, 16}, 1, TouchPhase::Ended},   {Step::None, {}, 0, TouchPhase::Ended},
      {Step::Down, {5, 5}, 1, TouchPhase::Began},   {Step::Cancel, {}, 1, TouchPhase::Canceled},
      {Step::None, {}, 0, TouchPhase::Canceled},
  };
  int frame = 0;
  for (const Step& s : steps) {
    switch (s.event) {
      case Step::Down:
        Input::PointerDown(s.at);
        break;
      case Step::Move:
        Input::PointerMove(s.at);
        break;
      case Step::Up:
        Input::PointerUp(s.at);
        break;
      case Step::Cancel:
        Input::PointerCancel();
        break;
      case Step::None:
        break;
    }
    // The event comes before the frame starts, because a frame reports what was queued ahead of
    // it.
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), s.count) << "frame " << frame;
    // With no touch counted there is nothing to read, so the phase in the rows with count 0 is
    // never compared.
    if (s.count) {
      EXPECT_EQ(Input::GetTouch().phase, s.phase) << "frame " << frame;
    }
    ++frame;
  }
}

// Down, move and up all arrive before the first frame, yet the phases are spread over frames:
// Began keeps the press position (100, 200), and Ended follows at (120, 200). The move gets no
// frame of its own.
TEST(TouchPhases, TapWithinOneFrameStillBeginsThenEnds) {
  Input::Reset();
  Input::PointerDown({100, 200});
  Input::PointerMove({120, 200});
  Input::PointerUp({120, 200});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch().position, Vec2(100, 200));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch().position, Vec2(120, 200));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(BackKey, CountsForExactlyOneFrame) {
  Input::Reset();
  Input::BackKey();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetBackKeyDown());
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetBackKeyDown());
}
