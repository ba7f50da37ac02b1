#pragma once
// The word bank above the grid: receives each word as the generator places
// it, shows at most nine words at a time in fixed slots (the rest wait
// hidden and take the slot of a found word as it fades out), matches a
// selected string against the unfound words and answers whether all are
// found. Positions are local to the word bank's band of WORD_BANK_BASE_WIDTH
// x WORD_BANK_BASE_HEIGHT units centred on its origin.
//
// Above the words the bank names the puzzle's theme (its category, "Ice
// Cream" for ICE CREAM) and counts the found words of the whole puzzle,
// waiting ones included ("3 / 12"), in two optional labels that the scene
// provides as the children "Theme" and "FoundCount". While words wait, a
// third, "WaitingCount", says how many ("+3 more"); it is empty otherwise.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Rendering.h"
#include "engine/Scene.h"
#include "game/board/GridGenerator.h"
#include "game/core/Managers.h"
#include "game/data/BoardData.h"

namespace Lexigrove::GameScreen {

class WordbankManager : public Engine::Behaviour, public GridWordSink {
 public:
  // The word item template (set in the scene): an object carrying WordItem
  // with a text label child.
  Engine::Prefab wordItemTemplate;
  GameScreenManager* gameScreenManager = nullptr;
  // The theme, found-count and waiting-count labels (children "Theme",
  // "FoundCount" and "WaitingCount"), or nullptr.
  Engine::TextMesh* themeLabel = nullptr;
  Engine::TextMesh* foundCountLabel = nullptr;
  Engine::TextMesh* waitingCountLabel = nullptr;

  // Finds the three labels.
  void Awake() override;

  // Once: stores the play screen and takes its grid.
  void Init(GameScreenManager* gameScreenManager);
  // Per puzzle, before the grid's Show: no words yet; the slots follow the
  // board's requested word count; the theme names the board's category.
  void Show(const Data::BoardData& boardData);
  // A category as the play screen names it: each word capitalised, the rest
  // in small letters, short joining words ("of", "and", ...) small unless
  // first: "ICE CREAM" reads "Ice Cream", "BIRDS OF PREY" "Birds of Prey".
  static std::string GetThemeText(const std::string& category);
  // Found words of the whole puzzle, waiting ones included.
  int GetFoundWordCount() const;
  // "found / words", such as "3 / 12".
  std::string GetFoundCountText() const;
  // "+3 more" while three words wait for a slot; empty when none waits.
  std::string GetWaitingCountText() const;
  // The slot positions for a puzzle of that many words, filled left to
  // right, top row first: 4, 6 or 9 slots.
  static std::vector<Engine::Vec3> GeneratePositionsList(int totalWords);
  // A word placed by the generator: a new item in the next slot, or waiting
  // hidden when every slot is taken.
  void OnWordAddedToGrid(const std::string& actualWord, const std::string& wordWithoutSpaces, int startCol,
                         int startRow, int endCol, int endRow) override;
  // The first unfound word spelled exactly selectionString (without its
  // spaces), marked found; nullptr when none matches.
  WordItem* OnGridLettersSelected(const std::string& selectionString);
  // A random unfound word (waiting words included), marked found; nullptr
  // when every word is found.
  WordItem* GetRandomWordAndSetAsFound();
  // The first unfound word in placement order, or nullptr.
  WordItem* GetUnfoundWord() const;
  // True when every word is found (also for no words).
  bool CheckIfAllWordsFound() const;
  // Turns every word's cells by 180 degrees within the grid.
  void FlipWordCoordinates();
  // Per puzzle: destroys every word item.
  void Clear();

  GridManager* gridManager() const { return gridManager_; }
  const std::vector<WordItem*>& wordItemList() const { return wordItemList_; }
  const std::vector<WordItem*>& hiddenWordItemList() const { return hiddenWordItemList_; }
  const std::vector<Engine::Vec3>& positionsList() const { return positionsList_; }

 private:
  // Marks the word found, dimming it in place, hiding it, or fading it out
  // for the first waiting word.
  void SetWordFound(WordItem* item);
  // A shown word's fade out has ended: the first waiting word takes its
  // slot, or it comes back dimmed when none waits any more.
  void OnFoundWordFadedOut(WordItem* item);
  // The found and waiting counts' labels.
  void UpdateCounts();

  GridManager* gridManager_ = nullptr;
  std::vector<WordItem*> wordItemList_;
  std::vector<WordItem*> hiddenWordItemList_;
  std::vector<Engine::Vec3> positionsList_;
};

}  // namespace Lexigrove::GameScreen
