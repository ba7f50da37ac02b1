// The statistics screen: on the play area's warm background, a card of the
// daily challenge's figures with a bar chart of the last 14 results, a card
// of the levels' totals, and the Share button; the close cross at the top.
//
//   StatisticsScreen           Canvas (over the dialogs), CanvasGroup (its fade), StatisticsScreenManager
//     Backdrop                 takes every press, so nothing behind reacts
//     SafeArea                 SafeAreaFitter
//       Title, CloseButton
//       DailyCard              Shadow, Card, Heading, six figures (value + caption), ChartTitle,
//         Chart                Bar0 ... Bar13 (each with Time above, Number below), ChartEmpty
//       LevelsCard             Shadow, Card, Heading, five figures
//       ShareButton            Button; Icon, Label
#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/stats/StatisticsScreenManager.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

constexpr float kCardRadius = 48.0f;
// The cards' margin at either side, as a share of the width: the width in
// canvas units differs between devices, so everything across a card is
// placed by shares of its width.
constexpr float kCardMargin = 0.045f;
constexpr float kChartMargin = 0.05f;
constexpr float kChartHeight = 180.0f;

// A white card as wide as the safe area less its margins, hanging from the
// safe area's top edge at y.
Engine::GameObject& Card(Engine::GameObject& safeArea, const std::string& name, float y, float height,
                         const std::string& heading) {
  Engine::GameObject& card = safeArea.CreateChild(name);
  card.AddComponent<Engine::RectTransform>().Set({kCardMargin, 1.0f}, {1.0f - kCardMargin, 1.0f},
                                                 {0.5f, 1.0f}, {0, y}, {0, height});
  Engine::GameObject& shadow = Ui::Stretched(card, "Shadow");
  shadow.GetComponent<Engine::RectTransform>()->anchoredPosition = {0, -12};
  Ui::AddImage(shadow, "", Theme::kCardShadow, kCardRadius);
  Engine::GameObject& face = Ui::Stretched(card, "Card");
  Ui::AddImage(face, "", Theme::kCard, kCardRadius);
  Engine::GameObject& title = Ui::Element(card, "Heading", {0.5f, 1.0f}, {0, -70}, {860, 80});
  Ui::AddText(title, heading, Theme::kFontBold, 54.0f, Theme::kTitleInk);
  return card;
}

// A figure centred at that share of the card's width: its value large, its
// caption small below it.
void Figure(Engine::GameObject& card, const std::string& name, float x, float y, const std::string& caption) {
  Engine::GameObject& value = Ui::Element(card, name, {x, 1.0f}, {0, y}, {290, 96});
  Engine::Text& text = Ui::AddText(value, "0", Theme::kFontDisplay, 76.0f, Theme::kInk);
  text.shrinkToFit = true;
  text.minFontSize = 40.0f;
  Engine::GameObject& label = Ui::Element(card, name + "Caption", {x, 1.0f}, {0, y - 70}, {290, 50});
  Engine::Text& captionText = Ui::AddText(label, caption, Theme::kFontMedium, 36.0f, Theme::kInkSoft);
  captionText.shrinkToFit = true;
  captionText.minFontSize = 24.0f;
}

void Chart(Engine::GameObject& card, float y) {
  Engine::GameObject& title = Ui::Element(card, "ChartTitle", {0.5f, 1.0f}, {0, y}, {860, 56});
  Ui::AddText(title, "Last 14 daily challenges", Theme::kFontMedium, 38.0f, Theme::kInkSoft);
  Engine::GameObject& chart = card.CreateChild("Chart");
  chart.AddComponent<Engine::RectTransform>().Set({kChartMargin, 1.0f}, {1.0f - kChartMargin, 1.0f},
                                                  {0.5f, 1.0f}, {0, y - 90}, {0, kChartHeight});
  // The base line under the bars.
  Engine::GameObject& base = chart.CreateChild("Base");
  base.AddComponent<Engine::RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 0.5f}, {0, -2}, {0, 4});
  Ui::AddImage(base, "", Theme::kCardShadow, 2.0f);
  constexpr int kBars = Stats::StatisticsScreenManager::CHART_BARS;
  // A place is at least this wide on any device (a card of 900 units).
  const float slot = 900.0f * (1.0f - 2.0f * kChartMargin) / static_cast<float>(kBars);
  for (int i = 0; i < kBars; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(kBars);
    Engine::GameObject& bar =
        Ui::Element(chart, "Bar" + std::to_string(i), {x, 0.0f}, {0, 0}, {slot * 0.62f, 10}, {0.5f, 0.0f});
    Ui::AddImage(bar, "", Theme::kCardShadow, 8.0f);
    // The time stands on the bar's top; the number under the base line.
    Engine::GameObject& time = Ui::Element(bar, "Time", {0.5f, 1.0f}, {0, 4}, {slot + 6, 34}, {0.5f, 0.0f});
    Engine::Text& timeText = Ui::AddText(time, "", Theme::kFontBold, 25.0f, Theme::kInk);
    timeText.shrinkToFit = true;
    timeText.minFontSize = 16.0f;
    Engine::GameObject& number = Ui::Element(bar, "Number", {0.5f, 0.0f}, {0, -12}, {slot, 34}, {0.5f, 1.0f});
    Engine::Text& numberText = Ui::AddText(number, "", Theme::kFontMedium, 26.0f, Theme::kInkSoft);
    numberText.shrinkToFit = true;
    numberText.minFontSize = 16.0f;
  }
  Engine::GameObject& empty = Ui::Element(chart, "ChartEmpty", {0.5f, 0.5f}, {0, 20}, {800, 60});
  Ui::AddText(empty, "Your daily results will show here", Theme::kFontMedium, 36.0f, Theme::kInkSoft)
      .shrinkToFit = true;
}

}  // namespace

void BuildStatisticsScreen(Engine::GameObject& canvas) {
  Engine::GameObject& screen = Ui::Stretched(canvas, "StatisticsScreen");
  auto& ownCanvas = screen.AddComponent<Engine::Canvas>();
  ownCanvas.referenceResolution = {1080, 1920};
  ownCanvas.sortingOrder = Theme::kCanvasStatistics;
  screen.AddComponent<Engine::CanvasGroup>();

  Engine::GameObject& backdrop = Ui::Stretched(screen, "Backdrop");
  Ui::AddImage(backdrop, "", Theme::kPlayBackground).raycastTarget = true;
  Engine::GameObject& safeArea = Ui::SafeArea(screen);

  Engine::GameObject& title = Ui::Element(safeArea, "Title", {0.5f, 1.0f}, {0, -110}, {700, 130});
  Ui::AddText(title, "Statistics", Theme::kFontDisplay, 96.0f, Theme::kTitleInk);
  Engine::GameObject& close = Ui::Element(safeArea, "CloseButton", {1.0f, 1.0f}, {-96, -110}, {110, 110});
  Ui::AddImage(close, "ui_close_icon", Engine::Color::White()).raycastTarget = true;
  close.AddComponent<Engine::Button>().pressedColor = {0.8f, 0.8f, 0.8f, 1.0f};

  constexpr float kLeft = 1.0f / 6.0f, kMiddle = 0.5f, kRight = 5.0f / 6.0f;
  Engine::GameObject& daily = Card(safeArea, "DailyCard", -200, 890, "Daily Challenge");
  Figure(daily, "PlayedValue", kLeft, -170, "Played");
  Figure(daily, "WinRateValue", kMiddle, -170, "Win rate");
  Figure(daily, "StreakValue", kRight, -170, "Streak");
  Figure(daily, "BestStreakValue", kLeft, -330, "Best streak");
  Figure(daily, "BestTimeValue", kMiddle, -330, "Best time");
  Figure(daily, "AverageTimeValue", kRight, -330, "Average time");
  Chart(daily, -480);
  Engine::GameObject& legend = Ui::Element(daily, "Legend", {0.5f, 1.0f}, {0, -838}, {860, 46});
  Ui::AddText(legend, "Bars: time to win  \u00b7  orange: fastest  \u00b7  red: not finished",
              Theme::kFontMedium, 30.0f, Theme::kInkSoft)
      .shrinkToFit = true;

  Engine::GameObject& levels = Card(safeArea, "LevelsCard", -1120, 440, "Levels");
  Figure(levels, "LevelsValue", kLeft, -170, "Completed");
  Figure(levels, "WordsValue", kMiddle, -170, "Words found");
  Figure(levels, "HintsValue", kRight, -170, "Hints used");
  Figure(levels, "SpinsValue", 1.0f / 3.0f, -315, "Spins");
  Figure(levels, "TimePlayedValue", 2.0f / 3.0f, -315, "Time played");

  Engine::GameObject& share = Ui::Element(safeArea, "ShareButton", {0.5f, 0.0f}, {0, 215}, {680, 168});
  Ui::AddButton(share, "ui_button_primary", "Share", 64.0f);

  auto& manager = screen.AddComponent<Stats::StatisticsScreenManager>();
  manager.wonColour = Theme::kSecondary;
  manager.fastestColour = Theme::kPrimary;
  manager.lostColour = Theme::kLineRed;
  manager.emptyColour = Theme::kCardShadow;
}

}  // namespace Lexigrove::SceneContent
