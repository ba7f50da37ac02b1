#pragma once
// The camera's world units: once at start-up, the orthographic camera on the
// same object gives the extents of the visible world rectangle, centred on
// the origin with y up, that every layout uses. Sits on the object tagged
// "MainCamera".
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "game/core/Managers.h"

namespace Lexigrove {

class CameraManager : public Engine::Behaviour {
 public:
  MainManager* mainManager = nullptr;

  // Takes the camera component of this object.
  void Awake() override;
  // Stores the root and computes the extents from the camera's orthographic
  // size and aspect ratio. They are not recomputed later.
  void Init(MainManager* mainManager);

  Engine::Camera* mainCamera() const { return mainCamera_; }
  float orthoWidth() const { return orthoWidth_; }
  float orthoHeight() const { return orthoHeight_; }
  float orthoHalfHeight() const { return orthoHalfHeight_; }
  float orthoHalfWidth() const { return orthoHalfWidth_; }

 private:
  Engine::Camera* mainCamera_ = nullptr;
  float orthoWidth_ = 0.0f;
  float orthoHeight_ = 0.0f;
  float orthoHalfHeight_ = 0.0f;
  float orthoHalfWidth_ = 0.0f;
};

}  // namespace Lexigrove
