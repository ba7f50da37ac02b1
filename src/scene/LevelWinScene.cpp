// The level-win screen: a full-screen teal panel with falling confetti that
// slides over the finished board, a medal, the congratulation and the continue
// button.
//
//   LevelWinScreen             LevelWinScreenManager (its rectangle is animated)
//     Background, Glow
//     Confetti                 ConfettiFall; Piece, Piece, ... (plain rounded images)
//     SafeArea                 SafeAreaFitter
//       Badge
//       CongratulationsText
//       ContinueButton         Button; Label
#include <cstddef>

#include "engine/GameObject.h"
#include "game/core/ObjectNames.h"
#include "game/screens/ConfettiFall.h"
#include "game/screens/LevelWinScreenManager.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

constexpr int kConfettiPieces = 64;

}  // namespace

// Strips, squares and dots in the line colours, the orange and white.
Engine::GameObject& AddConfetti(Engine::GameObject& screen) {
  Engine::GameObject& confetti = Ui::Stretched(screen, Names::kConfetti);
  const Engine::Color colours[] = {Theme::kLineGreen,     Theme::kLinePurple, Theme::kLineYellow,
                                   Theme::kLineBlue,      Theme::kLineRed,    Theme::kPrimary,
                                   Engine::Color::White()};
  const Engine::Vec2 sizes[] = {{24, 52}, {28, 42}, {28, 28}, {16, 60}};
  for (int i = 0; i < kConfettiPieces; ++i) {
    const Engine::Vec2 size = sizes[static_cast<std::size_t>(i * 7 % 4)];
    Engine::GameObject& piece = Ui::Element(confetti, "Piece", {0.0f, 1.0f}, {0, 0}, size);
    Engine::Color colour = colours[static_cast<std::size_t>(i * 5 % 7)];
    colour.a = 0.7f + 0.3f * static_cast<float>(i * 37 % 10) / 9.0f;
    const float radius = size.x == size.y ? size.x * 0.5f : 4.0f;
    Ui::AddImage(piece, "", colour, radius).raycastTarget = false;
  }
  confetti.AddComponent<LevelWinScreen::ConfettiFall>();
  return confetti;
}

void BuildLevelWinScreen(Engine::GameObject& canvas) {
  Engine::GameObject& screen = Ui::Stretched(canvas, "LevelWinScreen");
  Engine::GameObject& background = Ui::Stretched(screen, Names::kBackground);
  // The panel takes every press, so nothing behind it reacts while it is up.
  Ui::AddImage(background, "", Theme::kWinBackground).raycastTarget = true;
  Engine::GameObject& glow = Ui::Element(screen, "Glow", {0.5f, 0.56f}, {0, 0}, {1400, 1400});
  Ui::AddImage(glow, "ui_win_glow", Engine::Color::White());
  AddConfetti(screen);

  Engine::GameObject& safeArea = Ui::SafeArea(screen);
  Engine::GameObject& badge = Ui::Element(safeArea, "Badge", {0.5f, 0.585f}, {0, 0}, {440, 440});
  Ui::AddImage(badge, "ui_win_badge", Engine::Color::White());

  Engine::GameObject& text =
      Ui::Element(safeArea, Names::kCongratulationsText, {0.5f, 0.385f}, {0, 0}, {960, 170});
  Engine::Text& congratulations =
      Ui::AddText(text, "Good Job!", Theme::kFontDisplay, 132.0f, Theme::kInkOnDark);
  congratulations.shrinkToFit = true;
  congratulations.minFontSize = 60.0f;

  Engine::GameObject& button =
      Ui::Element(safeArea, Names::kContinueButton, {0.5f, 0.2f}, {0, 0}, {680, 168});
  Ui::AddButton(button, "ui_button_primary", "Continue", 66.0f);

  screen.AddComponent<LevelWinScreen::LevelWinScreenManager>();
}

}  // namespace Lexigrove::SceneContent
