/*
 * Draws one hint line between two points at the width its owning set reports, with Awake finding
 * the renderer that Init then fills in.
 */
#include "game/board/HighlightLine.h"

#include "engine/GameObject.h"
#include "game/board/GridHighlightLines.h"
#include "game/board/GridManager.h"

namespace Lexigrove::GameScreen {

void HighlightLine::Awake() {
  line_ = gameObject()->GetComponentInChildren<Engine::LineRenderer>(true);
}

void HighlightLine::Init(GridHighlightLines* highlightLines, Engine::Vec3 startPos, Engine::Vec3 endPos,
                         int sortOrderIndex) {
  highlightLines_ = highlightLines;
  gridManager_ = highlightLines->gridManager();
  gridLettersAreaWidth_ = gridManager_->gridLettersAreaWidth();
  gridLettersAreaHeight_ = gridManager_->gridLettersAreaHeight();
  if (!line_) return;
  UpdateLineWidth();
  line_->SetPosition(0, startPos);
  line_->SetPosition(1, endPos);
  line_->sortingOrder = sortOrderIndex;
}

void HighlightLine::UpdateLineWidth() {
  if (!line_ || !highlightLines_) return;
  line_->startWidth = highlightLines_->lineWidth();
  line_->endWidth = highlightLines_->lineWidth();
}

void HighlightLine::Flip() {
  if (!line_) return;
  for (int index : {0, 1}) {
    const Engine::Vec3 p = line_->GetPosition(index);
    // In an area 10 wide and 8 high, (2, -1) goes to (8, -7). The height is negated because y runs
    // from 0 down to -height; a second flip restores the point.
    line_->SetPosition(index, {gridLettersAreaWidth_ - p.x, -gridLettersAreaHeight_ - p.y, p.z});
  }
}

}  // namespace Lexigrove::GameScreen
