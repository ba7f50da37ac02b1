// The tutorial's scene content under the play screen:
//
//   Tutorial                   TutorialManager
//     Cover                    a dark veil over the play area, drawn only outside the masks
//     Masks                    the window, in the letters container's frame
//       LineCapStart, LineCapEnd   round ends, a selection line's width across
//       Line                   the bar between them: one unit long, a line's width across
//     Hand                     the pointing hand, its fingertip on the object's position
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "game/core/Constants.h"
#include "game/core/ObjectNames.h"
#include "game/gameplay/TutorialManager.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

// The hand at scale 1, world units, and the pad of its fingertip in the
// sprite (from the lower left corner).
constexpr Engine::Vec2 kHandSize{2.9f, 3.2625f};
constexpr Engine::Vec2 kHandFingertip{0.196f, 0.878f};

}  // namespace

void BuildTutorial(Engine::GameObject& gameScreen) {
  Engine::GameObject& tutorial = gameScreen.CreateChild("Tutorial");

  Engine::GameObject& cover = tutorial.CreateChild(Names::kCover);
  auto& veil = cover.AddComponent<Engine::SpriteRenderer>("tutorial_cover", Engine::Vec2(1, 1));
  veil.color = Theme::kTutorialCover;
  veil.sortingOrder = Theme::kOrderTutorialCover;
  veil.maskInteraction = Engine::MaskInteraction::VisibleOutsideMask;

  Engine::GameObject& masks = tutorial.CreateChild(Names::kMasks);
  const float width = Utils::Constants::SELECTION_LINE_BASE_WIDTH;
  for (const char* capName : {"LineCapStart", "LineCapEnd"})
    masks.CreateChild(capName).AddComponent<Engine::SpriteMask>("tutorial_window_cap",
                                                                Engine::Vec2(width, width));
  masks.CreateChild(Names::kLine)
      .AddComponent<Engine::SpriteMask>("tutorial_window_bar", Engine::Vec2(1.0f, width));

  Engine::GameObject& hand = tutorial.CreateChild(Names::kHand);
  auto& handSprite = hand.AddComponent<Engine::SpriteRenderer>("tutorial_hand", kHandSize);
  handSprite.pivot = kHandFingertip;
  handSprite.sortingOrder = Theme::kOrderTutorialHand;

  tutorial.AddComponent<GameScreen::TutorialManager>();
}

}  // namespace Lexigrove::SceneContent
