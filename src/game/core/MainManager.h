#pragma once
// The root of the game: finds every manager at creation, initialises them in a
// fixed order before the first frame, runs the start-up task, moves the player
// between the screens and handles the back key. Sits on "MainManager".
#include "engine/Behaviour.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"

namespace Lexigrove {

class MainManager : public Engine::Behaviour {
 public:
  // The managers, found at creation. Read by every manager; written only here.
  Data::DataManager* dataManager = nullptr;
  Frbs::FirebaseManager* firebaseManager = nullptr;
  Adjst::AdjustManager* adjustManager = nullptr;
  Alerts::AlertsManager* alertsManager = nullptr;
  CameraManager* cameraManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  Ads::AdsManager* adsManager = nullptr;
  WebView::WebViewManager* webViewManager = nullptr;
  UICanvas::UICanvasManager* uiCanvasManager = nullptr;
  TermsScreen::TermsScreenManager* termsScreenManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  NavScreen::NavScreenManager* navScreenManager = nullptr;
  HomeScreen::HomeScreenManager* homeScreenManager = nullptr;
  LevelWinScreen::LevelWinScreenManager* levelWinScreenManager = nullptr;
  Splash::SplashScreenManager* splashScreenManager = nullptr;
  GameScreen::GameScreenManager* gameScreenManager = nullptr;
};

}  // namespace Lexigrove
