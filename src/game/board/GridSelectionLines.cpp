/*
 * Keeps one current line for the drag and a list of lines for found words. A press creates the
 * current line from the template or reuses the one an unsuccessful drag left; a correct selection
 * moves it to the list, so the next press creates another. Init and Show have to come before the
 * first press, as they set the colours and the width a new line takes. Show only forgets its
 * pointers while Clear destroys the objects, so Clear belongs before a repeated Show.
 */
#include "game/board/GridSelectionLines.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/board/GridManager.h"
#include "game/board/SelectionLine.h"
#include "game/core/Constants.h"
#include "game/core/Helper.h"

namespace Lexigrove::GameScreen {

void GridSelectionLines::Update() {
  if (gridManager_ && gridManager_->isSpinning()) UpdateLineWidthForAllLines();
}

void GridSelectionLines::Init(GridManager* gridManager) {
  gridManager_ = gridManager;
  SetHighContrast(false);
}

// Both cycles hold five colours, so the current index stays valid after a switch. Lines already
// created keep the colour copied into them.
void GridSelectionLines::SetHighContrast(bool isHighContrast) {
  lineColorList_.clear();
  for (const char* colorString : isHighContrast ? HIGH_CONTRAST_LINE_COLOR_STRINGS : LINE_COLOR_STRINGS)
    lineColorList_.push_back(Utils::Helper::StringToColor(colorString));
}

void GridSelectionLines::Show() {
  selectionLine_ = nullptr;
  currentLineColorIndex_ = 0;
  currentLineSortOrderIndex_ = 0;
  selectionLineList_.clear();
  lineWidth_ = ComputeLineWidth();
}

void GridSelectionLines::Clear() {
  Engine::Scene& scene = gameObject()->scene();
  for (SelectionLine* line : selectionLineList_) scene.Destroy(line->gameObject());
  selectionLineList_.clear();
  if (selectionLine_) scene.Destroy(selectionLine_->gameObject());
  selectionLine_ = nullptr;
  currentLineColorIndex_ = 0;
  currentLineSortOrderIndex_ = 0;
  lineWidth_ = 0.0f;
}

float GridSelectionLines::ComputeLineWidth() const {
  // A line's width is in world units and does not follow the scales above it,
  // so the grid's world scale is applied here.
  const float gridWorldScale = gridManager_->transform().lossyScale().x;
  // A letter scale of 0.5 under a world scale of 2 gives exactly the base width.
  return gridManager_->gridLetterScaleVector().x * Utils::Constants::SELECTION_LINE_BASE_WIDTH *
         gridWorldScale;
}

void GridSelectionLines::UpdateLineWidthForAllLines() {
  lineWidth_ = ComputeLineWidth();
  for (SelectionLine* line : selectionLineList_) line->UpdateLineWidth();
}

void GridSelectionLines::OnPointerDown(Engine::Vec3 position) {
  if (!selectionLine_) {
    if (lineColorList_.empty()) {
      Engine::Log::Error("GridSelectionLines: OnPointerDown before Init.");
      return;
    }
    Engine::GameObject& object = gameObject()->scene().Instantiate(selectionLineTemplate, gameObject());
    selectionLine_ = object.GetComponent<SelectionLine>();
    if (!selectionLine_) {
      Engine::Log::Error("GridSelectionLines: the line template carries no SelectionLine.");
      gameObject()->scene().Destroy(&object);
      return;
    }
    selectionLine_->Init(this, lineColorList_[static_cast<std::size_t>(currentLineColorIndex_)],
                         currentLineSortOrderIndex_);
  } else {
    // A wrong-drag tween left running would hide this line in the middle of the new drag.
    selectionLine_->StopWrong();
  }
  selectionLine_->UpdateLine(position, position);
  if (!selectionLine_->gameObject()->activeSelf()) selectionLine_->gameObject()->SetActive(true);
}

void GridSelectionLines::OnPointerUpdate(Engine::Vec3 startPos, Engine::Vec3 endPos) {
  if (selectionLine_) selectionLine_->UpdateLine(startPos, endPos);
}

void GridSelectionLines::OnPointerUp() {
  // OnCorrectSelection has to run before this: it lets go of the current line, so the kept one is
  // not hidden here.
  if (selectionLine_ && !selectionLine_->isPlayingWrong()) selectionLine_->gameObject()->SetActive(false);
}

void GridSelectionLines::OnWrongSelection() {
  if (selectionLine_)
    selectionLine_->PlayWrong(Utils::Helper::StringToColor(WRONG_LINE_COLOR_STRING), kWrongLineSeconds);
}

void GridSelectionLines::OnCorrectSelection() {
  if (!selectionLine_) return;
  selectionLineList_.push_back(selectionLine_);
  selectionLine_ = nullptr;
  // Index 4 wraps to 0. The size is not zero here, since a current line exists only after
  // OnPointerDown found colours.
  currentLineColorIndex_ = (currentLineColorIndex_ + 1) % static_cast<int>(lineColorList_.size());
  ++currentLineSortOrderIndex_;
}

void GridSelectionLines::FlipLines() {
  for (SelectionLine* line : selectionLineList_) line->Flip();
}

}  // namespace Lexigrove::GameScreen
