#pragma once
// One hint line: a thick two-point line drawing over a hinted word, drawn in
// its object's local frame (the letters container's frame). Its colour is
// the template's. Created from the hint line template by GridHighlightLines.
#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Rendering.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class HighlightLine : public Engine::Behaviour {
 public:
  // Finds the line drawing among the children.
  void Awake() override;

  // Takes the set and its grid, the grid's area size, the set's width, the
  // two points and the draw order.
  void Init(GridHighlightLines* highlightLines, Engine::Vec3 startPos, Engine::Vec3 endPos,
            int sortOrderIndex);
  // Both widths = the set's line width.
  void UpdateLineWidth();
  // Turns both points by 180 degrees about the centre of the letter area.
  void Flip();

  GridHighlightLines* highlightLines() const { return highlightLines_; }
  GridManager* gridManager() const { return gridManager_; }
  float gridLettersAreaWidth() const { return gridLettersAreaWidth_; }
  float gridLettersAreaHeight() const { return gridLettersAreaHeight_; }
  Engine::LineRenderer* line() const { return line_; }

 private:
  GridHighlightLines* highlightLines_ = nullptr;
  GridManager* gridManager_ = nullptr;
  float gridLettersAreaWidth_ = 0.0f;
  float gridLettersAreaHeight_ = 0.0f;
  Engine::LineRenderer* line_ = nullptr;
};

}  // namespace Lexigrove::GameScreen
