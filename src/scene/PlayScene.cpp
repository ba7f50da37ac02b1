// The play screen in the world: its background, the board, and the spin and
// hint buttons with their touch areas.
//
//   GameScreenManager          GameScreenManager
//     Background               the play area's fill, scaled by the layout
//     Wordbank, Grid           the board (BuildBoard)
//     SpinButton               SpinButton, BoxCollider2D; Plate, Icon
//     HighlightButton          HighlightButton, BoxCollider2D; Plate, Icon, Badge/Text
//     ClockCanvas / Clock      ClockManager (BuildClock)
//     Tutorial                 TutorialManager; Cover, Masks, Hand (BuildTutorial)
//
// The layout places each button at a point of the screen's edge: the spin
// button's graphic stands to the right of and below its point, the hint
// button's to the left of and below its point.
#include "engine/Physics2D.h"
#include "engine/Rendering.h"
#include "engine/Scene.h"
#include "game/core/ObjectNames.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/gameplay/HighlightButton.h"
#include "game/gameplay/SpinButton.h"
#include "scene/BoardScene.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

// A button's plate, world units at scale 1, and the offset of its centre
// from the point at which the layout places the button.
constexpr float kPlateSize = 2.7f;
constexpr float kPlateDrop = 1.15f;
constexpr float kIconSize = 1.7f;

Engine::SpriteRenderer& AddSprite(Engine::GameObject& object, const char* sprite, float size, int order,
                                  Engine::Color color = Engine::Color::White()) {
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>(sprite, Engine::Vec2(size, size));
  renderer.sortingOrder = order;
  renderer.color = color;
  return renderer;
}

// The plate, the icon and the touch area of an in-game button whose graphic
// is centred at centreX (button-local) below the button's point.
void BuildGameButtonGraphic(Engine::GameObject& button, float centreX, const char* icon) {
  const Engine::Vec3 centre{centreX, -kPlateDrop, 0.0f};
  button.AddComponent<Engine::BoxCollider2D>(Engine::Vec2(kPlateSize, kPlateSize),
                                             Engine::Vec2(centre.x, centre.y));
  Engine::GameObject& plate = button.CreateChild("Plate");
  plate.transform.localPosition = centre;
  AddSprite(plate, "ui_game_button", kPlateSize, Theme::kOrderGameButtons);
  Engine::GameObject& iconObject = button.CreateChild("Icon");
  iconObject.transform.localPosition = centre + Engine::Vec3{0.0f, 0.06f, 0.0f};
  AddSprite(iconObject, icon, kIconSize, Theme::kOrderGameButtons + 1);
}

}  // namespace

void BuildPlayScreen(Engine::Scene& scene) {
  Engine::GameObject& screen = scene.CreateObject(Names::kGameScreenManager);
  screen.AddComponent<GameScreen::GameScreenManager>();

  Engine::GameObject& background = screen.CreateChild(Names::kBackground);
  // While the play area has the colour that the camera clears to, drawing
  // its fill would change no pixel; it is drawn once the colours differ.
  AddSprite(background, "ui_fill", 1.0f, Theme::kOrderPlayBackground, Theme::kPlayBackground).enabled =
      Theme::kPlayBackground != Theme::kCameraBackground;

  BuildBoard(screen);

  Engine::GameObject& spin = screen.CreateChild(Names::kSpinButton);
  BuildGameButtonGraphic(spin, kPlateSize * 0.5f, "ui_spin_icon");
  spin.AddComponent<GameScreen::SpinButton>();

  Engine::GameObject& hint = screen.CreateChild(Names::kHighlightButton);
  const float hintCentreX = -(0.5f + kPlateSize * 0.5f);
  BuildGameButtonGraphic(hint, hintCentreX, "ui_hint_icon");
  // The counter: a disc on the plate's upper left corner.
  Engine::GameObject& badge = hint.CreateChild("Badge");
  badge.transform.localPosition = {hintCentreX - kPlateSize * 0.42f, -kPlateDrop + kPlateSize * 0.42f, 0.0f};
  AddSprite(badge, "ui_hint_badge", 1.25f, Theme::kOrderGameButtons + 2);
  Engine::GameObject& count = badge.CreateChild("Text");
  count.transform.localPosition = {0.0f, 0.02f, 0.0f};
  auto& label = count.AddComponent<Engine::TextMesh>();
  label.text = "-";
  label.font = Theme::kFontBold;
  label.fontSize = 0.62f;
  label.color = Theme::kButtonInk;
  label.sortingOrder = Theme::kOrderGameButtons + 3;
  hint.AddComponent<GameScreen::HighlightButton>();

  BuildClock(screen);
  BuildTutorial(screen);
}

}  // namespace Lexigrove::SceneContent
