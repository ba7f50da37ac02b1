#pragma once
// Playing by keyboard, through the engine's input layer. On the board the
// arrow keys move a focus cell (from the top-left letter, wrapping nowhere),
// Enter or Space taps the focused letter (a first tap marks a start, a second
// selects the run, as taps on the letters do), Backspace clears the mark, H
// asks for a hint and R spins, as their buttons do. Tab and Shift+Tab move a
// focus ring through the buttons on show, in reading order; Enter (or Space)
// presses the focused one. A button is on show when a tap at its centre would
// reach it, so while a dialog or the side menu covers the screen only its own
// buttons take the ring, and the board takes no keys. Escape stays the back
// key. Sits on "AccessManager".
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "game/core/Managers.h"

namespace Lexigrove::Access {

class KeyboardPlay : public Engine::Behaviour {
 public:
  // One control that the focus ring can reach: a canvas button, or one of
  // the play screen's buttons below the board (a touch area in the world).
  struct Target {
    std::string label;  // what the control says or does ("Spin", "Settings")
    Engine::Rect rect;  // on screen, pixels, origin bottom-left
    Engine::Button* button = nullptr;
    std::string worldButton;  // the touch area's object name, for the play screen's buttons
  };

  // Reads this frame's keys and acts on them; keeps the looks in place.
  void Update() override;

  // Once, last at start-up: finds the focus ring ("FocusRing", scene
  // content) and the board's focus cell ("FocusCell" below the grid).
  void Init(MainManager* mainManager);

  // Told of each change of focus (the focus cell with its letter, or a
  // button's label), for whoever announces them.
  std::function<void(int col, int row, const std::string& letter)> onFocusCell;
  std::function<void(const std::string& label)> onFocusButton;

  // Readable state.
  int focusCol() const { return focusCol_; }
  int focusRow() const { return focusRow_; }
  bool isFocusCellShown() const { return isFocusCellShown_; }
  // The label of the control in the ring, or empty when the ring is off.
  const std::string& focusedLabel() const { return focused_.label; }
  // The controls on show now, in reading order.
  std::vector<Target> CollectTargets() const;

 private:
  void OnKey(const Engine::KeyPress& press);
  bool CheckIfBoardTakesKeys() const;
  void MoveFocusCell(int dc, int dr);
  void MoveRing(int step);
  void PressFocused();
  void PlaceLooks();
  void AnnounceFocusCell();

  MainManager* mainManager_ = nullptr;
  Engine::GameObject* ring_ = nullptr;
  Engine::GameObject* focusCell_ = nullptr;
  int focusCol_ = 0;
  int focusRow_ = 0;
  bool isFocusCellShown_ = false;
  // The board the focus cell belongs to (its top-left letter): a new puzzle
  // starts the focus on its top-left letter again.
  const void* focusBoard_ = nullptr;
  Target focused_;
  bool isRingOn_ = false;
};

}  // namespace Lexigrove::Access
