/*
 * Shows the start-up logo, turns its gears each frame and finally removes it. Init has to come
 * before Show, which reads the camera's width, and isShowing decides whether Update moves
 * anything.
 */
#include "game/screens/SplashScreenManager.h"

#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"

namespace Lexigrove::Splash {

// Each lookup depends on the one before, so a missing parent leaves everything below it null;
// later uses check for that.
void SplashScreenManager::Awake() {
  splashLogo = gameObject()->FindChild(Names::kSplashLogo);
  Engine::GameObject* gears = splashLogo ? splashLogo->FindChild(Names::kGears) : nullptr;
  gearBig = gears ? gears->FindChild(Names::kGearBig) : nullptr;
  gearSmall = gears ? gears->FindChild(Names::kGearSmall) : nullptr;
}

void SplashScreenManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  cameraManager = mainManager->cameraManager;
  isShowing = false;
}

void SplashScreenManager::Show() {
  if (splashLogo) {
    // Only shrinks: a width of 12 leaves 7 units, so the scale is 7 / 9.4, about 0.74. From 14.4
    // units upwards the scale is untouched.
    const float x = cameraManager->orthoWidth() - kLogoSideMargins;
    if (x < kLogoBaseWidth) {
      const float scale = x / kLogoBaseWidth;
      splashLogo->transform.localScale = {scale, scale, 1.0f};
    }
  }
  isShowing = true;
}

void SplashScreenManager::Update() {
  if (!isShowing) return;
  const float step = kGearDegreesPerSecond * Engine::Time::deltaTime();
  // Counter-clockwise on screen for the small gear, clockwise for the big one.
  if (gearSmall) gearSmall->transform.localRotation += step;
  if (gearBig) gearBig->transform.localRotation -= step;
}

void SplashScreenManager::HideAndDestroy() {
  isShowing = false;
  Engine::Scene& scene = gameObject()->scene();
  for (Engine::GameObject* object : {gearSmall, gearBig, splashLogo})
    if (object) scene.Destroy(object);
  // Cleared so that no pointer to a destroyed object remains.
  splashLogo = gearBig = gearSmall = nullptr;
  gameObject()->SetActive(false);
}

}  // namespace Lexigrove::Splash
