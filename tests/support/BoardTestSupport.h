#pragma once
// A small board on its own: the device services and the board built by the
// scene content, wired to a data manager and to a play screen whose fields
// the test sets itself (it stands in for the play screen's touch routing).
// Frames run through the engine's frame loop without a render device.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Audio.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/board/GridSelectionLines.h"
#include "game/board/SelectionLine.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"
#include "platform/Haptics.h"
#include "scene/BoardScene.h"
#include "support/BoardWiring.h"
#include "support/DataTestSupport.h"

namespace Lexigrove::Testing {

class BoardFixture : public WiredBoard {
 public:
  BoardFixture() : WiredBoard(nullptr) {
    // The saved state as at start-up: a fresh record, written to the storage directory.
    data.InitLocalData();
    CreateScreen();
    WireBoard();
  }

  GameScreen::GridLetter& Letter(int col, int row) const { return *grid->GetGridLetter(col, row); }
  // The world position of a cell's centre, or of a point in the container's frame.
  Engine::Vec3 WorldOf(Engine::Vec3 containerPoint) const {
    return grid->gridLettersContainer()->transform.TransformPoint(containerPoint);
  }
  Engine::Vec3 CellWorld(int col, int row) const { return WorldOf(Letter(col, row).GetPos()); }

  // The drag as the play screen drives it: press, pointer moves, release.
  void Press(int col, int row) {
    play.touchWorldPos = CellWorld(col, row);
    grid->OnPointerDown();
    grid->OnPointerUpdate();
  }
  void MoveTo(int col, int row) { MoveToWorld(CellWorld(col, row)); }
  void MoveToWorld(Engine::Vec3 world) {
    play.touchWorldPos = world;
    grid->OnPointerUpdate();
  }
  void Release() { grid->OnPointerUp(false); }
  void Drag(int startCol, int startRow, int endCol, int endRow) {
    Press(startCol, startRow);
    MoveTo(endCol, endRow);
    Release();
  }
  void Drag(const GameScreen::WordItem& word) {
    Drag(word.startCol(), word.startRow(), word.endCol(), word.endRow());
  }

  // The run's cells as (col, row) pairs.
  std::vector<std::pair<int, int>> RunCells() const {
    std::vector<std::pair<int, int>> cells;
    for (const GameScreen::GridLetter* letter : grid->selectedGridLettersList())
      cells.emplace_back(letter->GetCol(), letter->GetRow());
    return cells;
  }

  // The first placed word spelled so, or nullptr.
  GameScreen::WordItem* Word(const std::string& wordWithoutSpaces) const {
    for (GameScreen::WordItem* item : bank->wordItemList())
      if (item->wordWithoutSpaces() == wordWithoutSpaces) return item;
    return nullptr;
  }

  void Frames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) loop.Step(seconds);
  }
};

}  // namespace Lexigrove::Testing
