#pragma once
// One word of the puzzle: the label in the word bank, both spellings, the
// cells of its first and last letter and whether it has been found. Created
// by the word bank for each placed word and destroyed by its Clear.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Rendering.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class WordItem : public Engine::Behaviour {
 public:
  // Seconds of the fade out of a found word and the fade in of its successor.
  static constexpr float kFadeDuration = 0.7f;
  // Alpha of the label of a found word that stays in the bank.
  static constexpr float kFoundAlpha = 0.25f;

  // Finds the text label among the children.
  void Awake() override;

  // Stores everything, takes the grid from the word bank, shows actualWord.
  void Init(WordbankManager* wordbankManager, const std::string& actualWord,
            const std::string& wordWithoutSpaces, int startCol, int startRow, int endCol, int endRow);
  // Marks the word found at once and changes its look: hidden (isHidden),
  // faded out over 0.7 s and made inactive before the callback runs
  // (isFadeOut), or dimmed in place, stopping any fade where it is.
  void SetAsFound(bool isFadeOut, std::function<void()> onFadeOutCompleteCallback, bool isHidden);
  // Shows the item with a fade from transparent.
  void FadeIn();
  // Turns the four coordinates by 180 degrees within the grid.
  void FlipCoordinates();

  WordbankManager* wordbankManager() const { return wordbankManager_; }
  GridManager* gridManager() const { return gridManager_; }
  Engine::TextMesh* textLabel() const { return textLabel_; }
  const std::string& actualWord() const { return actualWord_; }
  const std::string& wordWithoutSpaces() const { return wordWithoutSpaces_; }
  int startCol() const { return startCol_; }
  int startRow() const { return startRow_; }
  int endCol() const { return endCol_; }
  int endRow() const { return endRow_; }
  bool isFound() const { return isFound_; }

 private:
  void StopLabelTweens();

  WordbankManager* wordbankManager_ = nullptr;
  GridManager* gridManager_ = nullptr;
  Engine::TextMesh* textLabel_ = nullptr;
  std::string actualWord_;
  std::string wordWithoutSpaces_;
  int startCol_ = 0;
  int startRow_ = 0;
  int endCol_ = 0;
  int endRow_ = 0;
  bool isFound_ = false;
};

}  // namespace Lexigrove::GameScreen
