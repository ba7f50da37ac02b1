#pragma once
// The letter grid of the play screen: builds the grid of letters for each
// puzzle from a freshly generated raw map and lays it out in grid-local units
// in which the letter area is always GRID_BASE_WIDTH wide; follows a drag
// across the letters, turning the pointer into a straight run in one of eight
// directions with its selection line; on release offers the run to the word
// bank forwards, then backwards. A hint marks a random unfound word with
// white letters and a hint line; a spin turns the board by 180 degrees.
// Sits on "Grid".
//
// Positions exchanged with the other board classes are local to the letters
// container, whose origin is the top-left corner of the letter area (x to the
// right, y up, so the area lies at y <= 0). Cells are (col, row), row 0 at the
// top; the centre of a cell is (halfCellWH + cellWH * col, -halfCellWH - cellWH * row).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/board/GridGenerator.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/data/BoardData.h"

namespace Lexigrove::GameScreen {

class GridManager : public Engine::Behaviour {
 public:
  using Direction = Utils::Constants::Direction;

  // The letter template (set in the scene): an object carrying GridLetter with
  // a text label among its children, designed for a cell of
  // GRID_LETTER_BASE_WH at scale 1.
  Engine::Prefab gridLetterTemplate;

  // Taken from the play screen in Init.
  GameScreenManager* gameScreenManager = nullptr;
  Data::DataManager* dataManager = nullptr;
  WordbankManager* wordbankManager = nullptr;
  TutorialManager* tutorialManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  Frbs::FirebaseManager* firebaseManager = nullptr;

  // The grid object's local scale when the puzzle was shown; Clear restores it.
  Engine::Vec3 origScale{1, 1, 1};
  // The selection line set and the hint line set, child objects; found at
  // creation.
  GridSelectionLines* selectionLines = nullptr;
  GridHighlightLines* highlightLines = nullptr;

  // Seconds of the spin's three steps: shrink to half, half turn, grow back.
  static constexpr float kSpinScaleSeconds = 0.25f;
  static constexpr float kSpinTurnSeconds = 0.5f;

  // Finds the two line sets among the children.
  void Awake() override;
  // Follows a drag in progress (OnPointerUpdate).
  void Update() override;

  // Once, before any puzzle: takes the managers from the play screen and
  // creates the letters container "GridLettersContainer".
  void Init(GameScreenManager* gameScreenManager);
  // Letters like those of a board `cols` wide (the next one's), built hidden
  // and made ready over the next frames (behind the splash screen, or while
  // the win screen shows), so that the board shows without a pause for
  // drawing its letters the first time. They go when a board is shown.
  void MakeLettersReady(int cols, int rows);
  // Told the letter area of each next board made ready (the board's frame
  // makes its own pictures ready for it).
  std::function<void(Engine::Vec2 lettersArea)> onLettersMadeReady;
  // Per puzzle, after the word bank's Show for the same board: generates the
  // letters (reporting the placed words to the word bank) and lays them out.
  void Show(const Data::BoardData& boardData);
  // Undoes Show: destroys the letters and lines and restores the grid's scale.
  void Clear();
  // Generates the raw map (columns first) from the category's word list,
  // reporting each placed word to the word bank.
  RawMap BuildAndReturnRawMap(int totalCols, int totalRows, const std::string& category, int numOfWordsToAdd);
  // The same generation (the same draws, the same grid) into the letter grid
  // this manager keeps, from the catalogue's kept word list: what Show uses,
  // with no copy of the list, no table of strings, and the board shape's
  // working space kept from the last puzzle.
  const LetterGrid& BuildLetterGrid(int totalCols, int totalRows, const std::string& category,
                                    int numOfWordsToAdd);

  // A touch began on the grid's touch area: starts a drag at the hovered
  // letter, unless a drag runs, the grid spins or every word is found.
  void OnPointerDown();
  // Every frame while dragging: rebuilds the run from the first letter
  // towards the hovered cell and moves the selection line over it.
  void OnPointerUpdate();
  // The touch ended: unless isSkipCheck, offers the run to the word bank
  // forwards, then backwards, keeping the line on a match. Ends the drag.
  void OnPointerUp(bool isSkipCheck);
  // currentPointerPos = the play screen's touch position in the letters
  // container's frame.
  void UpdateCurrentPointerPos();
  // The cell under currentPointerPos, clamped to the grid.
  int GetCurrentHoveredCol() const;
  int GetCurrentHoveredRow() const;
  // The direction of a straight line from the start cell towards the end
  // cell, in 45-degree sectors; rows grow downwards. Equal cells give RIGHT.
  static Direction GetDirection(int startCol, int startRow, int endCol, int endRow);
  // Tap to select. A press and release that never leave their letter is a
  // tap: without a mark it does what a tap always did and then marks that
  // letter as the start of a run; with a mark, a tap on a letter in one of
  // the eight directions from it selects the run between them and offers it
  // exactly as a drag's (the mark goes), and a tap on the mark itself or off
  // every direction clears the mark. A drag drops the mark once it leaves its
  // first letter.
  GridLetter* markedGridLetter() const { return markedGridLetter_; }
  // Told of each checked run of two letters or more that spelled no word,
  // with its letters (for announcements).
  std::function<void(const std::string& letters)> onWrongSelection;
  void ClearMark();
  // A tap on the letter at (col, row), as a finger's press and release there
  // would give it (the keyboard's Enter); refused like a press.
  void TapCell(int col, int row);
  // Asks the word bank; when every word is found, ends the puzzle.
  void CheckIfAllWordsFound();

  // Uses one hint: a random unfound word is marked found, its letters turn
  // white and a hint line is drawn over it. Does nothing while the grid
  // spins or once every word is found. The caller spends the stock.
  void HighlightRandomWord();
  // The start and end point of a line over the word between the two cells,
  // in the container's frame, each pushed outward along the word's direction.
  std::array<Engine::Vec2, 2> GetLineStartEndPos(int startCol, int startRow, int endCol, int endRow) const;
  // Turns the board by 180 degrees in one second (shrink, half turn, grow)
  // with the letters kept upright; at its end the turned picture becomes the
  // grid's layout. Refused while spinning or once every word is found.
  void Spin();

  // Readable state, written only by this class.
  Engine::GameObject* gridLettersContainer() const { return gridLettersContainer_; }
  int totalRows() const { return totalRows_; }
  int totalCols() const { return totalCols_; }
  int maxRow() const { return maxRow_; }
  int maxCol() const { return maxCol_; }
  int maxWordLength() const { return maxWordLength_; }
  bool isAllWordsFound() const { return isAllWordsFound_; }
  float cellWH() const { return cellWH_; }
  float halfCellWH() const { return halfCellWH_; }
  float gridLettersAreaWidth() const { return gridLettersAreaWidth_; }
  float gridLettersAreaHeight() const { return gridLettersAreaHeight_; }
  // gridLettersMap()[row][col] is the letter at (col, row).
  const std::vector<std::vector<GridLetter*>>& gridLettersMap() const { return gridLettersMap_; }
  // The letter at (col, row), or nullptr outside the grid.
  GridLetter* GetGridLetter(int col, int row) const;
  float gridLetterScale() const { return gridLetterScale_; }
  Engine::Vec3 gridLetterScaleVector() const { return gridLetterScaleVector_; }
  Engine::Vec2 currentPointerPos() const { return currentPointerPos_; }
  bool isPointerDown() const { return isPointerDown_; }
  bool isSpinning() const { return isSpinning_; }
  GridLetter* firstSelectedGridLetter() const { return firstSelectedGridLetter_; }
  const std::vector<GridLetter*>& selectedGridLettersList() const { return selectedGridLettersList_; }
  GridLetter* lastSelectedGridLetter() const { return lastSelectedGridLetter_; }

 private:
  // The straight run of letters from the start cell towards the end cell in
  // that direction, the start letter first (a diagonal is as long as the
  // column distance and stops at the top or bottom edge).
  void CollectRun(int startCol, int startRow, int endCol, int endRow, Direction direction,
                  std::vector<GridLetter*>& run) const;
  // A word was found by dragging or by a hint: the tutorial moves on, and
  // decides whether it is completed.
  void OnWordFoundForTutorial();
  // Every frame of the spin's animation: letters upright, line widths
  // following the grid's scale.
  void FollowSpinFrame();
  // The spin's animation has ended: the turned picture becomes the layout.
  void OnSpinComplete();
  void ResetGridLettersRotation();
  // A press on a letter: the drag starts there.
  void BeginPress(GridLetter* letter);
  // The run from the first letter towards (endCol, endRow) and its line.
  void UpdateRun(int endCol, int endRow);
  // A tap has ended (the press never left its letter): the mark's rules.
  // Returns true when it selected a run from the mark, which is then in
  // selectedGridLettersList and to be checked.
  bool OnTapEnded();
  void SetMark(GridLetter* letter);
  // Puts the mark's look over the marked letter (or hides it).
  void PlaceMark();

  Engine::GameObject* gridLettersContainer_ = nullptr;
  Engine::GameObject* readyLetters_ = nullptr;
  int readyLettersCols_ = 0;
  int totalRows_ = 0;
  int totalCols_ = 0;
  int maxRow_ = 0;
  int maxCol_ = 0;
  int maxWordLength_ = 0;
  bool isAllWordsFound_ = false;
  float cellWH_ = 0.0f;
  float halfCellWH_ = 0.0f;
  float gridLettersAreaWidth_ = 0.0f;
  float gridLettersAreaHeight_ = 0.0f;
  std::vector<std::vector<GridLetter*>> gridLettersMap_;
  LetterGrid letterGrid_;  // the last puzzle's letters, and generation's working space
  float gridLetterScale_ = 0.0f;
  Engine::Vec3 gridLetterScaleVector_{0, 0, 0};
  Engine::Vec2 currentPointerPos_{0, 0};
  bool isPointerDown_ = false;
  bool isSpinning_ = false;
  Engine::Sequence spinSequence_;
  GridLetter* firstSelectedGridLetter_ = nullptr;
  std::vector<GridLetter*> selectedGridLettersList_;
  GridLetter* lastSelectedGridLetter_ = nullptr;
  // A puzzle is shown (origScale holds the scale to restore).
  bool isShown_ = false;
  // Tap to select: the letter marked as a run's start, and whether the
  // press in progress has left its first letter (a drag, not a tap).
  GridLetter* markedGridLetter_ = nullptr;
  bool isPressLeftFirstLetter_ = false;
  // The mark's look: the child "StartMark" (scene content), a ring drawn over
  // the marked letter's cell; found at creation.
  Engine::GameObject* startMark_ = nullptr;
};

}  // namespace Lexigrove::GameScreen
