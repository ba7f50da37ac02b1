/*
 * Turns raw pointer and key events into one stable picture per frame. The event functions only
 * queue; BeginFrame then drains pointer events up to the first one that sets a phase and leaves
 * the rest for later frames, so a quick tap still shows its Began and its Ended. The getters read
 * the result, which holds until the next BeginFrame. All state belongs to the current Context.
 */
#include "engine/Input.h"

#include <vector>

#include "engine/Context.h"

namespace Engine {
namespace {
using EventKind = InputState::EventKind;
using Event = InputState::Event;
InputState& S() {
  return Context::Current().input;
}
}  // namespace

int Input::touchCount() {
  return S().hasTouch ? 1 : 0;
}
// The index is ignored, as one touch is tracked. Check touchCount first: after a touch ends, its
// last values remain here.
Touch Input::GetTouch(int) {
  return S().touch;
}
bool Input::GetBackKeyDown() {
  return S().backThisFrame;
}

void Input::PointerDown(Vec2 position) {
  S().queue.push_back({EventKind::Down, position});
}
void Input::PointerMove(Vec2 position) {
  S().queue.push_back({EventKind::Move, position});
}
void Input::PointerUp(Vec2 position) {
  S().queue.push_back({EventKind::Up, position});
}
void Input::PointerCancel() {
  S().queue.push_back({EventKind::Cancel, {}});
}
void Input::BackKey() {
  S().backQueued = true;
}

void Input::KeyDown(KeyPress press) {
  S().keysQueued.push_back(press);
}
const std::vector<KeyPress>& Input::GetKeysDown() {
  return S().keysThisFrame;
}

void Input::BeginFrame() {
  InputState& s = S();
  s.backThisFrame = s.backQueued;
  s.backQueued = false;
  // Swapped, so that neither list allocates again once grown.
  s.keysThisFrame.swap(s.keysQueued);
  s.keysQueued.clear();

  // An Ended or Canceled touch was visible for one frame and is dropped now, before new events, so
  // a queued press can begin in this same frame.
  const bool wasEnding =
      s.hasTouch && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled);
  if (wasEnding) s.hasTouch = false;
  const Vec2 previous = s.touch.position;

  bool phaseSet = false;
  // Down at x 10, Move to 15 and Up at 20, all queued together, give Began at 10 with delta 0,
  // then Ended at 20 with delta 10. Moves do not end the loop, so a run of them collapses into the
  // last position.
  while (!s.queue.empty() && !phaseSet) {
    const Event e = s.queue.front();
    s.queue.pop_front();
    switch (e.kind) {
      case EventKind::Down:
        if (s.down) break;  // a second press without release: ignore
        s.down = true;
        s.hasTouch = true;
        s.touch.fingerId = 0;
        s.touch.position = e.position;
        s.touch.deltaPosition = {0, 0};
        s.touch.phase = TouchPhase::Began;
        s.lastFramePosition = e.position;
        phaseSet = true;
        break;
      case EventKind::Move:
        if (s.down) s.touch.position = e.position;
        break;
      case EventKind::Up:
        // A release or cancel without a press is dropped, and so is a move; the loop then goes on
        // to the next event.
        if (!s.down) break;
        s.down = false;
        s.touch.position = e.position;
        s.touch.phase = TouchPhase::Ended;
        phaseSet = true;
        break;
      case EventKind::Cancel:
        if (!s.down) break;
        s.down = false;
        s.touch.phase = TouchPhase::Canceled;
        phaseSet = true;
        break;
    }
  }
  // No press, release or cancel this frame: a held finger is Moved or Stationary depending on
  // where it was at the end of the last frame.
  if (!phaseSet && s.down) {
    s.touch.phase = s.touch.position != s.lastFramePosition ? TouchPhase::Moved : TouchPhase::Stationary;
  }
  // Began keeps its zero delta; otherwise the jump from the previous touch's position would show
  // up as movement.
  if (s.hasTouch && s.touch.phase != TouchPhase::Began) s.touch.deltaPosition = s.touch.position - previous;
  s.lastFramePosition = s.touch.position;
}

void Input::Reset() {
  S() = InputState{};
}

}  // namespace Engine
