/*
 * Fills a screen of figures and a bar chart from the statistics record and fades it in and out.
 * Awake finds the parts by object name, Init connects the managers and buttons and hides the
 * screen, and Show rebuilds all content through Refresh before it appears; Awake and Init must
 * therefore both come before Show. isShown_ tells whether the screen is meant to be open, and
 * fade_ holds the one running fade that Show and Hide replace in turn.
 */
#include "game/stats/StatisticsScreenManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/MainManager.h"
#include "game/data/Clock.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/stats/StatsManager.h"

namespace Lexigrove::Stats {
namespace {

// Accepts null, so a failed child lookup can be passed straight in.
Engine::Text* TextOf(Engine::GameObject* object) {
  return object ? object->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

void StatisticsScreenManager::Awake() {
  group = gameObject()->GetComponent<Engine::CanvasGroup>();
  Engine::GameObject* safeArea = gameObject()->FindChild("SafeArea");
  // Parts that are not found stay null, and later code checks each before use, so an incomplete
  // scene shows less instead of crashing.
  if (!safeArea) {
    Engine::Log::Error("StatisticsScreenManager: no \"SafeArea\" below \"" + gameObject()->name + "\".");
    return;
  }
  if (Engine::GameObject* close = safeArea->FindDescendant("CloseButton"))
    closeButton = close->GetComponent<Engine::Button>();
  if (Engine::GameObject* share = safeArea->FindDescendant("ShareButton"))
    shareButton = share->GetComponent<Engine::Button>();
  if (Engine::GameObject* chart = safeArea->FindDescendant("Chart")) {
    chartRect = chart->GetComponent<Engine::RectTransform>();
    chartEmpty = TextOf(chart->FindChild("ChartEmpty"));
    for (int i = 0; i < CHART_BARS; ++i) {
      Engine::GameObject* bar = chart->FindChild("Bar" + std::to_string(i));
      // A missing bar leaves its own slot empty; the others keep their positions because the slot
      // comes from the number in the name.
      if (!bar) continue;
      Bar& b = bars[static_cast<std::size_t>(i)];
      b.rect = bar->GetComponent<Engine::RectTransform>();
      b.image = bar->GetComponent<Engine::Image>();
      b.time = TextOf(bar->FindChild("Time"));
      b.number = TextOf(bar->FindChild("Number"));
    }
  }
}

void StatisticsScreenManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  statsManager = mainManager->statsManager;
  audioManager = mainManager->audioManager;
  vibrationManager = mainManager->vibrationManager;
  // The buttons must have been found by now, since a handler is attached only to a button that
  // exists.
  if (closeButton) closeButton->onClick = [this] { OnCloseButtonClicked(); };
  if (shareButton) shareButton->onClick = [this] { OnShareButtonClicked(); };
  isShown_ = false;
  gameObject()->SetActive(false);
}

void StatisticsScreenManager::Show() {
  if (isShown_) return;
  isShown_ = true;
  // Done before activation, so the old figures are not seen first.
  Refresh();
  gameObject()->SetActive(true);
  if (!group) return;
  // A fade left over from Hide would go on lowering the alpha and then deactivate the screen that
  // has just been opened.
  fade_.Stop();
  group->SetAlpha(0.0f);
  fade_ = Engine::Tweens::Fade(*group, 1.0f, FADE_IN_SECONDS);
}

void StatisticsScreenManager::Hide() {
  if (!isShown_) return;
  // Cleared when the fade begins, not when it ends, so clicks during the fade-out are ignored by
  // both handlers.
  isShown_ = false;
  if (!group) {
    gameObject()->SetActive(false);
    return;
  }
  fade_.Stop();
  fade_ = Engine::Tweens::Fade(*group, 0.0f, FADE_OUT_SECONDS).OnComplete([this] {
    gameObject()->SetActive(false);
  });
}

void StatisticsScreenManager::ClickFeedback() {
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();
}

void StatisticsScreenManager::OnCloseButtonClicked() {
  if (!isShown_) return;
  ClickFeedback();
  Hide();
}

void StatisticsScreenManager::OnShareButtonClicked() {
  if (!isShown_) return;
  ClickFeedback();
  statsManager->ShareLastResult();
}

// Looks the label up afresh on each call and quietly skips a name that is not there.
void StatisticsScreenManager::SetFigure(const std::string& name, const std::string& text) {
  Engine::GameObject* safeArea = gameObject()->FindChild("SafeArea");
  if (Engine::Text* label = safeArea ? TextOf(safeArea->FindDescendant(name)) : nullptr) label->text = text;
}

// Returns empty text both for a missing label and for a blank one.
std::string StatisticsScreenManager::FigureText(const std::string& name) const {
  Engine::GameObject* safeArea = gameObject()->FindChild("SafeArea");
  const Engine::Text* label = safeArea ? TextOf(safeArea->FindDescendant(name)) : nullptr;
  return label ? label->text : std::string();
}

void StatisticsScreenManager::Refresh() {
  const Statistics& stats = statsManager->statistics();
  const DailyTotals& daily = stats.daily;
  const std::int64_t now = Data::Clock::UnixNow();
  const auto number = [](std::int64_t n) { return std::to_string(n); };
  SetFigure("PlayedValue", number(daily.played));
  SetFigure("WinRateValue", number(WinRatePercent(daily)) + "%");
  // Worked out for now, so a lapsed streak shows 0 even though the record still holds the old
  // number.
  SetFigure("StreakValue", number(CurrentStreak(daily, now)));
  SetFigure("BestStreakValue", number(daily.bestStreak));
  SetFigure("BestTimeValue", daily.won > 0 ? FormatDuration(daily.bestSeconds) : "\u2013");
  SetFigure("AverageTimeValue", daily.won > 0 ? FormatDuration(AverageWinSeconds(daily)) : "\u2013");
  SetFigure("LevelsValue", number(stats.levels.completed));
  SetFigure("WordsValue", number(stats.levels.wordsFound));
  SetFigure("HintsValue", number(stats.levels.hintsUsed));
  SetFigure("SpinsValue", number(stats.levels.spins));
  SetFigure("TimePlayedValue", FormatDuration(static_cast<std::int64_t>(stats.levels.secondsPlayed)));

  // The newest CHART_BARS results, oldest at the left; the bars of a chart
  // that is not full yet wait empty at the right.
  const std::size_t count = std::min<std::size_t>(daily.results.size(), CHART_BARS);
  const std::size_t first = daily.results.size() - count;
  // slowest starts at 1 because it is a divisor below; fastest starts at 0, meaning no win found
  // yet.
  int slowest = 1;
  int fastest = 0;
  for (std::size_t i = first; i < daily.results.size(); ++i) {
    const DailyResult& r = daily.results[i];
    // Losses are left out of the scale, so a long lost game does not shrink the winning bars.
    if (!r.won) continue;
    slowest = std::max(slowest, r.seconds);
    fastest = fastest == 0 ? r.seconds : std::min(fastest, r.seconds);
  }
  const float height = chartRect ? chartRect->sizeDelta.y : 0.0f;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    Bar& bar = bars[i];
    // Every bar is written on each refresh, starting from the empty look, so nothing stays behind
    // from an earlier one.
    float share = EMPTY_BAR;
    Engine::Color colour = emptyColour;
    std::string time;
    std::string label;
    if (i < count) {
      const DailyResult& r = daily.results[first + i];
      label = number(r.number);
      if (r.won) {
        // As tall as its time beside the slowest of the chart; the fastest
        // stands out in its own colour.
        share = std::max(WON_BAR_MIN, static_cast<float>(r.seconds) / static_cast<float>(slowest));
        // With a slowest win of 120 s, one of 60 s gets a share of 0.5, unless WON_BAR_MIN is
        // higher. Wins that tie for the fastest time all take its colour, and a "+" marks one
        // played with more time.
        colour = r.seconds == fastest ? fastestColour : wonColour;
        time = FormatDuration(r.seconds) + (r.moreTime ? "+" : "");
      } else {
        share = LOST_BAR;
        colour = lostColour;
      }
    }
    // The floor of 6 keeps a bar from vanishing, also when there is no chart rectangle and height
    // is 0.
    if (bar.rect) bar.rect->sizeDelta.y = std::max(6.0f, share * height);
    if (bar.image) bar.image->color = colour;
    if (bar.time) bar.time->text = time;
    if (bar.number) bar.number->text = label;
  }
  if (chartEmpty) chartEmpty->gameObject()->SetActive(count == 0);
  // Enabled only when there is a result to share.
  if (shareButton) shareButton->interactable = statsManager->lastDailyResult() != nullptr;
}

}  // namespace Lexigrove::Stats
