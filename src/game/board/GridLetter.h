#pragma once
// One letter of the grid: its cell, its one-character string and the text
// label that shows it. Created from the grid's letter template by
// GridManager::Show and destroyed by its Clear.
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Rendering.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class GridLetter : public Engine::Behaviour {
 public:
  // Finds the text label among the children.
  void Awake() override;
  // Keeps the letter upright while the grid spins.
  void Update() override;

  // Stores the cell and letter, shows the letter and moves to its cell.
  void Init(GridManager* gridManager, int col, int row, std::string_view letter);
  // Stores a new cell and moves there (the spin reorders letters this way).
  void UpdateColRowPos(int col, int row);
  // The hint's look: the label turns opaque white.
  void Highlight();
  // Sets the world rotation to none.
  void ResetRotation();

  int GetRow() const { return row_; }
  int GetCol() const { return col_; }
  const std::string& GetLetter() const { return letter_; }
  // The local position in the letters container.
  Engine::Vec3 GetPos() const;

  GridManager* gridManager() const { return gridManager_; }
  Engine::TextMesh* textLabel() const { return textLabel_; }

 private:
  // The centre of the cell in the container, from the grid's current sizes.
  Engine::Vec2 CalculatePos(int col, int row) const;

  GridManager* gridManager_ = nullptr;
  Engine::TextMesh* textLabel_ = nullptr;
  int col_ = 0;
  int row_ = 0;
  std::string letter_;
};

}  // namespace Lexigrove::GameScreen
