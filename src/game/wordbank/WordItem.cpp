/*
 * Holds one word's found state, its end cells and the look of its label. Init has to run first, as
 * it supplies the grid that FlipCoordinates measures against; SetAsFound and FadeIn then drive the
 * label's alpha and the object's active state.
 */
#include "game/wordbank/WordItem.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/board/GridManager.h"
#include "game/wordbank/WordbankManager.h"

namespace Lexigrove::GameScreen {

void WordItem::Awake() {
  textLabel_ = gameObject()->GetComponentInChildren<Engine::TextMesh>(true);
}

void WordItem::Init(WordbankManager* wordbankManager, const std::string& actualWord,
                    const std::string& wordWithoutSpaces, int startCol, int startRow, int endCol,
                    int endRow) {
  wordbankManager_ = wordbankManager;
  gridManager_ = wordbankManager->gridManager();
  actualWord_ = actualWord;
  wordWithoutSpaces_ = wordWithoutSpaces;
  startCol_ = startCol;
  startRow_ = startRow;
  endCol_ = endCol;
  endRow_ = endRow;
  isFound_ = false;
  if (textLabel_) textLabel_->text = actualWord;
}

void WordItem::StopLabelTweens() {
  if (textLabel_) Engine::Tweens::StopTweensOf(*textLabel_->gameObject());
}

void WordItem::SetAsFound(bool isFadeOut, std::function<void()> onFadeOutCompleteCallback, bool isHidden) {
  // Set before any fade, so the word cannot be matched again while it is still visible. The
  // callback runs only on the isFadeOut path, and isHidden takes precedence over that.
  isFound_ = true;
  Engine::GameObject& self = *gameObject();
  if (isHidden) {
    if (self.activeSelf()) self.SetActive(false);
    return;
  }
  if (isFadeOut && textLabel_) {
    Engine::Tweens::Fade(*textLabel_, 0.0f, kFadeDuration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this, callback = std::move(onFadeOutCompleteCallback)] {
          gameObject()->SetActive(false);
          if (callback) callback();
        });
    return;
  }
  if (isFadeOut) {
    // Without a label there is nothing to fade: the fade ends at once.
    self.SetActive(false);
    if (onFadeOutCompleteCallback) onFadeOutCompleteCallback();
    return;
  }
  // A running fade would overwrite the dimmed alpha. Activating below brings back an item whose
  // fade out had already finished.
  StopLabelTweens();
  if (textLabel_) textLabel_->SetAlpha(kFoundAlpha);
  if (!self.activeSelf()) self.SetActive(true);
}

void WordItem::FadeIn() {
  // Transparent before it is active, so the label does not flash at its old alpha.
  if (textLabel_) textLabel_->SetAlpha(0.0f);
  gameObject()->SetActive(true);
  if (textLabel_) Engine::Tweens::Fade(*textLabel_, 1.0f, kFadeDuration);
}

void WordItem::FlipCoordinates() {
  const int maxCol = gridManager_->maxCol();
  const int maxRow = gridManager_->maxRow();
  // With maxCol 9, column 2 becomes 7; a second flip restores it.
  startCol_ = maxCol - startCol_;
  startRow_ = maxRow - startRow_;
  endCol_ = maxCol - endCol_;
  endRow_ = maxRow - endRow_;
}

}  // namespace Lexigrove::GameScreen
