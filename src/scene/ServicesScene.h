#pragma once
// The scene content of the online services and of the platform's own
// screens: the service managers, the splash screen, and the overlay canvas
// on which the desktop draws native alerts and house videos.
namespace Engine {
class Scene;
}

namespace Lexigrove::SceneContent {

// "FirebaseManager", "AdjustManager", "AlertsManager" and "AdsManager".
void BuildServices(Engine::Scene& scene);
// "SplashScreenManager" with "SplashLogo" / "Gears" / "GearBig", "GearSmall".
void BuildSplashScreen(Engine::Scene& scene);
// "PlatformOverlay": a canvas above every other one, showing the desktop
// clients' alerts and house videos.
void BuildPlatformOverlay(Engine::Scene& scene);

}  // namespace Lexigrove::SceneContent
