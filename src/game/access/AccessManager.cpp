#include "game/access/AccessManager.h"

#include "engine/GameObject.h"
#include "game/access/KeyboardPlay.h"

namespace Lexigrove::Access {

void AccessManager::Awake() {
  keyboardPlay = gameObject()->GetComponent<KeyboardPlay>();
}

void AccessManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  if (keyboardPlay) keyboardPlay->Init(mainManager);
}

}  // namespace Lexigrove::Access
