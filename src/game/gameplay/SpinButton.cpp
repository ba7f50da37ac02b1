/*
 * Stores the play screen that hands itself over at start-up.
 */
#include "game/gameplay/SpinButton.h"

namespace Lexigrove::GameScreen {

void SpinButton::Init(GameScreenManager* gameScreenManager) {
  this->gameScreenManager = gameScreenManager;
}

}  // namespace Lexigrove::GameScreen
