#pragma once
// The set of selection lines of the grid: the line of the drag in progress
// (or of the last unsuccessful drag, hidden and reused at the next press) and
// the lines kept over found words, each found word in the next colour of a
// cycle of five. A child object of the grid at the letters container's local
// position, so its lines share the container's frame.
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class GridSelectionLines : public Engine::Behaviour {
 public:
  // The colour cycle of found-word lines, in order.
  static constexpr std::array<const char*, 5> LINE_COLOR_STRINGS = {"#8ac437", "#ab3af3", "#ffbd07",
                                                                    "#178cc3", "#f04e51"};
  // The high-contrast cycle: light colours that keep the letters over them
  // at 4.5:1 or more, stay apart under the three common colour-vision
  // deficiencies, and keep well away from the wrong drag's red.
  static constexpr std::array<const char*, 5> HIGH_CONTRAST_LINE_COLOR_STRINGS = {
      "#f0e442", "#9fd8ff", "#a0a0ff", "#ff9f6b", "#c9c9c9"};
  // A wrong drag's line turns this colour and shakes and fades for this long
  // before it goes.
  static constexpr const char* WRONG_LINE_COLOR_STRING = "#b3261e";
  static constexpr float kWrongLineSeconds = 0.25f;

  // The line template (set in the scene): an object carrying SelectionLine
  // with a line drawing and cap sprites under "CapStart" and "CapEnd".
  Engine::Prefab selectionLineTemplate;

  // While the grid spins, line widths follow its scale.
  void Update() override;

  // Once: stores the grid and builds the colour cycle.
  void Init(GridManager* gridManager);
  // Per puzzle, once the letter scale is known: no lines, first colour, and
  // the line width for this grid.
  void Show();
  // Destroys every line and resets the indices and the width.
  void Clear();
  // The high-contrast cycle instead of the usual one, for lines begun from
  // now on.
  void SetHighContrast(bool isHighContrast);
  // Recomputes the width and applies it to every found-word line.
  void UpdateLineWidthForAllLines();

  // The drag's calls; positions are in the letters container's frame. A press
  // while a wrong drag's line is still going ends that look at once and reuses
  // the line as it was.
  void OnPointerDown(Engine::Vec3 position);
  void OnPointerUpdate(Engine::Vec3 startPos, Engine::Vec3 endPos);
  // Hides the current line, unless it is showing a wrong drag: that line
  // hides itself when its look ends.
  void OnPointerUp();
  // A drag that spelled no word: the current line shows the wrong-drag look.
  void OnWrongSelection();
  // Keeps the current line as a found-word line; the next line takes the
  // next colour and draws over it.
  void OnCorrectSelection();
  // Turns every found-word line by 180 degrees about the letter area's centre.
  void FlipLines();

  GridManager* gridManager() const { return gridManager_; }
  const std::vector<Engine::Color>& lineColorList() const { return lineColorList_; }
  int currentLineColorIndex() const { return currentLineColorIndex_; }
  int currentLineSortOrderIndex() const { return currentLineSortOrderIndex_; }
  SelectionLine* selectionLine() const { return selectionLine_; }
  const std::vector<SelectionLine*>& selectionLineList() const { return selectionLineList_; }
  // Width of every line in world units.
  float lineWidth() const { return lineWidth_; }

 private:
  float ComputeLineWidth() const;

  GridManager* gridManager_ = nullptr;
  std::vector<Engine::Color> lineColorList_;
  int currentLineColorIndex_ = 0;
  int currentLineSortOrderIndex_ = 0;
  SelectionLine* selectionLine_ = nullptr;
  std::vector<SelectionLine*> selectionLineList_;
  float lineWidth_ = 0.0f;
};

}  // namespace Lexigrove::GameScreen
