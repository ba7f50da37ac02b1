// The dialog host over every screen: a dark cover and, on a panel fitted to
// the safe area, the dialogs as white cards with an emblem over their top
// edge, a title, a line of text and their buttons.
//
//   DialogsScreen              Canvas (above the header), DialogsScreenManager
//     Background               the cover: its alpha is faded, a CanvasGroup dims it
//     DialogConfetti           ConfettiFall, while the challenge-complete dialog is up
//     SafeArea                 SafeAreaFitter
//       ChallengeCompleteDialog  Shadow, Card, Emblem, Title, Message, TimeValueTile, HintsValueTile,
//                                StreakValueTile, Countdown, DoneButton, StatisticsButton, ShareButton
//       TimesUpDialog            Shadow, Card, Emblem, Title, Message, WatchVideoButton, StartOverButton
//       SettingsDialog           Shadow, Card, Emblem, Title, ExitButton, SoundRow, VibrationRow (icon,
//                                label), SoundToggleButton, HapticFeedbackToggleButton, MyDataButton,
//                                MyDataNote
//       RateAppDialog            Shadow, Card, Emblem, Title, Message, ExitButton,
//                                AwesomeButton, MehButton, HateButton (each with a caption)
//       CriticalUpdateDialog     Shadow, Card, Emblem, Title, Message, UpdateButton, ExitButton
#include <string>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/access/AccessManager.h"
#include "game/access/AccessibilityDialog.h"
#include "game/core/ObjectNames.h"
#include "game/dialogs/ChallengeCompleteDialog.h"
#include "game/dialogs/CriticalUpdateDialog.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/dialogs/RateAppDialog.h"
#include "game/dialogs/SettingsDialog.h"
#include "game/dialogs/TimesUpDialog.h"
#include "game/stats/DailyCountdownLabel.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

constexpr float kCardWidth = 920.0f;
constexpr float kCardRadius = 56.0f;
constexpr float kEmblemSize = 250.0f;
// How dark the cover gets once it has faded in.
constexpr float kCoverOpacity = 0.58f;
constexpr Engine::Color kCover = Engine::Color::Hex(0x14232A);

// Distances below the card's top edge: the title under the emblem, then
// room for three lines of text.
constexpr float kTitleY = -200.0f;
constexpr float kMessageY = -365.0f;

// A dialog's object: a card of that height centred on the safe area, its
// shadow, and the emblem standing half over its top edge.
template <class DialogClass>
Engine::GameObject& Card(Engine::GameObject& safeArea, const std::string& name, float height,
                         const std::string& emblem) {
  Engine::GameObject& dialog = Ui::Element(safeArea, name, {0.5f, 0.5f}, {0, 0}, {kCardWidth, height});
  Engine::GameObject& shadow = Ui::Stretched(dialog, "Shadow");
  shadow.GetComponent<Engine::RectTransform>()->anchoredPosition = {0, -16};
  Ui::AddImage(shadow, "", Theme::kCardShadow.WithAlpha(0.22f), kCardRadius);
  Engine::GameObject& card = Ui::Stretched(dialog, "Card");
  // The card takes presses, so a tap beside a button goes nowhere.
  Ui::AddImage(card, "", Theme::kCard, kCardRadius).raycastTarget = true;
  Engine::GameObject& badge =
      Ui::Element(dialog, "Emblem", {0.5f, 1.0f}, {0, -12}, {kEmblemSize, kEmblemSize});
  Ui::AddImage(badge, emblem, Engine::Color::White());
  dialog.AddComponent<DialogClass>();
  return dialog;
}

void Title(Engine::GameObject& dialog, const std::string& text, float y = kTitleY) {
  Engine::GameObject& title = Ui::Element(dialog, Names::kTitle, {0.5f, 1.0f}, {0, y}, {720, 120});
  Engine::Text& label = Ui::AddText(title, text, Theme::kFontDisplay, 92.0f, Theme::kTitleInk);
  label.shrinkToFit = true;
  label.minFontSize = 56.0f;
}

Engine::Text& Message(Engine::GameObject& dialog, const std::string& text, float y = kMessageY) {
  Engine::GameObject& message = Ui::Element(dialog, Names::kMessage, {0.5f, 1.0f}, {0, y}, {780, 190});
  Engine::Text& label = Ui::AddText(message, text, Theme::kFontMedium, 46.0f, Theme::kInkSoft);
  label.wrap = true;
  label.lineSpacing = 1.25f;
  return label;
}

Engine::GameObject& PillButton(Engine::GameObject& dialog, const std::string& name, float y, bool primary,
                               const std::string& label) {
  const Engine::Vec2 size = primary ? Engine::Vec2{680, 168} : Engine::Vec2{680, 150};
  Engine::GameObject& button = Ui::Element(dialog, name, {0.5f, 1.0f}, {0, y}, size);
  Ui::AddButton(button, primary ? "ui_button_primary" : "ui_button_secondary", label,
                primary ? 64.0f : 56.0f);
  return button;
}

// A button drawn as its label only, for the way out that is not the main one.
Engine::GameObject& TextButton(Engine::GameObject& dialog, const std::string& name, float y,
                               const std::string& label) {
  Engine::GameObject& button = Ui::Element(dialog, name, {0.5f, 1.0f}, {0, y}, {520, 110});
  Ui::AddImage(button, "", Theme::kCard.WithAlpha(0.0f)).raycastTarget = true;
  button.AddComponent<Engine::Button>().pressedColor = {0.8f, 0.8f, 0.8f, 1.0f};
  Engine::GameObject& text = Ui::Stretched(button, "Label");
  Ui::AddText(text, label, Theme::kFontBold, 54.0f, Theme::kInkSoft);
  return button;
}

// The times-up card follows the video offer: with the video button hidden
// the card closes up, the start-over button becomes the main one and the
// text says so.
class TimesUpLook : public Engine::Behaviour {
 public:
  static constexpr float kFullHeight = 930.0f;
  static constexpr float kCappedHeight = 750.0f;
  void Awake() override {
    rect_ = gameObject()->GetComponent<Engine::RectTransform>();
    if (Engine::GameObject* watch = gameObject()->FindChild(Names::kWatchVideoButton)) watch_ = watch;
    if (Engine::GameObject* over = gameObject()->FindChild(Names::kStartOverButton)) {
      startOver_ = over->GetComponent<Engine::RectTransform>();
      startOverFace_ = over->GetComponent<Engine::Image>();
    }
    if (Engine::GameObject* message = gameObject()->FindChild(Names::kMessage))
      message_ = message->GetComponent<Engine::Text>();
  }
  void Update() override {
    const bool offersVideo = watch_ && watch_->activeSelf();
    if (startOver_) {
      startOver_->anchoredPosition.y = offersVideo ? -775.0f : -590.0f;
      startOver_->sizeDelta.y = offersVideo ? 150.0f : 168.0f;
    }
    if (startOverFace_) startOverFace_->sprite = offersVideo ? "ui_button_secondary" : "ui_button_primary";
    if (message_)
      message_->text = offersVideo ? "Watch a video for 30 more seconds, or start over with a new grid."
                                   : "Start the challenge over with a new grid and a full clock.";
    // The width may have been fitted to the screen: keep the proportions.
    if (rect_)
      rect_->sizeDelta.y = rect_->sizeDelta.x * (offersVideo ? kFullHeight : kCappedHeight) / kCardWidth;
  }

 private:
  Engine::RectTransform* rect_ = nullptr;
  Engine::GameObject* watch_ = nullptr;
  Engine::RectTransform* startOver_ = nullptr;
  Engine::Image* startOverFace_ = nullptr;
  Engine::Text* message_ = nullptr;
};

// One of the challenge-complete dialog's figures: a soft tile with the value
// over its caption.
void ResultTile(Engine::GameObject& dialog, const std::string& name, float x, float y,
                const std::string& caption) {
  Engine::GameObject& tile = Ui::Element(dialog, name + "Tile", {0.5f, 1.0f}, {x, y}, {256, 156});
  Ui::AddImage(tile, "", Theme::kPlayBackground, 32.0f);
  Engine::GameObject& value = Ui::Element(tile, name, {0.5f, 1.0f}, {0, -56}, {236, 84});
  Engine::Text& text = Ui::AddText(value, "", Theme::kFontDisplay, 68.0f, Theme::kInk);
  text.shrinkToFit = true;
  text.minFontSize = 36.0f;
  Engine::GameObject& label = Ui::Element(tile, name + "Caption", {0.5f, 0.0f}, {0, 34}, {236, 46});
  Ui::AddText(label, caption, Theme::kFontMedium, 34.0f, Theme::kInkSoft);
}

void BuildChallengeCompleteDialog(Engine::GameObject& safeArea) {
  Engine::GameObject& dialog = Card<DialogsScreen::ChallengeCompleteDialog>(
      safeArea, "ChallengeCompleteDialog", 1150.0f, "ui_win_badge");
  // The medal is drawn larger: its rays reach beyond the disc.
  Engine::RectTransform* emblem = dialog.FindChild("Emblem")->GetComponent<Engine::RectTransform>();
  emblem->sizeDelta = {330, 330};
  emblem->anchoredPosition = {0, -10};
  Title(dialog, "Challenge Complete!", -240.0f);
  Message(dialog, "You found every word in time.", -350.0f).lineSpacing = 1.1f;
  // How it went, and when the next challenge opens.
  ResultTile(dialog, "TimeValue", -280, -520, "Time");
  ResultTile(dialog, "HintsValue", 0, -520, "Hints");
  ResultTile(dialog, "StreakValue", 280, -520, "Streak");
  Engine::GameObject& countdown = Ui::Element(dialog, "Countdown", {0.5f, 1.0f}, {0, -668}, {780, 64});
  Ui::AddText(countdown, "", Theme::kFontBold, 46.0f, Theme::kSecondary);
  countdown.AddComponent<Stats::DailyCountdownLabel>();
  // The done button comes first: it is the first button of the dialog.
  PillButton(dialog, "DoneButton", -815.0f, true, "Done");
  for (const auto& [name, label, x] :
       {std::tuple{"StatisticsButton", "Statistics", -172.0f}, std::tuple{"ShareButton", "Share", 172.0f}}) {
    Engine::GameObject& button = Ui::Element(dialog, name, {0.5f, 1.0f}, {x, -1000.0f}, {330, 140});
    Ui::AddButton(button, "ui_button_secondary", label, 52.0f);
  }
}

void BuildTimesUpDialog(Engine::GameObject& safeArea) {
  Engine::GameObject& dialog = Card<DialogsScreen::TimesUpDialog>(
      safeArea, "TimesUpDialog", TimesUpLook::kFullHeight, "ui_dialog_clock");
  Title(dialog, "Time's Up!");
  Message(dialog, "Watch a video for 30 more seconds, or start over with a new grid.");
  Engine::GameObject& watch = PillButton(dialog, Names::kWatchVideoButton, -590.0f, true, "+30 Seconds");
  watch.FindChild("Label")->GetComponent<Engine::RectTransform>()->anchoredPosition = {40.0f, 6.0f};
  Engine::GameObject& play = Ui::Element(watch, "Icon", {0.0f, 0.5f}, {120.0f, 6.0f}, {84, 84});
  Ui::AddImage(play, "ui_play_icon", Engine::Color::White());
  PillButton(dialog, Names::kStartOverButton, -775.0f, false, "Start Over");
  dialog.AddComponent<TimesUpLook>();
}

// Shows the confetti exactly while the challenge-complete dialog is up
// (sliding in, shown or sliding out), unless the player asked for reduced
// motion.
class ConfettiBehindDialog : public Engine::Behaviour {
 public:
  void Awake() override {
    confetti_ = gameObject()->FindChild("DialogConfetti");
    if (Engine::GameObject* safeArea = gameObject()->FindChild("SafeArea"))
      dialog_ = safeArea->FindChild("ChallengeCompleteDialog");
  }
  void Update() override {
    if (!confetti_ || !dialog_) return;
    if (!access_) access_ = gameObject()->scene().FindComponent<Access::AccessManager>();
    const bool shown = dialog_->activeSelf() && !(access_ && access_->prefs().reduceMotion);
    if (confetti_->activeSelf() != shown) confetti_->SetActive(shown);
  }

 private:
  Engine::GameObject* confetti_ = nullptr;
  Engine::GameObject* dialog_ = nullptr;
  const Access::AccessManager* access_ = nullptr;
};

// The dialogs' close cross in the card's top-right corner.
void CloseCross(Engine::GameObject& dialog) {
  Engine::GameObject& exit = Ui::Element(dialog, Names::kExitButton, {1.0f, 1.0f}, {-76, -76}, {100, 100});
  Ui::AddImage(exit, "ui_close_icon", Engine::Color::White()).raycastTarget = true;
  exit.AddComponent<Engine::Button>().pressedColor = {0.8f, 0.8f, 0.8f, 1.0f};
}

// One row of the settings: an icon, a label and the switch at the right.
void SettingsRow(Engine::GameObject& dialog, const std::string& name, float y, const std::string& icon,
                 const std::string& label, const std::string& toggleName) {
  Engine::GameObject& row = Ui::Element(dialog, name, {0.5f, 1.0f}, {0, y}, {780, 130});
  Engine::GameObject& picture = Ui::Element(row, "Icon", {0.0f, 0.5f}, {50, 0}, {96, 96});
  Ui::AddImage(picture, icon, Engine::Color::White());
  Engine::GameObject& text = Ui::Element(row, "Label", {0.0f, 0.5f}, {130, 0}, {380, 90}, {0.0f, 0.5f});
  Engine::Text& labelText = Ui::AddText(text, label, Theme::kFontBold, 56.0f, Theme::kInk);
  labelText.alignment = Engine::TextAlign::Left;
  // The switch is the dialog's own child, as the dialog looks it up.
  Engine::GameObject& toggle = Ui::Element(dialog, toggleName, {0.5f, 1.0f}, {280, y}, {200, 112});
  Ui::AddImage(toggle, "ui_toggle_on", Engine::Color::White()).raycastTarget = true;
  toggle.AddComponent<Engine::Button>().pressedColor = {0.88f, 0.88f, 0.88f, 1.0f};
  auto& button = toggle.AddComponent<DialogsScreen::SettingsToggleButton>();
  button.onSprite = "ui_toggle_on";
  button.offSprite = "ui_toggle_off";
}

void BuildSettingsDialog(Engine::GameObject& safeArea) {
  Engine::GameObject& dialog =
      Card<DialogsScreen::SettingsDialog>(safeArea, "SettingsDialog", 940.0f, "ui_dialog_settings");
  Title(dialog, "Settings");
  CloseCross(dialog);
  SettingsRow(dialog, "SoundRow", -365.0f, "ui_sound_icon", "Sound", "SoundToggleButton");
  Engine::GameObject& rule = Ui::Element(dialog, "Rule", {0.5f, 1.0f}, {0, -442}, {780, 3});
  Ui::AddImage(rule, "", Theme::kCardShadow);
  SettingsRow(dialog, "VibrationRow", -520.0f, "ui_vibration_icon", "Vibration",
              "HapticFeedbackToggleButton");
  PillButton(dialog, Names::kMyDataButton, -712.0f, false, "My Data");
  Engine::GameObject& note = Ui::Element(dialog, "MyDataNote", {0.5f, 1.0f}, {0, -840}, {780, 60});
  Ui::AddText(note, "See, or ask us to delete, what we keep about you", Theme::kFontMedium, 34.0f,
              Theme::kInkSoft)
      .shrinkToFit = true;
}

void BuildRateAppDialog(Engine::GameObject& safeArea) {
  Engine::GameObject& dialog =
      Card<DialogsScreen::RateAppDialog>(safeArea, "RateAppDialog", 850.0f, "ui_dialog_rate");
  Title(dialog, "Enjoying Lexigrove?");
  Message(dialog, "Tell us how you like it. Your rating helps other players find the game.");
  CloseCross(dialog);

  struct Face {
    const char* name;
    const char* sprite;
    const char* caption;
    float x;
  };
  for (const Face& face : {Face{Names::kAwesomeButton, "ui_face_awesome", "Love it", -270.0f},
                           Face{Names::kMehButton, "ui_face_meh", "It's OK", 0.0f},
                           Face{Names::kHateButton, "ui_face_hate", "Not for me", 270.0f}}) {
    Engine::GameObject& button = Ui::Element(dialog, face.name, {0.5f, 1.0f}, {face.x, -590.0f}, {190, 190});
    Ui::AddImage(button, face.sprite, Engine::Color::White()).raycastTarget = true;
    button.AddComponent<Engine::Button>().pressedColor = {0.85f, 0.85f, 0.85f, 1.0f};
    Engine::GameObject& caption =
        Ui::Element(dialog, std::string(face.name) + "Caption", {0.5f, 1.0f}, {face.x, -735.0f}, {260, 70});
    Ui::AddText(caption, face.caption, Theme::kFontBold, 44.0f, Theme::kInk);
  }
}

void BuildCriticalUpdateDialog(Engine::GameObject& safeArea) {
  Engine::GameObject& dialog =
      Card<DialogsScreen::CriticalUpdateDialog>(safeArea, "CriticalUpdateDialog", 860.0f, "ui_dialog_update");
  // Not Now plays on, so the message recommends the update and says so.
  Title(dialog, "Update Available");
  Message(dialog,
          "A new version of Lexigrove is ready, with important fixes. Update now, or keep playing and "
          "update later.");
  PillButton(dialog, Names::kUpdateButton, -590.0f, true, "Update Now");
  TextButton(dialog, Names::kExitButton, -740.0f, "Not Now");
}

// The accessibility dialog: four rows of a label and a switch.
void BuildAccessibilityDialog(Engine::GameObject& safeArea) {
  Engine::GameObject& dialog =
      Card<Access::AccessibilityDialog>(safeArea, "AccessibilityDialog", 1000.0f, "ui_dialog_settings");
  Title(dialog, "Accessibility");
  CloseCross(dialog);
  const char* labels[] = {"High contrast", "Reduce motion", "More time", "Spoken feedback"};
  for (std::size_t i = 0; i < Access::AccessibilityDialog::TOGGLE_NAMES.size(); ++i) {
    const float y = -360.0f - 150.0f * static_cast<float>(i);
    Engine::GameObject& row =
        Ui::Element(dialog, std::string(labels[i]) + " Row", {0.5f, 1.0f}, {0, y}, {780, 130});
    Engine::GameObject& text = Ui::Element(row, "Label", {0.0f, 0.5f}, {30, 0}, {520, 90}, {0.0f, 0.5f});
    Engine::Text& labelText = Ui::AddText(text, labels[i], Theme::kFontBold, 56.0f, Theme::kInk);
    labelText.alignment = Engine::TextAlign::Left;
    labelText.shrinkToFit = true;
    Engine::GameObject& toggle =
        Ui::Element(dialog, Access::AccessibilityDialog::TOGGLE_NAMES[i], {0.5f, 1.0f}, {280, y}, {200, 112});
    Ui::AddImage(toggle, "ui_toggle_off", Engine::Color::White()).raycastTarget = true;
    toggle.AddComponent<Engine::Button>().pressedColor = {0.88f, 0.88f, 0.88f, 1.0f};
    auto& button = toggle.AddComponent<Access::AccessToggle>();
    button.onSprite = "ui_toggle_on";
    button.offSprite = "ui_toggle_off";
  }
}

// Every dialog the host shows, built hidden under its safe area. A new dialog
// is a builder above and one line here (and its field in DialogsScreenManager).
constexpr void (*kDialogs[])(Engine::GameObject& safeArea) = {
    BuildChallengeCompleteDialog, BuildTimesUpDialog,        BuildSettingsDialog,
    BuildRateAppDialog,           BuildCriticalUpdateDialog, BuildAccessibilityDialog,
};

}  // namespace

void BuildDialogsScreen(Engine::GameObject& canvas) {
  Engine::GameObject& host = Ui::Stretched(canvas, "DialogsScreen");
  host.AddComponent<Engine::Canvas>().referenceResolution = {1080, 1920};
  host.GetComponent<Engine::Canvas>()->sortingOrder = Theme::kCanvasDialogs;

  Engine::GameObject& cover = Ui::Stretched(host, Names::kBackground);
  // Takes every press, so nothing behind a dialog reacts.
  Ui::AddImage(cover, "", kCover).raycastTarget = true;
  cover.AddComponent<Engine::CanvasGroup>().alpha = kCoverOpacity;

  // Confetti falls behind the challenge-complete dialog, over the cover.
  Engine::GameObject& confetti = AddConfetti(host);
  // Named apart from the level-win screen's, which is found by its name.
  confetti.name = "DialogConfetti";
  confetti.SetActive(false);
  host.AddComponent<ConfettiBehindDialog>();

  Engine::GameObject& safeArea = Ui::SafeArea(host);
  for (auto build : kDialogs) build(safeArea);

  host.AddComponent<DialogsScreen::DialogsScreenManager>();
}

}  // namespace Lexigrove::SceneContent
