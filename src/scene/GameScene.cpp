#include "scene/GameScene.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/data/DataManager.h"
#include "game/screens/SafeAreaFitter.h"
#include "game/screens/UICanvasManager.h"
#include "game/stats/StatsManager.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {

// The parts of the scene, in the order they are built (and, on a canvas,
// drawn: a later one draws over an earlier one). Each is a builder in a file
// of its own under src/scene; its line in one of these lists declares it and
// has it built, so a new screen is its file and one line here.

// In the world, before the user-interface canvas: void Build...(Engine::Scene& scene).
#define LEXIGROVE_WORLD_PARTS(PART) \
  PART(BuildServices) /* the online services' and the alerts' managers */ \
  PART(BuildMainCamera) \
  PART(BuildDeviceServices) /* sounds and haptics, before the play screen */ \
  PART(BuildPlayScreen) \
  PART(BuildSplashScreen) \
  PART(BuildWebView)

// On the user-interface canvas: void Build...(Engine::GameObject& canvas).
#define LEXIGROVE_CANVAS_SCREENS(SCREEN) \
  SCREEN(BuildHomeScreen) \
  SCREEN(BuildLevelWinScreen) \
  SCREEN(BuildTermsScreen) \
  SCREEN(BuildNavScreen)        /* the header stays on top of the screens */ \
  SCREEN(BuildDialogsScreen)    /* the dialogs draw over the header, on their own canvas */ \
  SCREEN(BuildStatisticsScreen) /* the statistics draw over the dialogs, on their own canvas */

// Above the user-interface canvas: the notices, the keyboard's focus ring,
// and the platform's alerts and house videos above everything.
#define LEXIGROVE_OVERLAYS(PART) \
  PART(BuildNotices) \
  PART(BuildAccess) \
  PART(BuildPlatformOverlay)

#define LEXIGROVE_DECLARE_PART(builder) void builder(Engine::Scene& scene);
#define LEXIGROVE_DECLARE_SCREEN(builder) void builder(Engine::GameObject& canvas);
#define LEXIGROVE_LIST_ENTRY(builder) builder,
LEXIGROVE_WORLD_PARTS(LEXIGROVE_DECLARE_PART)
LEXIGROVE_CANVAS_SCREENS(LEXIGROVE_DECLARE_SCREEN)
LEXIGROVE_OVERLAYS(LEXIGROVE_DECLARE_PART)

namespace {

using ScenePart = void (*)(Engine::Scene& scene);
using CanvasScreen = void (*)(Engine::GameObject& canvas);
constexpr ScenePart kWorldParts[] = {LEXIGROVE_WORLD_PARTS(LEXIGROVE_LIST_ENTRY)};
constexpr CanvasScreen kCanvasScreens[] = {LEXIGROVE_CANVAS_SCREENS(LEXIGROVE_LIST_ENTRY)};
constexpr ScenePart kOverlays[] = {LEXIGROVE_OVERLAYS(LEXIGROVE_LIST_ENTRY)};

}  // namespace

#undef LEXIGROVE_LIST_ENTRY
#undef LEXIGROVE_DECLARE_SCREEN
#undef LEXIGROVE_DECLARE_PART
#undef LEXIGROVE_OVERLAYS
#undef LEXIGROVE_CANVAS_SCREENS
#undef LEXIGROVE_WORLD_PARTS

// "Main Camera" (tag "MainCamera"): the orthographic camera and its manager.
void BuildMainCamera(Engine::Scene& scene) {
  Engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.orthographicSize = 10.0f;
  camera.backgroundColor = Theme::kCameraBackground;
  Engine::Camera::SetMain(&camera);
  cameraObject.AddComponent<CameraManager>();
}

// The root first, so that its start-up runs before any other update; the
// canvas last, so that the user interface draws over the world.
void BuildGameScene(Engine::Scene& scene) {
  scene.CreateObject("MainManager").AddComponent<MainManager>();
  scene.CreateObject(Names::kDataManager).AddComponent<Data::DataManager>();
  scene.CreateObject(Names::kStatsManager).AddComponent<Stats::StatsManager>();
  for (ScenePart build : kWorldParts) build(scene);

  Engine::GameObject& canvasObject = scene.CreateObject(Names::kUICanvas);
  Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvasObject.AddComponent<UICanvas::UICanvasManager>();
  for (CanvasScreen build : kCanvasScreens) build(canvasObject);
  for (ScenePart build : kOverlays) build(scene);
}

namespace Ui {

Engine::GameObject& Element(Engine::GameObject& parent, const std::string& name, Engine::Vec2 anchor,
                            Engine::Vec2 position, Engine::Vec2 size, Engine::Vec2 pivot) {
  Engine::GameObject& object = parent.CreateChild(name);
  // The one anchor serves as both minimum and maximum, so the size is absolute and does not follow
  // the parent. Position runs from the anchor with y upwards: anchor {0.5, 1} with {0, -80} puts
  // the pivot 80 units below the parent's top centre.
  object.AddComponent<Engine::RectTransform>().Set(anchor, anchor, pivot, position, size);
  return object;
}

Engine::GameObject& Stretched(Engine::GameObject& parent, const std::string& name) {
  Engine::GameObject& object = parent.CreateChild(name);
  object.AddComponent<Engine::RectTransform>().Stretch();
  return object;
}

Engine::GameObject& SafeArea(Engine::GameObject& parent) {
  Engine::GameObject& safeArea = Stretched(parent, Names::kSafeArea);
  safeArea.AddComponent<UICanvas::SafeAreaFitter>();
  return safeArea;
}

Engine::Image& AddImage(Engine::GameObject& object, const std::string& sprite, Engine::Color color,
                        float cornerRadius) {
  auto& image = object.AddComponent<Engine::Image>();
  image.sprite = sprite;
  image.color = color;
  image.cornerRadius = cornerRadius;
  // Pictures let presses through unless the caller sets this to true on the returned image, as
  // cards, covers and buttons do.
  image.raycastTarget = false;
  return image;
}

Engine::Text& AddText(Engine::GameObject& object, const std::string& text, const char* font, float fontSize,
                      Engine::Color color) {
  auto& label = object.AddComponent<Engine::Text>();
  label.text = text;
  label.font = font;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

Engine::Button& AddButton(Engine::GameObject& object, const std::string& sprite, const std::string& label,
                          float fontSize) {
  AddImage(object, sprite, Engine::Color::White()).raycastTarget = true;
  auto& button = object.AddComponent<Engine::Button>();
  button.pressedColor = {0.88f, 0.88f, 0.88f, 1.0f};
  button.disabledColor = {0.92f, 0.92f, 0.92f, 0.42f};
  // The label sits a little above the centre: the face is above the button's lip.
  Engine::GameObject& text = object.CreateChild("Label");
  text.AddComponent<Engine::RectTransform>().Stretch(36.0f, 0.0f, 36.0f, 0.0f).anchoredPosition = {0.0f,
                                                                                                   6.0f};
  Engine::Text& labelText = AddText(text, label, Theme::kFontBold, fontSize, Theme::kButtonInk);
  labelText.shrinkToFit = true;
  // A long label shrinks to half its size at the least, so 60 goes no lower than 30.
  labelText.minFontSize = fontSize * 0.5f;
  object.AddComponent<ButtonLabelDim>();
  return button;
}

}  // namespace Ui

void ButtonLabelDim::Awake() {
  button_ = gameObject()->GetComponent<Engine::Button>();
  if (Engine::GameObject* label = gameObject()->FindChild("Label"))
    label_ = label->GetComponent<Engine::Text>();
  if (Engine::GameObject* icon = gameObject()->FindChild("Icon")) icon_ = icon->GetComponent<Engine::Image>();
}

// Polls the button every frame, so a change of interactable needs no call here, and an alpha set
// on the label or icon elsewhere is overwritten.
void ButtonLabelDim::Update() {
  if (!button_) return;
  const float alpha = button_->interactable ? 1.0f : 0.55f;
  if (label_) label_->SetAlpha(alpha);
  if (icon_) icon_->SetAlpha(alpha);
}

}  // namespace Lexigrove::SceneContent
