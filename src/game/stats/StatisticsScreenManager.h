#pragma once
// The statistics screen: the daily challenge's numbers (played, win rate,
// streaks, best and average winning time), a bar chart of the last 14 daily
// results, the levels' totals, a Share button for the newest daily result and
// a close button. Opened from the side menu's "Statistics" entry and from the
// challenge-complete dialog; it covers everything below it (the dialog
// included, which is there again once it closes). Closed by its close button
// and by the back key. Sits on the "StatisticsScreen" object under the
// user-interface canvas, on a canvas of its own.
//
// The scene provides, below the child "SafeArea": "CloseButton",
// "ShareButton", a text label per figure (PlayedValue, WinRateValue,
// StreakValue, BestStreakValue, BestTimeValue, AverageTimeValue,
// LevelsValue, WordsValue, HintsValue, SpinsValue, TimePlayedValue), and
// "Chart" with CHART_BARS bars "Bar0", ... (oldest first), each with the
// labels "Time" above and "Number" below, and "ChartEmpty".
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/core/Managers.h"

namespace Lexigrove::Stats {

class StatisticsScreenManager : public Engine::Behaviour {
 public:
  static constexpr int CHART_BARS = 14;
  static constexpr float FADE_IN_SECONDS = 0.25f;
  static constexpr float FADE_OUT_SECONDS = 0.2f;
  // A bar's share of the chart's height: a won challenge as its time beside
  // the slowest of the chart (never below WON_BAR_MIN), one not won, and a
  // place with no result yet.
  static constexpr float WON_BAR_MIN = 0.2f;
  static constexpr float LOST_BAR = 0.12f;
  static constexpr float EMPTY_BAR = 0.05f;

  MainManager* mainManager = nullptr;
  StatsManager* statsManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  Engine::CanvasGroup* group = nullptr;
  Engine::Button* closeButton = nullptr;
  Engine::Button* shareButton = nullptr;

  struct Bar {
    Engine::RectTransform* rect = nullptr;
    Engine::Image* image = nullptr;
    Engine::Text* time = nullptr;
    Engine::Text* number = nullptr;
  };
  std::array<Bar, CHART_BARS> bars{};
  // The bars' colours, set by the scene: won, the fastest win, not won, no result.
  Engine::Color wonColour = Engine::Color::White();
  Engine::Color fastestColour = Engine::Color::White();
  Engine::Color lostColour = Engine::Color::White();
  Engine::Color emptyColour = Engine::Color::White();
  Engine::RectTransform* chartRect = nullptr;
  Engine::Text* chartEmpty = nullptr;

  // Finds the buttons, labels and bars.
  void Awake() override;
  // Once at start-up: takes the managers, wires the buttons, hides the screen.
  void Init(MainManager* mainManager);
  // Fills in the figures as they stand now and fades the screen in.
  void Show();
  // Fades the screen out; nothing happens when it is not shown.
  void Hide();
  bool isShown() const { return isShown_; }

  // Writes every figure and bar from the statistics at now.
  void Refresh();
  void OnCloseButtonClicked();
  void OnShareButtonClicked();

  // The text of a figure's label, for tests and screenshots; empty when none.
  std::string FigureText(const std::string& name) const;

 private:
  void SetFigure(const std::string& name, const std::string& text);
  void ClickFeedback();

  bool isShown_ = false;
  Engine::Tween fade_;
};

}  // namespace Lexigrove::Stats
