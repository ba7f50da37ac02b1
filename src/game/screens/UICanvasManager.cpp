/*
 * Finds the canvas on its own object and keeps a pointer to the main manager.
 */
#include "game/screens/UICanvasManager.h"

#include "engine/GameObject.h"

namespace Lexigrove::UICanvas {

void UICanvasManager::Awake() {
  canvas = gameObject()->GetComponent<Engine::Canvas>();
}

void UICanvasManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
}

}  // namespace Lexigrove::UICanvas
