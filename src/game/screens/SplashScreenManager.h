#pragma once
// The splash logo with two meshing gears that turn while the game starts up.
// A world object (not on the canvas), sized in world units; shown first thing
// at start-up and destroyed for good once the services are ready. Sits on
// "SplashScreenManager".
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/core/Managers.h"

namespace Lexigrove::Splash {

class SplashScreenManager : public Engine::Behaviour {
 public:
  // The logo's width in world units at scale 1, and the margin kept at each side.
  static constexpr float kLogoBaseWidth = 9.4f;
  static constexpr float kLogoSideMargins = 5.0f;
  // Degrees per second that each gear turns.
  static constexpr float kGearDegreesPerSecond = 70.0f;

  MainManager* mainManager = nullptr;
  CameraManager* cameraManager = nullptr;
  Engine::GameObject* splashLogo = nullptr;
  Engine::GameObject* gearBig = nullptr;
  Engine::GameObject* gearSmall = nullptr;
  bool isShowing = false;

  // Finds "SplashLogo", under it "Gears", and under that "GearBig" and "GearSmall".
  void Awake() override;
  // Turns the gears while showing.
  void Update() override;
  void Init(MainManager* mainManager);
  void Show();
  void HideAndDestroy();
};

}  // namespace Lexigrove::Splash
