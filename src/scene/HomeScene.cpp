// The home screen: the game's name, a small board with two found words as
// its emblem, the level button and the daily-challenge button.
//
//   HomeScreen                 HomeScreenManager
//     Backdrop
//     SafeArea                 SafeAreaFitter
//       Title, Tagline, Emblem
//       PlayLevelButton        Button; Label
//       DailyChallengeButton   Button, DailyCountdownLabel; Icon, Label
#include <string>

#include "engine/GameObject.h"
#include "game/core/ObjectNames.h"
#include "game/screens/HomeScreenManager.h"
#include "game/stats/DailyCountdownLabel.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

// The emblem's board: five rows of five letters; "FIND" runs down the first
// column and "WORD" along the second row, each under a line of a found word.
constexpr const char* kEmblemRows[] = {"FLEXI", "IWORD", "NAPUS", "DEGRO", "SVTEK"};
constexpr float kEmblemSize = 560.0f;
constexpr float kEmblemPadding = 44.0f;

void BuildEmblem(Engine::GameObject& parent) {
  Engine::GameObject& emblem =
      Ui::Element(parent, "Emblem", {0.5f, 0.52f}, {0, 0}, {kEmblemSize, kEmblemSize});
  Engine::GameObject& shadow = Ui::Stretched(emblem, "Shadow");
  shadow.GetComponent<Engine::RectTransform>()->anchoredPosition = {0, -12};
  Ui::AddImage(shadow, "", Theme::kCardShadow, 40.0f);
  Engine::GameObject& card = Ui::Stretched(emblem, "Card");
  Ui::AddImage(card, "", Theme::kCard, 40.0f);

  const float cell = (kEmblemSize - 2.0f * kEmblemPadding) / 5.0f;
  auto cellCentre = [&](int col, int row) {
    return Engine::Vec2{-kEmblemSize * 0.5f + kEmblemPadding + cell * (static_cast<float>(col) + 0.5f),
                        kEmblemSize * 0.5f - kEmblemPadding - cell * (static_cast<float>(row) + 0.5f)};
  };
  const float lineWidth = cell * 0.78f;
  // "FIND": column 0, rows 0 to 3.
  {
    const Engine::Vec2 top = cellCentre(0, 0);
    const Engine::Vec2 bottom = cellCentre(0, 3);
    Engine::GameObject& line = Ui::Element(emblem, "LineFind", {0.5f, 0.5f}, (top + bottom) * 0.5f,
                                           {lineWidth, top.y - bottom.y + lineWidth});
    Ui::AddImage(line, "", Theme::kLineGreen.WithAlpha(0.85f), lineWidth * 0.5f);
  }
  // "WORD": row 1, columns 1 to 4.
  {
    const Engine::Vec2 left = cellCentre(1, 1);
    const Engine::Vec2 right = cellCentre(4, 1);
    Engine::GameObject& line = Ui::Element(emblem, "LineWord", {0.5f, 0.5f}, (left + right) * 0.5f,
                                           {right.x - left.x + lineWidth, lineWidth});
    Ui::AddImage(line, "", Theme::kLineYellow.WithAlpha(0.9f), lineWidth * 0.5f);
  }
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      Engine::GameObject& letter =
          Ui::Element(emblem, "Letter", {0.5f, 0.5f}, cellCentre(col, row), {cell, cell});
      Ui::AddText(letter, std::string(1, kEmblemRows[row][col]), Theme::kFontBold, cell * 0.62f,
                  Theme::kBoardLetterInk);
    }
  }
}

}  // namespace

void BuildHomeScreen(Engine::GameObject& canvas) {
  Engine::GameObject& home = Ui::Stretched(canvas, "HomeScreen");
  Engine::GameObject& backdrop = Ui::Stretched(home, "Backdrop");
  Ui::AddImage(backdrop, "", Theme::kPlayBackground);
  Engine::GameObject& safeArea = Ui::SafeArea(home);

  Engine::GameObject& title = Ui::Element(safeArea, Names::kTitle, {0.5f, 0.805f}, {0, 0}, {960, 190});
  Ui::AddText(title, "Lexigrove", Theme::kFontDisplay, 168.0f, Theme::kTitleInk);
  Engine::GameObject& tagline = Ui::Element(safeArea, "Tagline", {0.5f, 0.735f}, {0, 0}, {900, 70});
  Ui::AddText(tagline, "Find every hidden word", Theme::kFontMedium, 50.0f, Theme::kInkSoft);

  BuildEmblem(safeArea);

  Engine::GameObject& play =
      Ui::Element(safeArea, Names::kPlayLevelButton, {0.5f, 0.255f}, {0, 0}, {680, 168});
  Ui::AddButton(play, "ui_button_primary", "Play Level 1", 66.0f);

  Engine::GameObject& daily =
      Ui::Element(safeArea, Names::kDailyChallengeButton, {0.5f, 0.145f}, {0, 0}, {680, 150});
  Ui::AddButton(daily, "ui_button_secondary", "Daily Challenge", 54.0f);
  // The label moves right to make room for the calendar.
  daily.FindChild("Label")->GetComponent<Engine::RectTransform>()->anchoredPosition = {38.0f, 6.0f};
  Engine::GameObject& calendar = Ui::Element(daily, "Icon", {0.0f, 0.5f}, {92.0f, 6.0f}, {78, 78});
  Ui::AddImage(calendar, "ui_calendar_icon", Engine::Color::White());
  // While the challenge is locked the label counts down to the next one.
  daily.AddComponent<Stats::DailyCountdownLabel>();

  home.AddComponent<HomeScreen::HomeScreenManager>();
}

}  // namespace Lexigrove::SceneContent
