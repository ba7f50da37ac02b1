#pragma once

namespace Lexigrove::GameScreen {

// One candidate start cell of a word during grid generation.
class GridWordStartCoordinate {
 public:
  GridWordStartCoordinate(int col, int row) : col_(col), row_(row) {}
  int col() const { return col_; }
  int row() const { return row_; }

 private:
  int col_;
  int row_;
};

}  // namespace Lexigrove::GameScreen
