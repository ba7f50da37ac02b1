/*
 * Turns the orthographic camera's half-height and aspect ratio into the visible world extents.
 * Init repeats the component lookup if Awake's result is null, and without a camera the extents
 * keep their zeros.
 */
#include "game/core/CameraManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Lexigrove {

void CameraManager::Awake() {
  mainCamera_ = gameObject()->GetComponent<Engine::Camera>();
}

void CameraManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  if (!mainCamera_) mainCamera_ = gameObject()->GetComponent<Engine::Camera>();
  if (!mainCamera_) {
    Engine::Log::Error("CameraManager: no camera on \"" + gameObject()->name +
                       "\"; the world has no extents.");
    return;
  }
  const float size = mainCamera_->orthographicSize;
  // A size of 10 with aspect 0.5 gives height 20, width 10 and half-width 5.
  orthoHeight_ = 2.0f * size;
  orthoWidth_ = orthoHeight_ * mainCamera_->aspect();
  orthoHalfHeight_ = size;
  orthoHalfWidth_ = orthoWidth_ * 0.5f;
}

}  // namespace Lexigrove
