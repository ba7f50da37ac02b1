/*
 * Places one letter of the grid and resets its rotation while the grid spins. Awake finds the
 * label that Init fills; UpdateColRowPos can later move the letter without touching its text.
 */
#include "game/board/GridLetter.h"

#include "engine/GameObject.h"
#include "game/board/GridManager.h"

namespace Lexigrove::GameScreen {

void GridLetter::Awake() {
  textLabel_ = gameObject()->GetComponentInChildren<Engine::TextMesh>(true);
}

void GridLetter::Update() {
  if (gridManager_ && gridManager_->isSpinning()) ResetRotation();
}

void GridLetter::Init(GridManager* gridManager, int col, int row, std::string_view letter) {
  // Has to be set before UpdateColRowPos, which reads the cell size through it.
  gridManager_ = gridManager;
  letter_ = letter;
  if (textLabel_) textLabel_->text = letter;
  UpdateColRowPos(col, row);
}

void GridLetter::UpdateColRowPos(int col, int row) {
  col_ = col;
  row_ = row;
  const Engine::Vec2 pos = CalculatePos(col, row);
  transform().localPosition = {pos.x, pos.y, 0.0f};
}

void GridLetter::Highlight() {
  if (textLabel_) textLabel_->color = Engine::Color::White();
}

void GridLetter::ResetRotation() {
  transform().SetRotation(0.0f);
}

Engine::Vec3 GridLetter::GetPos() const {
  return transform().localPosition;
}

Engine::Vec2 GridLetter::CalculatePos(int col, int row) const {
  const float cell = gridManager_->cellWH();
  const float half = gridManager_->halfCellWH();
  // The cell's centre, with y falling as rows go down: for cell 10 and half 5, column 2 of row 1
  // gives (25, -15).
  return {half + cell * static_cast<float>(col), -half - cell * static_cast<float>(row)};
}

}  // namespace Lexigrove::GameScreen
