#include "engine/Input.h"

#include <vector>

namespace Engine {
namespace {
enum class EventKind { Down, Move, Up, Cancel };
struct Event {
  EventKind kind;
  Vec2 position;
};
// Events in arrival order; a vector read from the front and emptied once
// read, so that feeding events allocates nothing once it has grown.
struct EventQueue {
  std::vector<Event> events;
  std::size_t head = 0;
  bool empty() const { return head == events.size(); }
  const Event& front() const { return events[head]; }
  void push_back(const Event& e) { events.push_back(e); }
  void pop_front() {
    if (++head == events.size()) clear();
  }
  void clear() {
    events.clear();
    head = 0;
  }
};
struct InputState {
  EventQueue queue;
  bool down = false;      // a finger is on the screen
  bool hasTouch = false;  // a touch exists this frame
  Touch touch;
  Vec2 lastFramePosition{0, 0};
  bool backQueued = false;
  bool backThisFrame = false;
  std::vector<KeyPress> keysQueued;
  std::vector<KeyPress> keysThisFrame;
};
InputState& S() {
  static InputState state;
  return state;
}
}  // namespace

int Input::touchCount() {
  return S().hasTouch ? 1 : 0;
}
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

  const bool wasEnding =
      s.hasTouch && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled);
  if (wasEnding) s.hasTouch = false;
  const Vec2 previous = s.touch.position;

  bool phaseSet = false;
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
  if (!phaseSet && s.down) {
    s.touch.phase = s.touch.position != s.lastFramePosition ? TouchPhase::Moved : TouchPhase::Stationary;
  }
  if (s.hasTouch && s.touch.phase != TouchPhase::Began) s.touch.deltaPosition = s.touch.position - previous;
  s.lastFramePosition = s.touch.position;
}

void Input::Reset() {
  S() = InputState{};
}

}  // namespace Engine
