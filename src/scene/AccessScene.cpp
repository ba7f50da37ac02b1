// Accessible play's scene content:
//   AccessManager        AccessManager, KeyboardPlay, HighContrastLook, Announcements
//   AccessCanvas         Canvas above the dialogs and notices, below the platform's alerts
//     FocusRing          the keyboard's focus ring around the focused button
//       Outer, Inner     a dark frame with a white one inside it, seen on light and dark alike
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/access/AccessManager.h"
#include "game/access/Announcements.h"
#include "game/access/HighContrastLook.h"
#include "game/access/KeyboardPlay.h"
#include "game/core/ObjectNames.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

constexpr float kOuterWidth = 7.0f;
constexpr float kInnerWidth = 3.0f;

// A frame of four bars of the given width just inside its parent, inset by `inset`.
void AddFrame(Engine::GameObject& parent, const std::string& name, float inset, float width,
              Engine::Color color) {
  Engine::GameObject& frame = Ui::Stretched(parent, name);
  frame.GetComponent<Engine::RectTransform>()->Stretch(inset, inset, inset, inset);
  struct Bar {
    const char* name;
    Engine::Vec2 anchorMin, anchorMax, pivot, size;
  };
  const Bar bars[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, width}},
                      {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, width}},
                      {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {width, 0}},
                      {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {width, 0}}};
  for (const Bar& bar : bars) {
    Engine::GameObject& object = frame.CreateChild(bar.name);
    object.AddComponent<Engine::RectTransform>().Set(bar.anchorMin, bar.anchorMax, bar.pivot, {0, 0},
                                                     bar.size);
    Ui::AddImage(object, "", color);
  }
}

}  // namespace

void BuildAccess(Engine::Scene& scene) {
  Engine::GameObject& manager = scene.CreateObject(Names::kAccessManager);
  manager.AddComponent<Access::KeyboardPlay>();
  manager.AddComponent<Access::HighContrastLook>();
  manager.AddComponent<Access::Announcements>();
  manager.AddComponent<Access::AccessManager>();

  Engine::GameObject& canvasObject = scene.CreateObject("AccessCanvas");
  Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingOrder = Theme::kCanvasFocus;
  Engine::GameObject& ring = Ui::Element(canvasObject, Names::kFocusRing, {0, 0}, {0, 0}, {10, 10});
  AddFrame(ring, "Outer", 0.0f, kOuterWidth, Engine::Color::Hex(0x1B2A30));
  AddFrame(ring, "Inner", kOuterWidth, kInnerWidth, Engine::Color::White());
}

}  // namespace Lexigrove::SceneContent
