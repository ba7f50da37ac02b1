// The scene content of the online services and of the platform's own
// screens: the service managers ("FirebaseManager", "AdjustManager",
// "AlertsManager", "AdsManager"), the splash screen ("SplashScreenManager"
// with "SplashLogo" / "Gears" / "GearBig", "GearSmall"), and the overlay
// canvas "PlatformOverlay", above every other one, on which the desktop
// clients draw native alerts and house videos.
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "game/core/ObjectNames.h"
#include "game/device/AlertsManager.h"
#include "game/screens/SplashScreenManager.h"
#include "game/services/AdjustManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "platform/Alerts.h"
#include "platform/HouseAds.h"
#include "platform/WebView.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

// Above every world drawable: the splash covers the world while the game starts.
constexpr int kOrderSplash = 5000;

// The platform's neutral alert look, unlike the game's own dialogs.
constexpr Engine::Color kAlertScrim = Engine::Color::Hex(0x000000, 0.42f);
constexpr Engine::Color kAlertCard = Engine::Color::Hex(0xFAFAFA);
constexpr Engine::Color kAlertInk = Engine::Color::Hex(0x1F1F1F);
constexpr Engine::Color kAlertInkSoft = Engine::Color::Hex(0x444746);
constexpr Engine::Color kAlertAccent = Engine::Color::Hex(0x1A73E8);

// Shows the top alert of the desktop alert client, with its title (if any),
// its message and its one button (if any), which closes it.
class AlertOverlay : public Engine::Behaviour {
 public:
  // Collects the parts that BuildAlert made, by name, so the tree must stand before this runs and
  // a renamed child has to be renamed in both places.
  void Awake() override {
    Engine::GameObject& self = *gameObject();
    panel_ = self.FindChild("Alert");
    Engine::GameObject* card = panel_ ? panel_->FindChild("Card") : nullptr;
    if (!card) return;
    card_ = card->GetComponent<Engine::RectTransform>();
    title_ = card->FindChild(Names::kTitle)->GetComponent<Engine::Text>();
    message_ = card->FindChild(Names::kMessage)->GetComponent<Engine::Text>();
    buttonObject_ = card->FindChild(Names::kButton);
    buttonLabel_ = buttonObject_->FindChild("Label")->GetComponent<Engine::Text>();
    // The client is looked up at the press, not kept in the lambda. With an alert client of
    // another type the cast gives null and the press does nothing. The panel is not hidden here:
    // the next Update reads the list again and shows the next alert or none.
    buttonObject_->GetComponent<Engine::Button>()->onClick = [] {
      if (auto* alerts = dynamic_cast<Platform::DesktopAlerts*>(&Platform::Alerts::Get()))
        alerts->DismissTop();
    };
    // Hidden until Update finds an alert. The component sits on the overlay and not on this panel,
    // so switching the panel off leaves the component's own object active.
    panel_->SetActive(false);
  }
  void Update() override {
    if (!panel_) return;
    auto* alerts = dynamic_cast<Platform::DesktopAlerts*>(&Platform::Alerts::Get());
    // True only when the cast succeeded and the list holds an alert; the code after the early
    // return relies on both, for the pointer and for back().
    const bool show = alerts && !alerts->openAlerts().empty();
    if (panel_->activeSelf() != show) panel_->SetActive(show);
    // An open web page lies over the game's window: it steps aside for the alert.
    Platform::WebViews::Get().SetCovered(show);
    // Returns only after SetCovered has had its value, so the web page is also uncovered in the
    // frame that finds the list empty.
    if (!show) return;
    // Read afresh every frame and not kept in a field, so the card follows the list as alerts come
    // and go.
    const Platform::AlertRequest& alert = alerts->openAlerts().back();
    title_->gameObject()->SetActive(alert.title.has_value());
    // The card is reused from alert to alert: the empty text replaces the title of the one before.
    title_->text = alert.title.value_or("");
    message_->text = alert.message;
    // Without a title the card is shorter and the message takes the title's place.
    card_->sizeDelta.y = alert.title ? 520.0f : 420.0f;
    // Offsets from the card's middle. With a title the card reaches 260 above its middle and the
    // message sits 300 below the top edge (260 + 40); without one it reaches 210 and the message
    // sits 180 below it (210 - 30).
    message_->gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition = {
        0.0f, alert.title ? -40.0f : 30.0f};
    // An alert without a button title gives the player nothing to press here: it stays until it
    // leaves the client's list.
    buttonObject_->SetActive(alert.buttonTitle.has_value());
    buttonLabel_->text = alert.buttonTitle.value_or("");
  }

 private:
  // All of these point into the object tree, are found once in Awake and are not owned here. A
  // null panel_ makes Update do nothing.
  Engine::GameObject* panel_ = nullptr;
  Engine::RectTransform* card_ = nullptr;
  Engine::Text* title_ = nullptr;
  Engine::Text* message_ = nullptr;
  Engine::GameObject* buttonObject_ = nullptr;
  Engine::Text* buttonLabel_ = nullptr;
};

// Plays the desktop ad client's house video: counts it down in real time,
// shows what is left, and lets the player close it early.
class HouseVideoOverlay : public Engine::Behaviour {
 public:
  // Finds the changing parts of the tree from BuildHouseVideo, which must be complete by then; the
  // texts and shapes that stay the same are not looked up.
  void Awake() override {
    panel_ = gameObject()->FindChild("HouseVideo");
    Engine::GameObject* safe = panel_ ? panel_->FindChild(Names::kSafeArea) : nullptr;
    if (!safe) return;
    Engine::GameObject* card = safe->FindChild("Card");
    countdown_ = safe->FindChild("Countdown")->GetComponent<Engine::Text>();
    progress_ = card->FindChild("Progress")->FindChild("Fill")->GetComponent<Engine::RectTransform>();
    // Takes the full width from the fill as built (760), before Update first changes it, so the
    // bar's length is set in one place, the layout.
    progressWidth_ = progress_->sizeDelta.x;
    sweep_ = card->FindChild("Sweep")->GetComponent<Engine::RectTransform>();
    reward_ = card->FindChild("Reward")->GetComponent<Engine::Text>();
    // Only tells the client to close. Update hides the panel once isShowing() turns false.
    safe->FindChild(Names::kCloseButton)->GetComponent<Engine::Button>()->onClick = [] {
      if (auto* ads = dynamic_cast<Platform::HouseAds*>(&Platform::Ads::Get())) ads->Close();
    };
    panel_->SetActive(false);
  }
  void Update() override {
    if (!panel_) return;
    auto* ads = dynamic_cast<Platform::HouseAds*>(&Platform::Ads::Get());
    const bool show = ads && ads->isShowing();
    if (panel_->activeSelf() != show) panel_->SetActive(show);
    if (!show) return;
    // The video's clock is driven from here, one frame at a time while it shows. Unscaled time
    // keeps it running at real speed even if the game's time is slowed or stopped.
    ads->Advance(Engine::Time::unscaledDeltaTime());
    // Advance may have ended the video, so the state is asked again; the panel then goes in this
    // same frame instead of showing one more.
    if (!ads->isShowing()) {
      panel_->SetActive(false);
      return;
    }
    const float total = ads->videoSeconds();
    const float left = ads->remainingSeconds();
    // Rounded up, so 4.2 seconds left reads "5 s" and the last second reads "1 s"; 0 appears only
    // when nothing is left.
    countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    // The share already played: with 30 seconds in total and 7.5 left it is 0.75, a bar of 570 out
    // of 760. A video of no length counts as fully played, which avoids dividing by zero.
    const float done = total > 0.0f ? 1.0f - left / total : 1.0f;
    progress_->sizeDelta.x = progressWidth_ * done;
    // A highlight sweeps across the word on the card, over and over.
    const float phase = std::fmod(total - left, 1.6f) / 1.6f;
    // Each pass takes 1.6 seconds from -310, where BuildHouseVideo places the sweep, to 310. After
    // 0.4 seconds the phase is 0.25 and x is -155.
    sweep_->anchoredPosition.x = -310.0f + 620.0f * phase;
    // Every placement other than "MORE_TIME" gets the highlighter text, so a new placement with
    // another reward needs its own case here.
    reward_->text = ads->placement() == "MORE_TIME" ? "Watch to the end for 30 more seconds"
                                                    : "Watch to the end for a free highlighter";
  }

 private:
  Engine::GameObject* panel_ = nullptr;
  Engine::Text* countdown_ = nullptr;
  Engine::RectTransform* progress_ = nullptr;
  float progressWidth_ = 0.0f;
  Engine::RectTransform* sweep_ = nullptr;
  Engine::Text* reward_ = nullptr;
};

// Builds the card empty: AlertOverlay fills in the texts and chooses which parts show. The sizes
// here are those of an alert with a title.
void BuildAlert(Engine::GameObject& overlay) {
  Engine::GameObject& panel = Ui::Stretched(overlay, "Alert");
  Ui::AddImage(panel, "", kAlertScrim).raycastTarget = true;  // the alert takes every press
  Engine::GameObject& card = Ui::Element(panel, "Card", {0.5f, 0.5f}, {0, 0}, {840, 520});
  Ui::AddImage(card, "", kAlertCard, 40.0f).raycastTarget = true;
  Engine::GameObject& title = Ui::Element(card, Names::kTitle, {0.5f, 1.0f}, {0, -92}, {740, 80});
  Engine::Text& titleText = Ui::AddText(title, "", Theme::kFontBold, 52.0f, kAlertInk);
  titleText.alignment = Engine::TextAlign::Left;
  titleText.shrinkToFit = true;
  Engine::GameObject& message = Ui::Element(card, Names::kMessage, {0.5f, 0.5f}, {0, -40}, {740, 260});
  Engine::Text& messageText = Ui::AddText(message, "", Theme::kFontMedium, 40.0f, kAlertInkSoft);
  messageText.alignment = Engine::TextAlign::Left;
  // A message can be of any length: it wraps within the 740 by 260 box and may shrink from 40 down
  // to 26.
  messageText.wrap = true;
  messageText.shrinkToFit = true;
  messageText.minFontSize = 26.0f;
  // Anchored by its lower right corner to the card's, so it keeps its distance from that corner
  // when AlertOverlay makes the card shorter.
  Engine::GameObject& button =
      Ui::Element(card, Names::kButton, {1.0f, 0.0f}, {-60, 56}, {220, 96}, {1.0f, 0.0f});
  // The accent colour of the label at 8 %, written out again: change it together with
  // kAlertAccent. The radius is half the height, which makes the ends round.
  Ui::AddImage(button, "", Engine::Color::Hex(0x1A73E8, 0.08f), 48.0f).raycastTarget = true;
  button.AddComponent<Engine::Button>();
  Engine::GameObject& label = Ui::Stretched(button, "Label");
  Ui::AddText(label, "", Theme::kFontBold, 44.0f, kAlertAccent).shrinkToFit = true;
}

void BuildHouseVideo(Engine::GameObject& overlay) {
  Engine::GameObject& panel = Ui::Stretched(overlay, "HouseVideo");
  // Lies on the whole panel and not in the safe area, so it reaches the screen's edges and takes
  // the presses meant for the game behind.
  Ui::AddImage(panel, "", Engine::Color::Hex(0x17282B)).raycastTarget = true;
  Engine::GameObject& safe = Ui::SafeArea(panel);

  Engine::GameObject& badge = Ui::Element(safe, "Badge", {0.0f, 1.0f}, {60, -70}, {170, 64}, {0.0f, 0.5f});
  Ui::AddImage(badge, "", Engine::Color::Hex(0xFFFFFF, 0.14f), 32.0f);
  Engine::GameObject& badgeText = Ui::Stretched(badge, "Label");
  Ui::AddText(badgeText, "AD", Theme::kFontBold, 36.0f, Theme::kInkOnDark);

  Engine::GameObject& close =
      Ui::Element(safe, Names::kCloseButton, {1.0f, 1.0f}, {-60, -70}, {200, 88}, {1.0f, 0.5f});
  Ui::AddImage(close, "", Engine::Color::Hex(0xFFFFFF, 0.16f), 44.0f).raycastTarget = true;
  close.AddComponent<Engine::Button>();
  Engine::GameObject& closeLabel = Ui::Stretched(close, "Label");
  Ui::AddText(closeLabel, "Close", Theme::kFontBold, 40.0f, Theme::kInkOnDark);
  // Closing early earns nothing; the overlay says so under the button.
  Engine::GameObject& note =
      Ui::Element(safe, "CloseNote", {1.0f, 1.0f}, {-60, -140}, {440, 50}, {1.0f, 0.5f});
  Engine::Text& noteText = Ui::AddText(note, "Closing now skips the reward", Theme::kFontMedium, 28.0f,
                                       Engine::Color::Hex(0xFFFFFF, 0.6f));
  noteText.alignment = Engine::TextAlign::Right;

  // The "video": a card with the game's name and a word being marked.
  Engine::GameObject& card = Ui::Element(safe, "Card", {0.5f, 0.5f}, {0, 80}, {880, 980});
  Ui::AddImage(card, "", Theme::kHeader, 56.0f);
  Engine::GameObject& name = Ui::Element(card, "Name", {0.5f, 1.0f}, {0, -150}, {760, 140});
  Ui::AddText(name, "Lexigrove", Theme::kFontDisplay, 120.0f, Theme::kInkOnDark).shrinkToFit = true;
  Engine::GameObject& pitch = Ui::Element(card, "Pitch", {0.5f, 1.0f}, {0, -270}, {760, 70});
  Ui::AddText(pitch, "A new grid every game. A new challenge every day.", Theme::kFontMedium, 36.0f,
              Engine::Color::Hex(0xFFFFFF, 0.85f))
      .shrinkToFit = true;
  Engine::GameObject& board = Ui::Element(card, "Board", {0.5f, 0.5f}, {0, -40}, {760, 300});
  Ui::AddImage(board, "", Theme::kCard, 36.0f);
  // Made after the board and before the word, because siblings draw in tree order: the highlight
  // passes over the board but under the letters.
  Engine::GameObject& sweep = Ui::Element(card, "Sweep", {0.5f, 0.5f}, {-310, -40}, {120, 110});
  Ui::AddImage(sweep, "", Engine::Color::Hex(0xF28C28, 0.55f), 55.0f);
  Engine::GameObject& word = Ui::Element(card, "Word", {0.5f, 0.5f}, {0, -40}, {720, 130});
  Ui::AddText(word, "F I N D   T H E   W O R D S", Theme::kFontBold, 54.0f, Theme::kInk).shrinkToFit = true;
  Engine::GameObject& reward = Ui::Element(card, "Reward", {0.5f, 0.0f}, {0, 190}, {760, 70});
  Ui::AddText(reward, "", Theme::kFontBold, 40.0f, Theme::kLineYellow).shrinkToFit = true;
  Engine::GameObject& track = Ui::Element(card, "Progress", {0.5f, 0.0f}, {0, 90}, {760, 18});
  Ui::AddImage(track, "", Engine::Color::Hex(0xFFFFFF, 0.22f), 9.0f);
  // Its pivot is its left edge, so a change of width moves only the right end and the bar grows
  // from left to right.
  Engine::GameObject& fill = Ui::Element(track, "Fill", {0.0f, 0.5f}, {0, 0}, {760, 18}, {0.0f, 0.5f});
  Ui::AddImage(fill, "", Theme::kPrimary, 9.0f);

  Engine::GameObject& countdown = Ui::Element(safe, "Countdown", {0.5f, 0.0f}, {0, 170}, {800, 80});
  Ui::AddText(countdown, "", Theme::kFontBold, 48.0f, Theme::kInkOnDark);
}

}  // namespace

// Each manager gets an object of its own at the scene's level, not under a screen, so switching a
// screen off does not switch off a service.
void BuildServices(Engine::Scene& scene) {
  scene.CreateObject(Names::kFirebaseManager).AddComponent<Frbs::FirebaseManager>();
  scene.CreateObject(Names::kAdjustManager).AddComponent<Adjst::AdjustManager>();
  scene.CreateObject(Names::kAlertsManager).AddComponent<Alerts::AlertsManager>();
  scene.CreateObject(Names::kAdsManager).AddComponent<Ads::AdsManager>();
}

// The splash is made of world sprites and text meshes, not of a canvas, so positions and sizes are
// in world units and the layers are set by sorting order: backdrop, small gear, big gear, then the
// two texts.
void BuildSplashScreen(Engine::Scene& scene) {
  Engine::GameObject& splash = scene.CreateObject(Names::kSplashScreenManager);
  // A backdrop larger than any portrait screen (20 world units tall), so the
  // splash covers the world.
  Engine::GameObject& backdrop = splash.CreateChild("Backdrop");
  auto& backdropSprite = backdrop.AddComponent<Engine::SpriteRenderer>("ui_fill", Engine::Vec2{24.0f, 24.0f});
  backdropSprite.color = Theme::kHeader;
  backdropSprite.sortingOrder = kOrderSplash;

  // The logo is 9.4 world units wide at scale 1: two gears over the name.
  Engine::GameObject& logo = splash.CreateChild(Names::kSplashLogo);
  logo.transform.localPosition = {0.0f, 0.6f, 0.0f};
  Engine::GameObject& gears = logo.CreateChild(Names::kGears);
  Engine::GameObject& big = gears.CreateChild(Names::kGearBig);
  big.transform.localPosition = {-1.05f, 1.55f, 0.0f};
  big.AddComponent<Engine::SpriteRenderer>("splash_gear_big", Engine::Vec2{3.0f, 3.0f}).sortingOrder =
      kOrderSplash + 2;
  Engine::GameObject& small = gears.CreateChild(Names::kGearSmall);
  // The centres lie 2.0 across and 1.0 up from each other, about 2.24 apart. The sprites' half
  // sizes add up to 2.5, so the gears overlap by about 0.26, which lets the teeth mesh. Moving or
  // resizing one gear means placing the other anew.
  small.transform.localPosition = {0.95f, 2.55f, 0.0f};
  small.transform.localRotation = 11.0f;  // a tooth of each sits in a gap of the other
  small.AddComponent<Engine::SpriteRenderer>("splash_gear_small", Engine::Vec2{2.0f, 2.0f}).sortingOrder =
      kOrderSplash + 1;
  Engine::GameObject& name = logo.CreateChild("Name");
  name.transform.localPosition = {0.0f, -1.2f, 0.0f};
  auto& nameText = name.AddComponent<Engine::TextMesh>();
  nameText.text = "Lexigrove";
  nameText.font = Theme::kFontDisplay;
  nameText.fontSize = 2.3f;
  nameText.color = Theme::kInkOnDark;
  nameText.sortingOrder = kOrderSplash + 3;
  Engine::GameObject& tagline = logo.CreateChild("Tagline");
  tagline.transform.localPosition = {0.0f, -2.75f, 0.0f};
  auto& taglineText = tagline.AddComponent<Engine::TextMesh>();
  taglineText.text = "word search";
  taglineText.font = Theme::kFontMedium;
  taglineText.fontSize = 0.9f;
  taglineText.color = Engine::Color::Hex(0xFFFFFF, 0.72f);
  taglineText.sortingOrder = kOrderSplash + 3;

  // Added last, when all the children above are in place.
  splash.AddComponent<Splash::SplashScreenManager>();
}

// Safe to build on every platform: where the alert or ad client is not the desktop one, the casts
// in the two behaviours give null and the panels stay hidden.
void BuildPlatformOverlay(Engine::Scene& scene) {
  Engine::GameObject& overlay = scene.CreateObject("PlatformOverlay");
  Engine::Canvas& canvas = overlay.AddComponent<Engine::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingOrder = Theme::kCanvasPlatform;
  BuildHouseVideo(overlay);
  BuildAlert(overlay);  // an alert stays above a video
  // Both behaviours come after both trees, since they look up their parts by name, and sit on the
  // overlay itself, since each switches its own panel on and off.
  overlay.AddComponent<HouseVideoOverlay>();
  overlay.AddComponent<AlertOverlay>();
}

}  // namespace Lexigrove::SceneContent
