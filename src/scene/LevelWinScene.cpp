// The level-win screen: a full-screen teal panel with confetti that slides
// over the finished board, a medal, the congratulation and the continue button.
//
//   LevelWinScreen             LevelWinScreenManager (its rectangle is animated)
//     Background, Glow, Confetti
//     SafeArea                 SafeAreaFitter
//       Badge
//       CongratulationsText
//       ContinueButton         Button; Label
#include "engine/GameObject.h"
#include "game/screens/LevelWinScreenManager.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {

void BuildLevelWinScreen(Engine::GameObject& canvas) {
  Engine::GameObject& screen = Ui::Stretched(canvas, "LevelWinScreen");
  Engine::GameObject& background = Ui::Stretched(screen, "Background");
  // The panel takes every press, so nothing behind it reacts while it is up.
  Ui::AddImage(background, "", Theme::kWinBackground).raycastTarget = true;
  Engine::GameObject& glow = Ui::Element(screen, "Glow", {0.5f, 0.56f}, {0, 0}, {1400, 1400});
  Ui::AddImage(glow, "ui_win_glow", Engine::Color::White());
  Engine::GameObject& confetti =
      Ui::Element(screen, "Confetti", {0.5f, 1.0f}, {0, 0}, {1080, 1100}, {0.5f, 1.0f});
  Ui::AddImage(confetti, "ui_confetti", Engine::Color::White());

  Engine::GameObject& safeArea = Ui::SafeArea(screen);
  Engine::GameObject& badge = Ui::Element(safeArea, "Badge", {0.5f, 0.585f}, {0, 0}, {440, 440});
  Ui::AddImage(badge, "ui_win_badge", Engine::Color::White());

  Engine::GameObject& text = Ui::Element(safeArea, "CongratulationsText", {0.5f, 0.385f}, {0, 0}, {960, 170});
  Engine::Text& congratulations =
      Ui::AddText(text, "Good Job!", Theme::kFontDisplay, 132.0f, Theme::kInkOnDark);
  congratulations.shrinkToFit = true;
  congratulations.minFontSize = 60.0f;

  Engine::GameObject& button = Ui::Element(safeArea, "ContinueButton", {0.5f, 0.2f}, {0, 0}, {680, 168});
  Ui::AddButton(button, "ui_button_primary", "Continue", 66.0f);

  screen.AddComponent<LevelWinScreen::LevelWinScreenManager>();
}

}  // namespace Lexigrove::SceneContent
