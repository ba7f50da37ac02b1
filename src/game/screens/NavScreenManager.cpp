/*
 * Links the header's buttons to the rest of the game and measures the two lines that bound the
 * play area. Init copies the managers from the root, converts screen pixels to world units through
 * the camera, then starts the menu button and the side menu. The menu makes a round trip through
 * here: the button's finished animation calls ShowSideMenu, and OnSideMenuClosed passes the
 * closing back to the button. SetScreenState decides both the exit button's visibility and whether
 * a press leaves the puzzle.
 */
#include "game/screens/NavScreenManager.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/screens/AnimatedMenuButton.h"
#include "game/screens/SideMenuManager.h"

namespace Lexigrove::NavScreen {

void NavScreenManager::Awake() {
  Engine::GameObject* header = gameObject()->FindChild(Names::Path(Names::kSafeArea, Names::kHeader));
  if (!header) {
    Engine::Log::Error("NavScreenManager: no \"SafeArea/Header\" below \"" + gameObject()->name + "\".");
    return;
  }
  headerRect = header->GetComponent<Engine::RectTransform>();
  if (Engine::GameObject* exit = header->FindChild(Names::kExitButton))
    exitButton = exit->GetComponent<Engine::Button>();
  if (Engine::GameObject* menu = header->FindChild(Names::kAnimatedMenuButton))
    animatedMenuButton = menu->GetComponent<AnimatedMenuButton>();
  // Searched from the header's own object, not from the bar, because the side menu is not part of
  // "SafeArea/Header".
  sideMenuManager = gameObject()->GetComponentInChildren<SideMenuManager>(true);
}

void NavScreenManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  cameraManager = mainManager->cameraManager;
  dialogsScreenManager = mainManager->dialogsScreenManager;
  webViewManager = mainManager->webViewManager;
  audioManager = mainManager->audioManager;
  vibrationManager = mainManager->vibrationManager;
  firebaseManager = mainManager->firebaseManager;
  adsManager = mainManager->adsManager;

  // The header and safe-area lines, through the main camera centred on y = 0.
  const Engine::Camera* camera = cameraManager->mainCamera();
  const Engine::Canvas* canvas = gameObject()->GetComponent<Engine::Canvas>();
  if (camera && canvas && headerRect) {
    const Engine::Rect header = headerRect->screenRect();
    const float pivotY = header.y + header.height * headerRect->pivot.y;
    // Goes from the pivot down by half the bar's height, in pixels. With pivot.y 0.5, a bar at
    // screen y 2000 and 200 pixels high has its pivot at 2100; 100 canvas units at scale 2 make a
    // half of 100, which gives 2000, its lower edge.
    const float lowerEdgeY = pivotY - 0.5f * headerRect->canvasRect().height * canvas->scaleFactor();
    headerEndYPos = camera->ScreenToWorldPoint({0.0f, lowerEdgeY, 0.0f}).y;
    const float canvasPixelHeight = canvas->rect().height * canvas->scaleFactor();
    const float unsafeBottom = Engine::Device::safeArea().y;
    // The bottom inset is mirrored to the top so that the result is positive. On 2400 pixels with
    // an inset of 60, the point is y 2340, which lies 1140 above the centre just as the safe edge
    // lies 1140 below it.
    safeAreaEndYPos = camera->ScreenToWorldPoint({0.0f, canvasPixelHeight - unsafeBottom, 0.0f}).y;
  } else {
    // Both lines keep their value of 0 in this case, and start-up goes on.
    Engine::Log::Error(
        "NavScreenManager: the header lines need the camera, the header's canvas and its bar.");
  }

  // Must follow the manager assignments above: the menu button copies its vibration manager from
  // this object.
  if (animatedMenuButton) animatedMenuButton->Init(this);
  sideMenuManager->Init(this);
  currentScreenState = ScreenState::NONE;
  if (exitButton) exitButton->onClick = [this] { OnExitButtonClicked(); };
  gameObject()->SetActive(false);
}

void NavScreenManager::Show() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void NavScreenManager::SetScreenState(ScreenState screenState) {
  currentScreenState = screenState;
  // The state is stored before this check, so it stays current even without an exit button.
  if (!exitButton) return;
  switch (screenState) {
    case ScreenState::HOME:
    case ScreenState::LEVEL_WIN:
      exitButton->gameObject()->SetActive(false);
      break;
    case ScreenState::GAME:
      exitButton->gameObject()->SetActive(true);
      break;
    // After GAME the button therefore stays visible in these states, but a press gives only click
    // and tick, since the handler tests for GAME.
    case ScreenState::NONE:
    case ScreenState::TERMS_OR_CONSENT:
      break;
  }
}

void NavScreenManager::OnExitButtonClicked() {
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();
  if (currentScreenState == ScreenState::GAME) mainManager->GameToHome();
}

void NavScreenManager::ShowSideMenu() {
  sideMenuManager->ShowMenu();
}

void NavScreenManager::OnSideMenuClosed() {
  if (animatedMenuButton) animatedMenuButton->OnSideMenuClosed();
}

}  // namespace Lexigrove::NavScreen
