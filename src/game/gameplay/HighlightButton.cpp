/*
 * Finds its text label among the button's children and turns the hint count passed in by the play
 * screen into the label's text, until Clear resets it.
 */
#include "game/gameplay/HighlightButton.h"

#include <string>

#include "engine/GameObject.h"

namespace Lexigrove::GameScreen {

void HighlightButton::Awake() {
  textLabel = gameObject()->GetComponentInChildren<Engine::TextMesh>(true);
}

void HighlightButton::Init(GameScreenManager* gameScreenManager) {
  this->gameScreenManager = gameScreenManager;
}

void HighlightButton::Clear() {
  if (textLabel) textLabel->text = "-";
}

void HighlightButton::UpdateText(int highlightCount) {
  if (textLabel) textLabel->text = highlightCount <= 0 ? "AD" : std::to_string(highlightCount);
}

}  // namespace Lexigrove::GameScreen
