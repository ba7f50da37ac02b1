#pragma once
// The set of hint lines of the grid: one line drawn over each word that a
// hint marked, in the template's own colour, each later line drawn over the
// earlier ones. A child object of the grid at the letters container's local
// position, so its lines share the container's frame.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class GridHighlightLines : public Engine::Behaviour {
 public:
  // The hint line template (set in the scene): an object carrying
  // HighlightLine with a line drawing among its children.
  Engine::Prefab highlightLineTemplate;

  // While the grid spins, line widths follow its scale.
  void Update() override;

  // Once: stores the grid.
  void Init(GridManager* gridManager);
  // Per puzzle, once the letter scale is known: no lines, the first draw
  // order, and the line width for this grid.
  void Show();
  // Destroys every hint line and resets the draw order and the width.
  void Clear();
  // Recomputes the width and applies it to every hint line.
  void UpdateLineWidthForAllLines();
  // A new hint line between two points of the letters container's frame.
  void AddLine(Engine::Vec3 startPos, Engine::Vec3 endPos);
  // Turns every hint line by 180 degrees about the letter area's centre.
  void FlipLines();

  GridManager* gridManager() const { return gridManager_; }
  const std::vector<HighlightLine*>& highlightLineList() const { return highlightLineList_; }
  int currentSortOrderIndex() const { return currentSortOrderIndex_; }
  // Width of every hint line in world units.
  float lineWidth() const { return lineWidth_; }

 private:
  float ComputeLineWidth() const;

  GridManager* gridManager_ = nullptr;
  std::vector<HighlightLine*> highlightLineList_;
  int currentSortOrderIndex_ = 0;
  float lineWidth_ = 0.0f;
};

}  // namespace Lexigrove::GameScreen
