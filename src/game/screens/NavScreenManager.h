#pragma once
// The header bar at the top of the safe area, with the exit button (shown
// while a puzzle is played) and the animated menu button. Keeps the current
// screen state and measures, once at start-up, where the header's lower edge
// and the safe area's lower edge lie in world units: the play screen lays
// itself out between these two lines. Sits on the header's own object, which
// carries a canvas of its own.
//
// Fields are public so that every manager can read them; only this class
// writes them.
#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"

namespace Lexigrove::NavScreen {

class AnimatedMenuButton;

class NavScreenManager : public Engine::Behaviour {
 public:
  using ScreenState = Utils::Constants::ScreenState;

  MainManager* mainManager = nullptr;
  // Taken from the root; the side menu takes them from here.
  CameraManager* cameraManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  WebView::WebViewManager* webViewManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  Frbs::FirebaseManager* firebaseManager = nullptr;
  Ads::AdsManager* adsManager = nullptr;
  // The header bar: "SafeArea/Header".
  Engine::RectTransform* headerRect = nullptr;
  // World y of the header's lower edge.
  float headerEndYPos = 0.0f;
  // World distance from the screen's vertical centre down to the lower edge
  // of the device's safe area (positive).
  float safeAreaEndYPos = 0.0f;
  Engine::Button* exitButton = nullptr;
  AnimatedMenuButton* animatedMenuButton = nullptr;
  SideMenuManager* sideMenuManager = nullptr;
  ScreenState currentScreenState = ScreenState::NONE;

  // Finds "SafeArea/Header" and in it "ExitButton" and "AnimatedMenuButton",
  // and the side menu below the header's object.
  void Awake() override;

  // Once at start-up, after the camera and before the home and play screens:
  // takes the managers, measures the header and safe-area lines, wires the
  // buttons and hides the header.
  void Init(MainManager* mainManager);
  // Shows the header.
  void Show();
  // Stores the state and shows the exit button only while a puzzle is played
  // (NONE and TERMS_OR_CONSENT leave it as it is).
  void SetScreenState(ScreenState screenState);
  // Click and tick; then, while a puzzle is played, back to the home screen.
  void OnExitButtonClicked();
  // Called by the menu button once its bars have slid away: opens the side menu.
  void ShowSideMenu();
  // Called when the side menu has closed: the menu button brings its bars back.
  void OnSideMenuClosed();
};

}  // namespace Lexigrove::NavScreen
