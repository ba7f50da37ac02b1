#include "game/gameplay/GameScreenManager.h"

namespace Lexigrove::GameScreen {

void GameScreenManager::OnAllWordsFound() {
  // The win is handled once.
  if (!isGameActive) return;
  isGameActive = false;
}

}  // namespace Lexigrove::GameScreen
