/*
 * Lays out each puzzle's letters as scene objects and turns drags, taps and hints into straight
 * runs of letters. Init has to come before Show, because Show needs the container and managers
 * that Init sets up. A press sets the first letter, each update rebuilds the run towards the
 * hovered cell, and the release spells that run and offers it to the word bank; a tap on a cell
 * given by column and row joins the same path. The letter map, indexed by row and then column, is
 * what these steps look letters up in. Flags for a held press, a running spin and a finished
 * puzzle decide which input is refused. A spin only animates the grid object until it ends, and
 * then the map, the lines and the word coordinates are turned together.
 */
#include "game/board/GridManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/board/GridHighlightLines.h"
#include "game/board/GridLetter.h"
#include "game/board/GridSelectionLines.h"
#include "game/core/Helper.h"
#include "game/core/ObjectNames.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/gameplay/TutorialManager.h"
#include "game/services/FirebaseManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"

namespace Lexigrove::GameScreen {
namespace {

using Constants = Utils::Constants;
using Direction = Constants::Direction;

// The side of a cell of a board `cols` wide, in the grid's units.
float CellSize(int cols) {
  // Only the column count sets the size, so cells are square and a board of 8 columns has cells an
  // eighth of the base width. Zero columns give size 0 instead of a division by zero.
  return cols > 0 ? Constants::GRID_BASE_WIDTH / static_cast<float>(cols) : 0.0f;
}

// The letter area of a board of cols x rows cells, in the grid's units.
Engine::Vec2 LettersArea(int cols, int rows) {
  // Both sides use the cell size taken from the columns, so the width stays fixed and the height
  // follows the rows: 8 x 10 cells are 1.25 times as high as wide.
  return {static_cast<float>(cols) * CellSize(cols), static_cast<float>(rows) * CellSize(cols)};
}

// The direction's step on screen: x +1 to the right, y +1 upwards.
Engine::Vec2 ScreenStep(Direction direction) {
  // Rows grow downwards but y grows upwards, so DOWN is -1 here. A diagonal moves a full unit on
  // both axes, which makes its step about 1.41 times as long as a straight one.
  switch (direction) {
    case Direction::RIGHT:
      return {1, 0};
    case Direction::LEFT:
      return {-1, 0};
    case Direction::UP:
      return {0, 1};
    case Direction::DOWN:
      return {0, -1};
    case Direction::UP_LEFT:
      return {-1, 1};
    case Direction::UP_RIGHT:
      return {1, 1};
    case Direction::DOWN_LEFT:
      return {-1, -1};
    case Direction::DOWN_RIGHT:
      return {1, -1};
    case Direction::NONE:
      break;
  }
  return {0, 0};
}

// floor(value) as an index clamped to 0 ... maxIndex (NaN gives 0).
int ClampedIndex(float value, int maxIndex) {
  const float cell = std::floor(value);
  // Written as a negated test because every comparison with NaN is false, so NaN lands here
  // together with the negative values.
  if (!(cell >= 0.0f)) return 0;
  // Compared as a float before the cast, since converting a float too large for an int is
  // undefined. With maxIndex 7, 3.2 gives 3, while 8.0 and 12.3 both give 7.
  if (cell >= static_cast<float>(maxIndex)) return maxIndex;
  return static_cast<int>(cell);
}

}  // namespace

void GridManager::Awake() {
  startMark_ = gameObject()->FindChild(Names::kStartMark);
  if (startMark_) startMark_->SetActive(false);
  selectionLines = gameObject()->GetComponentInChildren<GridSelectionLines>(true);
  highlightLines = gameObject()->GetComponentInChildren<GridHighlightLines>(true);
}

void GridManager::Update() {
  OnPointerUpdate();
}

void GridManager::Init(GameScreenManager* gameScreenManager) {
  this->gameScreenManager = gameScreenManager;
  dataManager = gameScreenManager->dataManager;
  wordbankManager = gameScreenManager->wordbankManager;
  tutorialManager = gameScreenManager->tutorialManager;
  audioManager = gameScreenManager->audioManager;
  vibrationManager = gameScreenManager->vibrationManager;
  firebaseManager = gameScreenManager->firebaseManager;
  // The container is created only once, so a repeated Init keeps the one that already holds
  // letters.
  if (!gridLettersContainer_)
    gridLettersContainer_ = &gameObject()->scene().CreateObject("GridLettersContainer", gameObject());
  if (!selectionLines) selectionLines = gameObject()->GetComponentInChildren<GridSelectionLines>(true);
  if (selectionLines)
    selectionLines->Init(this);
  else
    Engine::Log::Error("GridManager: no GridSelectionLines below \"" + gameObject()->name + "\".");
  if (!highlightLines) highlightLines = gameObject()->GetComponentInChildren<GridHighlightLines>(true);
  if (highlightLines)
    highlightLines->Init(this);
  else
    Engine::Log::Error("GridManager: no GridHighlightLines below \"" + gameObject()->name + "\".");
}

void GridManager::MakeLettersReady(int cols, int rows) {
  // Reported before the early return below, so the listener hears of the next board even when the
  // kept letters already fit it.
  if (cols > 0 && rows > 0 && onLettersMadeReady) onLettersMadeReady(LettersArea(cols, rows));
  // Only the column count is compared, because the letter size depends on it alone; a board with
  // the same columns and other rows reuses the set.
  if (cols <= 0 || !gridLetterTemplate || (readyLetters_ && readyLettersCols_ == cols)) return;
  Engine::Scene& scene = gameObject()->scene();
  if (readyLetters_) scene.Destroy(readyLetters_);
  readyLetters_ = &scene.CreateObject("ReadyLetters", gameObject());
  readyLettersCols_ = cols;
  // Hidden before any letter is added, so none of them appears on screen while the set is being
  // filled.
  readyLetters_->SetActive(false);
  const float scale = CellSize(cols) / Constants::GRID_LETTER_BASE_WH;
  for (const std::string& letter : Constants::ALPHABET_ARRAY) {
    Engine::GameObject& object = scene.Instantiate(gridLetterTemplate, readyLetters_);
    object.transform.localScale = {scale, scale, 1.0f};
    if (auto* text = object.GetComponentInChildren<Engine::TextMesh>(true)) text->text = letter;
  }
  scene.PrepareAhead(*readyLetters_);
}

RawMap GridManager::BuildAndReturnRawMap(int totalCols, int totalRows, const std::string& category,
                                         int numOfWordsToAdd) {
  return GridGenerator::BuildRawMap(totalCols, totalRows, dataManager->GetCategoryWordList(category),
                                    numOfWordsToAdd, wordbankManager);
}

const LetterGrid& GridManager::BuildLetterGrid(int totalCols, int totalRows, const std::string& category,
                                               int numOfWordsToAdd) {
  // The letter grid is overwritten by each call, so the returned reference shows the last
  // generated puzzle and must not be kept as a record of an earlier one.
  GridGenerator::Generate(totalCols, totalRows, dataManager->CategoryWords(category), numOfWordsToAdd,
                          wordbankManager, letterGrid_);
  return letterGrid_;
}

void GridManager::Show(const Data::BoardData& boardData) {
  if (!gridLettersContainer_) {
    Engine::Log::Error("GridManager: Show before Init.");
    return;
  }
  Engine::Transform& grid = gameObject()->transform;
  // Taken before a spin can change the scale; both the spin's last step and Clear return to this
  // value.
  origScale = grid.localScale;
  isShown_ = true;

  // Negative sizes become 0, which leaves the map empty, and OnPointerDown refuses a press on an
  // empty map.
  totalRows_ = std::max(boardData.rows, 0);
  totalCols_ = std::max(boardData.cols, 0);
  isAllWordsFound_ = false;
  maxRow_ = totalRows_ - 1;
  maxCol_ = totalCols_ - 1;
  // The shorter side is the limit: 8 columns by 10 rows give 8.
  maxWordLength_ = std::min(totalRows_, totalCols_);

  const LetterGrid& letters =
      BuildLetterGrid(totalCols_, totalRows_, boardData.category, boardData.wordCount);

  // The prepared letters have served their purpose once the real board is built. The pointer is
  // reset so that the next MakeLettersReady builds a new set instead of relying on a destroyed
  // one.
  if (readyLetters_) {
    gameObject()->scene().Destroy(readyLetters_);
    readyLetters_ = nullptr;
  }
  // The sizes must be set before the letters are created below, because a letter works out its
  // position from the grid's current sizes.
  cellWH_ = CellSize(totalCols_);
  halfCellWH_ = cellWH_ * 0.5f;
  const Engine::Vec2 area = LettersArea(totalCols_, totalRows_);
  gridLettersAreaWidth_ = area.x;
  gridLettersAreaHeight_ = area.y;

  // Moves the container's origin to the top-left corner, half the width left and half the height
  // up, so the letter area is centred on the grid object.
  const Engine::Vec3 containerPos{-gridLettersAreaWidth_ * 0.5f, gridLettersAreaHeight_ * 0.5f, 0.0f};
  gridLettersContainer_->transform.localPosition = containerPos;
  // The line sets get the same offset as the letters, so a letter's local position can be handed
  // to them without conversion.
  if (selectionLines) selectionLines->transform().localPosition = containerPos;
  if (highlightLines) highlightLines->transform().localPosition = containerPos;

  gridLettersMap_.clear();
  // The template is designed for a cell of GRID_LETTER_BASE_WH, so this ratio makes it fill the
  // actual cell; a cell half that size gives scale 0.5.
  gridLetterScale_ = cellWH_ / Constants::GRID_LETTER_BASE_WH;
  gridLetterScaleVector_ = {gridLetterScale_, gridLetterScale_, 1.0f};

  Engine::Scene& scene = gameObject()->scene();
  for (int row = 0; row < totalRows_; ++row) {
    std::vector<GridLetter*> rowList;
    rowList.reserve(static_cast<std::size_t>(totalCols_));
    for (int col = 0; col < totalCols_; ++col) {
      Engine::GameObject& object = scene.Instantiate(gridLetterTemplate, gridLettersContainer_);
      GridLetter* letter = object.GetComponent<GridLetter>();
      if (!letter) {
        Engine::Log::Error("GridManager: the letter template carries no GridLetter.");
        letter = &object.AddComponent<GridLetter>();
        // Awake has to run before Init is called on the new component, because Awake finds the
        // label in which Init shows the letter.
        scene.RunPendingAwakes();
      }
      letter->Init(this, col, row, letters.Letter(col, row));
      object.transform.localScale = gridLetterScaleVector_;
      rowList.push_back(letter);
    }
    gridLettersMap_.push_back(std::move(rowList));
  }

  // Pointers to letters of an earlier puzzle are dropped, so that no press or mark starts out
  // referring to them.
  selectedGridLettersList_.clear();
  firstSelectedGridLetter_ = nullptr;
  lastSelectedGridLetter_ = nullptr;
  isPointerDown_ = false;
  isSpinning_ = false;
  ClearMark();

  if (selectionLines) selectionLines->Show();
  if (highlightLines) highlightLines->Show();
  audioManager->ResetSelectionCorrectIndex();
}

void GridManager::Clear() {
  // A spin in progress ends where it is, without its completion step.
  spinSequence_.Stop();
  // The stopped sequence is replaced by an empty one, which lets go of its steps and callbacks.
  spinSequence_ = Engine::Sequence();

  Engine::Transform& grid = gameObject()->transform;
  // origScale belongs to a shown puzzle only. The check keeps a Clear without a Show from
  // overwriting the grid's scale; after an interrupted spin this line undoes the shrinking.
  if (isShown_) grid.localScale = origScale;
  grid.localRotation = 0.0f;
  isShown_ = false;

  if (selectionLines) selectionLines->Clear();
  if (highlightLines) highlightLines->Clear();

  gridLetterScale_ = 0.0f;
  totalRows_ = totalCols_ = 0;
  maxRow_ = maxCol_ = 0;
  maxWordLength_ = 0;
  cellWH_ = halfCellWH_ = 0.0f;
  gridLettersAreaWidth_ = gridLettersAreaHeight_ = 0.0f;
  gridLetterScaleVector_ = {0, 0, 0};
  currentPointerPos_ = {0, 0};
  isAllWordsFound_ = false;
  isPointerDown_ = false;
  isSpinning_ = false;
  // Every pointer to a letter, the mark included, is reset before the letters are destroyed
  // further down.
  firstSelectedGridLetter_ = nullptr;
  selectedGridLettersList_.clear();
  lastSelectedGridLetter_ = nullptr;
  ClearMark();

  Engine::Scene& scene = gameObject()->scene();
  for (const auto& row : gridLettersMap_)
    for (GridLetter* letter : row) scene.Destroy(letter->gameObject());
  gridLettersMap_.clear();
}

GridLetter* GridManager::GetGridLetter(int col, int row) const {
  // Checked against the map itself and not the stored totals, so an empty or uneven map gives
  // nullptr instead of an access out of range.
  if (row < 0 || col < 0 || row >= static_cast<int>(gridLettersMap_.size())) return nullptr;
  const auto& rowList = gridLettersMap_[static_cast<std::size_t>(row)];
  if (col >= static_cast<int>(rowList.size())) return nullptr;
  return rowList[static_cast<std::size_t>(col)];
}

void GridManager::UpdateCurrentPointerPos() {
  if (!gridLettersContainer_) return;
  // The conversion goes through the container's transform, so the result is in the same units as
  // the letters whatever the grid's position and scale.
  const Engine::Vec3 local =
      gridLettersContainer_->transform.InverseTransformPoint(gameScreenManager->touchWorldPos);
  currentPointerPos_ = {local.x, local.y};
}

int GridManager::GetCurrentHoveredCol() const {
  if (totalCols_ <= 0 || gridLettersAreaWidth_ <= 0.0f) return 0;
  // The position as a share of the width, times the columns: 0.4 of the width on 8 columns is 3.2,
  // so column 3. Points beside the grid give the nearest edge column.
  return ClampedIndex(currentPointerPos_.x / gridLettersAreaWidth_ * static_cast<float>(totalCols_), maxCol_);
}

int GridManager::GetCurrentHoveredRow() const {
  if (totalRows_ <= 0 || gridLettersAreaHeight_ <= 0.0f) return 0;
  // y is negated because the area lies below the origin. At 0.55 of the height, 10 rows give 5.5,
  // so row 5.
  return ClampedIndex(-currentPointerPos_.y / gridLettersAreaHeight_ * static_cast<float>(totalRows_),
                      maxRow_);
}

GridManager::Direction GridManager::GetDirection(int startCol, int startRow, int endCol, int endRow) {
  // The angle in degrees, positive downwards because rows grow downwards. From (2, 2) to (5, 3) it
  // is about 18.4 and gives RIGHT; to (5, 4) it is about 33.7 and gives DOWN_RIGHT.
  const float a =
      std::atan2(static_cast<float>(endRow - startRow), static_cast<float>(endCol - startCol)) * 57.29578f;
  if (a >= -22.5f && a <= 22.5f) return Direction::RIGHT;
  // LEFT lies across the jump between -180 and 180, so it needs two separate tests joined by "or".
  if (a <= -157.5f || a >= 157.5f) return Direction::LEFT;
  if (a >= -112.5f && a <= -67.5f) return Direction::UP;
  if (a >= 67.5f && a <= 112.5f) return Direction::DOWN;
  // The diagonals leave out their limits because the straight directions above include them; an
  // angle of exactly 22.5 therefore counts as RIGHT.
  if (a > -67.5f && a < -22.5f) return Direction::UP_RIGHT;
  if (a > -157.5f && a < -112.5f) return Direction::UP_LEFT;
  if (a > 22.5f && a < 67.5f) return Direction::DOWN_RIGHT;
  if (a > 112.5f && a < 157.5f) return Direction::DOWN_LEFT;
  return Direction::NONE;
}

void GridManager::OnPointerDown() {
  if (isPointerDown_ || isSpinning_ || isAllWordsFound_) return;
  if (gridLettersMap_.empty()) return;
  // The position is refreshed here because the update in each frame does so only while a press is
  // held, and the stored one may date from the last drag.
  UpdateCurrentPointerPos();
  BeginPress(GetGridLetter(GetCurrentHoveredCol(), GetCurrentHoveredRow()));
}

void GridManager::BeginPress(GridLetter* letter) {
  firstSelectedGridLetter_ = letter;
  if (!firstSelectedGridLetter_) return;
  // Until the first update the run is the pressed letter alone.
  selectedGridLettersList_.assign(1, firstSelectedGridLetter_);
  if (selectionLines) selectionLines->OnPointerDown(firstSelectedGridLetter_->GetPos());
  // Set only once a letter was found, so the updates and the release can count on a first letter.
  isPointerDown_ = true;
  isPressLeftFirstLetter_ = false;
}

void GridManager::OnPointerUpdate() {
  if (!isPointerDown_ || !firstSelectedGridLetter_) return;
  UpdateCurrentPointerPos();
  UpdateRun(GetCurrentHoveredCol(), GetCurrentHoveredRow());
}

void GridManager::UpdateRun(int endCol, int endRow) {
  const int startCol = firstSelectedGridLetter_->GetCol();
  const int startRow = firstSelectedGridLetter_->GetRow();
  // The hovered cell only picks the nearest of the eight directions; the run may therefore end on
  // another cell than the one under the pointer.
  const Direction direction = GetDirection(startCol, startRow, endCol, endRow);
  // Stays set for the rest of the press, so a drag that returns to its first letter is still a
  // drag and not a tap.
  if ((endCol != startCol || endRow != startRow) && !isPressLeftFirstLetter_) {
    // A drag: it takes the place of a mark.
    isPressLeftFirstLetter_ = true;
    ClearMark();
  }

  // Rebuilt from the first letter each time, so the run shrinks as readily as it grows when the
  // pointer moves back.
  CollectRun(startCol, startRow, endCol, endRow, direction, selectedGridLettersList_);
  // CollectRun leaves the list empty when the start cell has no letter, and back() must not be
  // called on an empty list.
  if (selectedGridLettersList_.empty()) return;

  GridLetter* runEnd = selectedGridLettersList_.back();
  Engine::Vec3 startPos = firstSelectedGridLetter_->GetPos();
  Engine::Vec3 endPos = runEnd->GetPos();
  startPos.z = endPos.z = 0.0f;
  // The line is lengthened past both end letters only when the pointer is on another cell; on the
  // first letter both ends stay at its centre.
  if (endCol != startCol || endRow != startRow) {
    const Engine::Vec2 step = ScreenStep(direction) * Constants::SELECTION_LINE_START_END_PADDING;
    startPos -= Engine::Vec3(step, 0.0f);
    endPos += Engine::Vec3(step, 0.0f);
  }
  if (selectionLines) selectionLines->OnPointerUpdate(startPos, endPos);

  // Sound and vibration come once per new end letter, not in every frame. The pointer is null at
  // the start of a press, so the first letter gives them too.
  if (runEnd != lastSelectedGridLetter_) {
    lastSelectedGridLetter_ = runEnd;
    audioManager->PlayLetterSelect();
    vibrationManager->VibrateSoft();
  }
}

void GridManager::TapCell(int col, int row) {
  if (isPointerDown_ || isSpinning_ || isAllWordsFound_) return;
  GridLetter* letter = GetGridLetter(col, row);
  if (!letter) return;
  // The whole press runs within this call without the pointer position: the update on the letter's
  // own cell gives a run of one letter, and the release then treats it as a tap.
  BeginPress(letter);
  UpdateRun(col, row);
  OnPointerUp(false);
}

void GridManager::OnPointerUp(bool isSkipCheck) {
  if (!isPointerDown_) return;
  if (isSkipCheck) {
    ClearMark();
  } else {
    // A tap with a mark either selects the run from the mark or only changes
    // the mark; a tap without one is checked as it always was, then marks.
    const bool isTap = !isPressLeftFirstLetter_ && firstSelectedGridLetter_;
    // Kept aside because OnTapEnded may replace the first letter with the mark.
    GridLetter* tapped = firstSelectedGridLetter_;
    // The order of the tests matters: OnTapEnded uses the mark without checking it, and is reached
    // only for a tap while a mark exists. Drags and taps without a mark are always checked.
    const bool isCheck = !isTap || !markedGridLetter_ || OnTapEnded();
    if (isCheck) {
      std::string selection;
      for (const GridLetter* letter : selectedGridLettersList_) selection += letter->GetLetter();
      WordItem* found = wordbankManager->OnGridLettersSelected(selection);
      // The reversed spelling is tried only after the forward one fails, so a word can also be
      // selected from its last letter to its first.
      if (!found) found = wordbankManager->OnGridLettersSelected(Utils::Helper::ReverseString(selection));
      if (found) {
        if (selectionLines) selectionLines->OnCorrectSelection();
        // Must come before CheckIfAllWordsFound, so that a tutorial completed by the last word is
        // already recorded when the puzzle ends.
        OnWordFoundForTutorial();
        audioManager->PlaySelectionCorrect();
        CheckIfAllWordsFound();
      } else if (selectedGridLettersList_.size() >= 2) {
        // Only runs of two or more letters count as wrong; a single letter that is no word falls
        // through to the branch that may set the mark.
        if (selectionLines) selectionLines->OnWrongSelection();
        audioManager->PlaySelectionWrong();
        if (onWrongSelection) onWrongSelection(selection);
      } else if (isTap && !markedGridLetter_) {
        SetMark(tapped);
      }
    }
  }
  if (selectionLines) selectionLines->OnPointerUp();
  // Reset so that the next press gives its sound and vibration even on the same letter. The first
  // letter and the run keep their values until the next press, Show or Clear.
  lastSelectedGridLetter_ = nullptr;
  isPointerDown_ = false;
}

bool GridManager::OnTapEnded() {
  GridLetter* mark = markedGridLetter_;
  GridLetter* tapped = firstSelectedGridLetter_;
  // The mark is used up whatever the outcome, so it is cleared first and the local pointer is used
  // from here on.
  ClearMark();
  const int startCol = mark->GetCol();
  const int startRow = mark->GetRow();
  const int endCol = tapped->GetCol();
  const int endRow = tapped->GetRow();
  const int colDistance = std::abs(endCol - startCol);
  const int rowDistance = std::abs(endRow - startRow);
  // Exact alignment is required, while a drag snaps to the nearest direction. From a mark at (1,
  // 1), a tap on (4, 4) has distances 3 and 3 and is accepted; (4, 2) has 3 and 1 and is refused.
  const bool isOnADirection = colDistance == 0 || rowDistance == 0 || colDistance == rowDistance;
  if (tapped == mark || !isOnADirection) return false;
  // The run from the mark to the tapped letter, with its line, as a drag
  // from the mark to there would leave them.
  firstSelectedGridLetter_ = mark;
  UpdateRun(endCol, endRow);
  return !selectedGridLettersList_.empty();
}

void GridManager::SetMark(GridLetter* letter) {
  markedGridLetter_ = letter;
  PlaceMark();
}

void GridManager::ClearMark() {
  markedGridLetter_ = nullptr;
  PlaceMark();
}

void GridManager::PlaceMark() {
  if (!startMark_) return;
  if (!markedGridLetter_) {
    if (startMark_->activeSelf()) startMark_->SetActive(false);
    return;
  }
  // The letter's position is relative to the container, so the container's own offset is added to
  // place the mark in the grid object's frame.
  startMark_->transform.localPosition =
      gridLettersContainer_->transform.localPosition + markedGridLetter_->GetPos();
  startMark_->transform.localScale = gridLetterScaleVector_;
  if (!startMark_->activeSelf()) startMark_->SetActive(true);
}

void GridManager::CollectRun(int startCol, int startRow, int endCol, int endRow, Direction direction,
                             std::vector<GridLetter*>& run) const {
  run.clear();
  // Added without a check; if this letter is missing, the erase at the end empties the whole run.
  run.push_back(GetGridLetter(startCol, startRow));
  // Equal columns or rows give -1, but then no loop below uses that step: straight runs move along
  // the axis that differs, and a diagonal direction needs both to differ.
  const int colStep = endCol > startCol ? 1 : -1;
  const int rowStep = endRow > startRow ? 1 : -1;
  int col = startCol;
  int row = startRow;
  switch (direction) {
    case Direction::UP:
    case Direction::DOWN:
      // Along the first letter's column; the end column is ignored.
      while (row != endRow) {
        row += rowStep;
        run.push_back(GetGridLetter(col, row));
      }
      break;
    case Direction::LEFT:
    case Direction::RIGHT:
      // Along the first letter's row; the end row is ignored.
      while (col != endCol) {
        col += colStep;
        run.push_back(GetGridLetter(col, row));
      }
      break;
    case Direction::NONE:
      break;
    // The column distance sets the length, not the row. From (2, 2) towards (5, 4) the run is (2,
    // 2), (3, 3), (4, 4), (5, 5); with maxRow_ 4 it stops at (4, 4).
    default:
      // A diagonal: as long as the column distance, cut short at the top or
      // bottom edge.
      while (col != endCol) {
        const int nextRow = row + rowStep;
        // Tested before either index changes, so column and row always move together. The columns
        // need no such test because the walk ends at endCol.
        if (nextRow < 0 || nextRow > maxRow_) break;
        col += colStep;
        row = nextRow;
        run.push_back(GetGridLetter(col, row));
      }
      break;
  }
  // Every cell walked lies inside the grid; a missing letter would mean a
  // broken map, so the run stops before it.
  run.erase(std::find(run.begin(), run.end(), nullptr), run.end());
}

void GridManager::OnWordFoundForTutorial() {
  if (!tutorialManager->isTutorialActive()) return;
  // The tutorial hears of the found word before the code below decides whether this word also
  // completes it.
  tutorialManager->OnFoundWord();
  const bool isAllFound = wordbankManager->CheckIfAllWordsFound();
  const bool isDailyChallenge = gameScreenManager->currentGameType == Constants::GameType::DAILY_CHALLENGE;
  // A daily challenge completes the tutorial at its first found word and
  // saves at once (unless the puzzle's end saves anyway); a level completes
  // it with its last word, and the level's win saves.
  if (!isDailyChallenge && !isAllFound) return;
  tutorialManager->Clear(true);
  dataManager->SetTutorialAsDone();
  if (isDailyChallenge && !isAllFound) dataManager->SaveLocalData();
}

void GridManager::CheckIfAllWordsFound() {
  if (!wordbankManager->CheckIfAllWordsFound()) return;
  // Set before the play screen is told, so that presses, hints and spins are already refused while
  // it reacts.
  isAllWordsFound_ = true;
  ClearMark();
  gameScreenManager->OnAllWordsFound();
}

std::array<Engine::Vec2, 2> GridManager::GetLineStartEndPos(int startCol, int startRow, int endCol,
                                                            int endRow) const {
  const auto posOf = [this](int col, int row) {
    const GridLetter* letter = GetGridLetter(col, row);
    // A cell without a letter counts as the container's origin, so the function returns a line in
    // any case.
    const Engine::Vec3 pos = letter ? letter->GetPos() : Engine::Vec3(0, 0, 0);
    return Engine::Vec2(pos.x, pos.y);
  };
  // Unlike a drag's line, the push applies to a single cell too (as RIGHT).
  const Engine::Vec2 step = ScreenStep(GetDirection(startCol, startRow, endCol, endRow)) *
                            Constants::SELECTION_LINE_START_END_PADDING;
  return {posOf(startCol, startRow) - step, posOf(endCol, endRow) + step};
}

void GridManager::HighlightRandomWord() {
  if (isSpinning_ || isAllWordsFound_) return;
  // The word bank marks the word as found while picking it, so from here on the hint has to be
  // carried through.
  const WordItem* word = wordbankManager->GetRandomWordAndSetAsFound();
  if (!word) return;

  const int startCol = word->startCol();
  const int startRow = word->startRow();
  const int endCol = word->endCol();
  const int endRow = word->endRow();
  std::vector<GridLetter*> letters;
  // Collected into a local list, so the run of a press in progress is left alone.
  CollectRun(startCol, startRow, endCol, endRow, GetDirection(startCol, startRow, endCol, endRow), letters);
  for (GridLetter* letter : letters) letter->Highlight();

  const std::array<Engine::Vec2, 2> ends = GetLineStartEndPos(startCol, startRow, endCol, endRow);
  if (highlightLines) highlightLines->AddLine({ends[0], 0.0f}, {ends[1], 0.0f});

  // The same order as for a dragged word: first the tutorial, and the check for the puzzle's end
  // last.
  OnWordFoundForTutorial();
  audioManager->PlayHighlighter();
  vibrationManager->VibrateSoft();
  firebaseManager->AnalyticsLogCustomEvent("highlighter_used");
  firebaseManager->AnalyticsLogEventSpendVirtualCurrency("highlighter", 1);
  CheckIfAllWordsFound();
}

void GridManager::Spin() {
  if (isSpinning_ || isAllWordsFound_ || !isShown_) return;
  // Set at once to block presses, hints and a second spin; it is lifted by OnSpinComplete or, if
  // the puzzle goes away first, by Clear.
  isSpinning_ = true;
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();

  // The animation writes through setters that also keep the letters upright
  // and the line widths in step, so every drawn frame shows them right (the
  // per-frame updates of the letters and lines run before the animation).
  Engine::GameObject& grid = *gameObject();
  Engine::Transform& transform = grid.transform;
  const auto getScale = [&transform] { return transform.localScale; };
  const auto setScale = [this, &transform](Engine::Vec3 scale) {
    transform.localScale = scale;
    FollowSpinFrame();
  };
  // Only x and y are halved; the depth scale stays as it was.
  const Engine::Vec3 halfScale{origScale.x * 0.5f, origScale.y * 0.5f, origScale.z};
  spinSequence_ = Engine::Tweens::Sequence();
  spinSequence_
      .Append(Engine::Tweens::To(grid, getScale, setScale, halfScale, kSpinScaleSeconds)
                  .SetEase(Engine::Ease::InQuad))
      .Append(Engine::Tweens::To(
                  grid, [&transform] { return transform.localRotation; },
                  [this, &transform](float degrees) {
                    transform.localRotation = degrees;
                    FollowSpinFrame();
                  },
                  -180.0f, kSpinTurnSeconds)
                  .SetEase(Engine::Ease::Linear))
      .Append(Engine::Tweens::To(grid, getScale, setScale, origScale, kSpinScaleSeconds)
                  .SetEase(Engine::Ease::OutQuad))
      .SetTarget(grid)
      .OnComplete([this] { OnSpinComplete(); });
  firebaseManager->AnalyticsLogCustomEvent("rotate_screen");
}

void GridManager::FollowSpinFrame() {
  // The letters are descendants of the turning grid and would turn with it, so their world
  // rotation is reset after every change.
  ResetGridLettersRotation();
  if (selectionLines) selectionLines->UpdateLineWidthForAllLines();
  if (highlightLines) highlightLines->UpdateLineWidthForAllLines();
}

void GridManager::OnSpinComplete() {
  // The half turn is taken off the grid and given to the letters' cells below instead, so the
  // picture stays the same while the layout is unrotated again and ready for presses.
  transform().localRotation = 0.0f;
  isSpinning_ = false;
  ResetGridLettersRotation();
  if (selectionLines) {
    selectionLines->UpdateLineWidthForAllLines();
    selectionLines->FlipLines();
  }
  if (highlightLines) {
    highlightLines->UpdateLineWidthForAllLines();
    highlightLines->FlipLines();
  }
  // The letter that stood at (c, r) now stands at (maxCol - c, maxRow - r).
  std::reverse(gridLettersMap_.begin(), gridLettersMap_.end());
  // Reversing the rows and then each row amounts to a half turn: with 8 columns and 10 rows, the
  // letter at (1, 2) goes to (6, 7).
  for (auto& rowList : gridLettersMap_) std::reverse(rowList.begin(), rowList.end());
  // The letters still hold their old cells here; this loop brings them in line with their new
  // places in the map and moves them there.
  for (int row = 0; row < static_cast<int>(gridLettersMap_.size()); ++row) {
    const auto& rowList = gridLettersMap_[static_cast<std::size_t>(row)];
    for (int col = 0; col < static_cast<int>(rowList.size()); ++col)
      rowList[static_cast<std::size_t>(col)]->UpdateColRowPos(col, row);
  }
  // The mark still points to the same letter, which has just moved, so its look is placed again
  // after the loop.
  PlaceMark();
  // The word bank keeps its own start and end cells; without this step a later hint would
  // highlight the places from before the spin.
  wordbankManager->FlipWordCoordinates();
}

void GridManager::ResetGridLettersRotation() {
  for (const auto& rowList : gridLettersMap_)
    for (GridLetter* letter : rowList) letter->ResetRotation();
}

}  // namespace Lexigrove::GameScreen
