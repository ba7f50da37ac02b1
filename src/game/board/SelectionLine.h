#pragma once
// One selection line: a thick two-point line drawing with a round cap sprite
// at each end, drawn in its object's local frame (the letters container's
// frame). Created from the selection line template by GridSelectionLines.
#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Rendering.h"
#include "engine/Tween.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class SelectionLine : public Engine::Behaviour {
 public:
  // How far a wrong drag's line swings across itself, in the letters
  // container's units at letter scale 1 (a cell there is 1.36 wide).
  static constexpr float kWrongShakeShare = 0.24f;

  // Finds the line drawing among the children and the cap sprites under
  // "CapStart" and "CapEnd".
  void Awake() override;

  // Takes the set and its grid, the colour and the draw order of the line
  // and both caps; the caps are scaled like the letters.
  void Init(GridSelectionLines* selectionLines, Engine::Color color, int sortOrderIndex);
  // Both widths = the set's line width.
  void UpdateLineWidth();
  // Moves the two points, then the caps.
  void UpdateLine(Engine::Vec3 startPos, Engine::Vec3 endPos);
  // Caps on the two points, turned along the line.
  void UpdateCaps(Engine::Vec3 startPos, Engine::Vec3 endPos);
  // Turns both points by 180 degrees about the centre of the letter area.
  void Flip();

  // The look of a wrong drag: the line takes `errorColor`, shakes across
  // itself and thins away over `seconds`, then hides itself with its own
  // colour, width and place back.
  void PlayWrong(Engine::Color errorColor, float seconds);
  // Ends that look at once, colour, width and place restored; the line stays
  // shown or hidden as it is.
  void StopWrong();
  bool isPlayingWrong() const { return wrong_.IsActive(); }

  GridSelectionLines* selectionLines() const { return selectionLines_; }
  GridManager* gridManager() const { return gridManager_; }
  Engine::Vec3 gridLetterScaleVector() const { return gridLetterScaleVector_; }
  float gridLettersAreaWidth() const { return gridLettersAreaWidth_; }
  float gridLettersAreaHeight() const { return gridLettersAreaHeight_; }
  Engine::LineRenderer* line() const { return line_; }
  Engine::SpriteRenderer* capStart() const { return capStart_; }
  Engine::SpriteRenderer* capEnd() const { return capEnd_; }

 private:
  GridSelectionLines* selectionLines_ = nullptr;
  GridManager* gridManager_ = nullptr;
  Engine::Vec3 gridLetterScaleVector_{1, 1, 1};
  float gridLettersAreaWidth_ = 0.0f;
  float gridLettersAreaHeight_ = 0.0f;
  Engine::LineRenderer* line_ = nullptr;
  Engine::SpriteRenderer* capStart_ = nullptr;
  Engine::SpriteRenderer* capEnd_ = nullptr;

  void SetColor(Engine::Color color);
  void ShowWrongAt(float progress);
  void SetThickness(float share);
  Engine::Color color_{};  // the colour given by Init
  Engine::Vec3 restPosition_{0, 0, 0};
  float wrongProgress_ = 0.0f;
  Engine::Tween wrong_;
};

}  // namespace Lexigrove::GameScreen
