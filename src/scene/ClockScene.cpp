// The daily challenge's clock: a canvas of its own under the play screen, so
// that it draws over the header bar (and under the side menu and the dialogs), with a pill in the middle of
// the bar holding a stopwatch and the time. The play screen's layout moves the pill onto the header; it stays
// empty (and invisible) in levels.
//
//   ClockCanvas                Canvas (above the header's bar)
//     Clock                    ClockManager, Image (the pill), Text (the time); Icon
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/gameplay/ClockManager.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

// The last seconds show on a warning colour.
constexpr int kWarningSeconds = 10;
constexpr float kFontSize = 66.0f;
constexpr float kLongFontSize = 50.0f;

// The pill shows only while the clock has a time, and warns in the last seconds.
class ClockLook : public Engine::Behaviour {
 public:
  void Awake() override {
    clock_ = gameObject()->GetComponent<GameScreen::ClockManager>();
    pill_ = gameObject()->GetComponent<Engine::Image>();
    if (Engine::GameObject* icon = gameObject()->FindChild("Icon"))
      icon_ = icon->GetComponent<Engine::Image>();
  }
  void Update() override {
    if (!clock_ || !clock_->textLabel) return;
    const bool shown = !clock_->textLabel->text.empty();
    const bool warning = shown && clock_->displayedSeconds <= kWarningSeconds;
    if (pill_)
      pill_->color = !shown ? pill_->color.WithAlpha(0.0f) : warning ? Theme::kLineRed : Theme::kHeaderDark;
    if (icon_) icon_->SetAlpha(shown ? 1.0f : 0.0f);
    // Hours ("1:00:00") take a smaller size, so the time keeps clear of the stopwatch.
    clock_->textLabel->fontSize = clock_->textLabel->text.size() > 5 ? kLongFontSize : kFontSize;
  }

 private:
  GameScreen::ClockManager* clock_ = nullptr;
  Engine::Image* pill_ = nullptr;
  Engine::Image* icon_ = nullptr;
};

}  // namespace

void BuildClock(Engine::GameObject& playScreen) {
  Engine::GameObject& clockCanvas = playScreen.CreateChild("ClockCanvas");
  Engine::Canvas& canvas = clockCanvas.AddComponent<Engine::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingOrder = Theme::kCanvasClock;

  Engine::GameObject& clock = Ui::Element(clockCanvas, "Clock", {0.5f, 1.0f}, {0, -80}, {340, 104});
  Ui::AddImage(clock, "", Theme::kHeaderDark, 52.0f);
  Engine::Text& time = Ui::AddText(clock, "", Theme::kFontDisplay, kFontSize, Theme::kInkOnDark);
  time.alignment = Engine::TextAlign::Center;
  Engine::GameObject& icon = Ui::Element(clock, "Icon", {0.0f, 0.5f}, {48, 2}, {62, 62});
  Ui::AddImage(icon, "ui_clock_icon", Engine::Color::White());
  clock.AddComponent<GameScreen::ClockManager>();
  clock.AddComponent<ClockLook>();
}

}  // namespace Lexigrove::SceneContent
