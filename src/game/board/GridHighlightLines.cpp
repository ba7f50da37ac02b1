/*
 * Keeps the hint lines in a list and hands each new one the next draw order. Init must come first,
 * since the width is worked out from the grid; Show then starts a puzzle, AddLine fills the list,
 * and Clear destroys the objects behind it.
 */
#include "game/board/GridHighlightLines.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/board/GridManager.h"
#include "game/board/HighlightLine.h"
#include "game/core/Constants.h"

namespace Lexigrove::GameScreen {

void GridHighlightLines::Update() {
  if (gridManager_ && gridManager_->isSpinning()) UpdateLineWidthForAllLines();
}

void GridHighlightLines::Init(GridManager* gridManager) {
  gridManager_ = gridManager;
}

void GridHighlightLines::Show() {
  // Forgets the lines without destroying their objects; Clear does that, so it has to run first
  // while any remain.
  highlightLineList_.clear();
  currentSortOrderIndex_ = 0;
  lineWidth_ = ComputeLineWidth();
}

void GridHighlightLines::Clear() {
  Engine::Scene& scene = gameObject()->scene();
  for (HighlightLine* line : highlightLineList_) scene.Destroy(line->gameObject());
  highlightLineList_.clear();
  currentSortOrderIndex_ = 0;
  lineWidth_ = 0.0f;
}

float GridHighlightLines::ComputeLineWidth() const {
  // Like the selection lines: the width is in world units, so the grid's
  // world scale is applied here.
  const float gridWorldScale = gridManager_->transform().lossyScale().x;
  return gridManager_->gridLetterScaleVector().x * Utils::Constants::SELECTION_LINE_BASE_WIDTH *
         gridWorldScale;
}

void GridHighlightLines::UpdateLineWidthForAllLines() {
  // Stored before the loop, because UpdateLineWidth is passed no value.
  lineWidth_ = ComputeLineWidth();
  for (HighlightLine* line : highlightLineList_) line->UpdateLineWidth();
}

void GridHighlightLines::AddLine(Engine::Vec3 startPos, Engine::Vec3 endPos) {
  Engine::GameObject& object = gameObject()->scene().Instantiate(highlightLineTemplate, gameObject());
  HighlightLine* line = object.GetComponent<HighlightLine>();
  if (!line) {
    Engine::Log::Error("GridHighlightLines: the hint line template carries no HighlightLine.");
    // The instance is already in the scene, so it is removed again; the list and the draw order
    // stay as they were.
    gameObject()->scene().Destroy(&object);
    return;
  }
  line->Init(this, startPos, endPos, currentSortOrderIndex_);
  highlightLineList_.push_back(line);
  ++currentSortOrderIndex_;
}

void GridHighlightLines::FlipLines() {
  for (HighlightLine* line : highlightLineList_) line->Flip();
}

}  // namespace Lexigrove::GameScreen
