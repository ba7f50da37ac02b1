#pragma once
// First-touch input with phases; the mouse acts as a finger. The backend (or a
// test) feeds raw pointer events; each frame BeginFrame turns them into the
// touch of that frame. A press and release within one frame give a Began
// frame followed by an Ended frame.

#include <vector>

#include "engine/Geometry.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};       // screen pixels, origin bottom-left, y up
  Vec2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Keys other than the back key, for playing without a touch screen. Letters
// come as LETTER with the capital in KeyPress::letter.
enum class Key { UP, DOWN, LEFT, RIGHT, ENTER, SPACE, BACKSPACE, TAB, LETTER };

struct KeyPress {
  Key key = Key::ENTER;
  char letter = 0;     // 'A' ... 'Z' for LETTER, else 0
  bool shift = false;  // a Shift key was held
};

class Input {
 public:
  // 1 while a touch exists in this frame (including its Ended frame), else 0.
  static int touchCount();
  static Touch GetTouch(int index = 0);
  // The back key (Escape) went down in this frame.
  static bool GetBackKeyDown();

  // Raw events from the backend or a test, in screen pixels (origin bottom-left).
  static void PointerDown(Vec2 position);
  static void PointerMove(Vec2 position);
  static void PointerUp(Vec2 position);
  static void PointerCancel();
  static void BackKey();
  // A key went down (the backend or a test); key repeats count as presses.
  static void KeyDown(KeyPress press);
  // The keys that went down before this frame, in the order pressed.
  static const std::vector<KeyPress>& GetKeysDown();

  // Called once per frame by the loop, before anything reads input.
  static void BeginFrame();
  static void Reset();
};

}  // namespace Engine
