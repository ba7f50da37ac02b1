#pragma once
// The board on a headless screen: the SDL backend drawing on a surface, a
// camera with its CameraManager, the device services and the board built by
// the scene content, laid out as the play screen lays them out, and a small
// stand-in for the play screen's touch routing: each frame it converts the
// first touch to world units through the camera into touchWorldPos, tells
// the grid that the pointer went down when a touch begins over the "Grid"
// collider, and that it went up when the touch ends.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "app/GameHost.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/board/GridSelectionLines.h"
#include "game/board/SelectionLine.h"
#include "game/core/CameraManager.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"
#include "platform/Haptics.h"
#include "scene/BoardScene.h"
#include "scene/Theme.h"
#include "support/BoardWiring.h"
#include "support/DataTestSupport.h"

namespace Lexigrove::Testing {

// What the play screen does with the first touch, for the board alone.
class PlayScreenStandIn : public Engine::Behaviour {
 public:
  GameScreen::GameScreenManager* play = nullptr;
  GameScreen::GridManager* grid = nullptr;
  Engine::Camera* camera = nullptr;

  void Update() override {
    if (Engine::Input::touchCount() == 0) return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    play->touchWorldPos = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
    const Engine::Vec2 world{play->touchWorldPos.x, play->touchWorldPos.y};
    if (touch.phase == Engine::TouchPhase::Began) {
      const Engine::BoxCollider2D* hit = Engine::Physics2D::OverlapPoint(gameObject()->scene(), world);
      if (hit && hit->gameObject()->name == "Grid") grid->OnPointerDown();
    } else if (touch.phase == Engine::TouchPhase::Ended) {
      grid->OnPointerUp(false);
    }
  }
};

inline Engine::Sdl::BackendOptions HeadlessOptions(int width, int height) {
  Engine::Sdl::BackendOptions options;
  options.mode = Engine::Sdl::Mode::Headless;
  options.width = width;
  options.height = height;
  options.spriteDir = std::string(LEXIGROVE_ASSETS_DIR) + "/sprites";
  options.fonts = App::GameFonts();
  return options;
}

// The backend, made before the stage's frame loop draws on it.
struct HeadlessBackend {
  HeadlessBackend(int width, int height) : backend(HeadlessOptions(width, height)) {}
  Engine::Sdl::SdlBackend backend;
};

class BoardStage : private HeadlessBackend, public WiredBoard {
 public:
  // Room taken by the header bar at the top of the screen, world units.
  static constexpr float kHeaderHeight = 1.6f;

  BoardStage(int width, int height) : HeadlessBackend(width, height), WiredBoard(&backend.renderer()) {
    Engine::Input::Reset();
    Engine::Audio::SetDevice(&backend.audio());
    loop.SetEventPump([this] { return backend.PollEvents(); });
    data.InitLocalData();

    Engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<Engine::Camera>();
    camera->orthographicSize = 10.0f;
    camera->backgroundColor = Theme::kPlayBackground;
    Engine::Camera::SetMain(camera);
    cameraManager = &cameraObject.AddComponent<CameraManager>();

    standIn = &CreateScreen().AddComponent<PlayScreenStandIn>();
    WireBoard();

    cameraManager->Init(&root);
    play.cameraManager = cameraManager;
    play.mainCamera = camera;
    standIn->play = &play;
    standIn->grid = grid;
    standIn->camera = camera;
    LayOut();
  }
  ~BoardStage() {
    Engine::Input::Reset();
    Engine::Audio::SetDevice(nullptr);
  }

  // The word bank below the header and the grid below it, at the scale that
  // fits the width and the height left.
  void LayOut() {
    const float halfHeight = cameraManager->orthoHalfHeight();
    const float headerEnd = halfHeight - kHeaderHeight;
    const float safeAreaEnd = -halfHeight;
    const float width = cameraManager->orthoWidth() - 1.0f;
    const float height = headerEnd + std::abs(safeAreaEnd);
    const float s = GameScreen::CalculateLayoutScale(width, height);
    const float bankY = headerEnd - s * 3.7f * 0.5f;
    bank->transform().localPosition = {0.0f, bankY, 0.0f};
    bank->transform().localScale = {s, s, 1.0f};
    grid->transform().localPosition = {0.0f, bankY - (s * 3.7f * 0.5f + s * 16.0f * 0.5f), 0.0f};
    grid->transform().localScale = {s, s, 1.0f};
  }

  // The screen pixel over a point of the letters container.
  Engine::Vec2 ScreenOf(Engine::Vec3 containerPoint) const {
    const Engine::Vec3 world = grid->gridLettersContainer()->transform.TransformPoint(containerPoint);
    const Engine::Vec3 screenPoint = camera->WorldToScreenPoint(world);
    return {screenPoint.x, screenPoint.y};
  }
  Engine::Vec2 ScreenOfCell(int col, int row) const {
    return ScreenOf(grid->GetGridLetter(col, row)->GetPos());
  }

  void Frame() { loop.Step(1.0f / 60.0f); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // A finger on the first cell, moved cell by cell in three steps each to the
  // last, then lifted; one frame per event.
  void DragThroughInput(int startCol, int startRow, int endCol, int endRow) {
    const Engine::Vec2 from = ScreenOfCell(startCol, startRow);
    const Engine::Vec2 to = ScreenOfCell(endCol, endRow);
    const int cells = std::max(std::abs(endCol - startCol), std::abs(endRow - startRow));
    Engine::Input::PointerDown(from);
    Frame();
    const int steps = std::max(cells * 3, 1);
    for (int i = 1; i <= steps; ++i) {
      Engine::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    Engine::Input::PointerUp(to);
    Frame();
  }

  // Draws the current state and writes it as PNG.
  bool Screenshot(const std::string& path) {
    backend.RequestFrame();
    loop.Redraw();
    return backend.renderer().SaveScreenshot(path);
  }

  Engine::Camera* camera = nullptr;
  CameraManager* cameraManager = nullptr;
  PlayScreenStandIn* standIn = nullptr;
};

}  // namespace Lexigrove::Testing
