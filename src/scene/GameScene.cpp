#include "scene/GameScene.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {

void BuildGameScene(Engine::Scene& scene) {
  Engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.orthographicSize = 10.0f;
  camera.backgroundColor = Theme::kCameraBackground;
  Engine::Camera::SetMain(&camera);

  Engine::GameObject& canvasObject = scene.CreateObject("UICanvas");
  canvasObject.AddComponent<Engine::Canvas>();
}

}  // namespace Lexigrove::SceneContent
