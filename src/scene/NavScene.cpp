// The header: its own canvas over the screens, a teal bar at the top of the
// safe area (continued up to the screen's top edge behind a notch), the exit
// button on the left and the animated menu button on the right.
//
//   NavScreen                  Canvas, NavScreenManager
//     SafeArea                 SafeAreaFitter
//       Header                 the bar
//         Backdrop, Shadow, Title
//         ExitButton           Button; Icon
//         AnimatedMenuButton   AnimatedMenuButton; plate
//           Button             the static three-bar icon
//           TopImage, MiddleImage, BottomImage
//     SideMenu                 Canvas (over the bar and the clock), SideMenuManager
//       Background             the shade (Image, Button)
//       Menu                   the panel sliding in from the right
//         Edge, CloseButton, CloseMenuText, Version
//         Help, More Apps, Settings entries, made from the entry template at start-up
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/Constants.h"
#include "game/core/ObjectNames.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/AnimatedMenuButton.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/SideMenuManager.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

using ScreenState = Utils::Constants::ScreenState;
using GameType = Utils::Constants::GameType;

constexpr float kHeaderHeight = 160.0f;
constexpr float kIconButtonSize = 112.0f;
constexpr float kIconButtonInset = 92.0f;
// The three bars of the menu icon: 60 x 10 units, 20 apart (as drawn in ui_menu_icon).
constexpr float kBarSpacing = 20.0f;

// The bar's title: the level being played, and the level just won. It stays
// empty on the home screen, which shows the game's name, and gives way to the
// clock's place in a daily challenge.
class HeaderTitle : public Engine::Behaviour {
 public:
  void Awake() override {
    text_ = gameObject()->GetComponent<Engine::Text>();
    nav_ = gameObject()->scene().FindComponent<NavScreen::NavScreenManager>();
    play_ = gameObject()->scene().FindComponent<GameScreen::GameScreenManager>();
  }
  void Update() override {
    if (!text_ || !nav_) return;
    // The number is taken when a level starts: it advances as soon as the
    // level is won, while the finished board is still on screen.
    const bool playing = play_ && play_->isGameActive;
    if (playing && !wasPlaying_ && play_->dataManager)
      levelTitle_ = "Level " + std::to_string(play_->dataManager->GetCurrentLevelNum());
    wasPlaying_ = playing;
    switch (nav_->currentScreenState) {
      case ScreenState::GAME:
        text_->text = play_ && play_->currentGameType == GameType::LEVEL ? levelTitle_ : std::string();
        break;
      case ScreenState::LEVEL_WIN:
        // Still the level just won.
        text_->text = levelTitle_;
        break;
      case ScreenState::NONE:
      case ScreenState::TERMS_OR_CONSENT:
      case ScreenState::HOME:
        // The home screen shows the game's name large.
        text_->text.clear();
        break;
    }
  }

 private:
  Engine::Text* text_ = nullptr;
  NavScreen::NavScreenManager* nav_ = nullptr;
  GameScreen::GameScreenManager* play_ = nullptr;
  std::string levelTitle_;
  bool wasPlaying_ = false;
};

// The side menu's panel: as wide as the entries need, the full height of the screen.
constexpr float kMenuWidth = 640.0f;

// One entry: a left-aligned label with a rule beneath it.
void BuildSideMenuEntry(Engine::GameObject& entry) {
  entry.AddComponent<Engine::RectTransform>().Set({0, 1}, {0, 1}, {0.0f, 0.5f}, {0, 0},
                                                  {kMenuWidth - 240.0f, 100});
  Ui::AddImage(entry, "", Theme::kCard.WithAlpha(0.0f)).raycastTarget = true;
  entry.AddComponent<Engine::Button>().pressedColor = {0.8f, 0.8f, 0.8f, 1.0f};
  Engine::GameObject& label = Ui::Stretched(entry, "Label");
  Engine::Text& text = Ui::AddText(label, "", Theme::kFontBold, 56.0f, Theme::kInk);
  text.alignment = Engine::TextAlign::Left;
  Engine::GameObject& rule = entry.CreateChild("Rule");
  rule.AddComponent<Engine::RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 0.5f}, {0, -6}, {0, 3});
  Ui::AddImage(rule, "", Theme::kCardShadow);
  entry.AddComponent<NavScreen::SideMenuButton>();
}

void BuildSideMenu(Engine::GameObject& nav) {
  Engine::GameObject& side = Ui::Stretched(nav, "SideMenu");
  // A canvas of its own, so that the open menu covers the header's bar and
  // everything drawn on it (the daily challenge's clock).
  Engine::Canvas& canvas = side.AddComponent<Engine::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingOrder = Theme::kCanvasSideMenu;
  Engine::GameObject& shade = Ui::Stretched(side, Names::kBackground);
  Ui::AddImage(shade, "ui_shade", Engine::Color::White()).raycastTarget = true;
  // The shade takes the press as it is: no pressed tint.
  shade.AddComponent<Engine::Button>().pressedColor = Engine::Color::White();

  Engine::GameObject& menu = side.CreateChild(Names::kMenu);
  menu.AddComponent<Engine::RectTransform>().Set({1, 0}, {1, 1}, {1.0f, 0.5f}, {0, 0}, {kMenuWidth, 0});
  Ui::AddImage(menu, "", Theme::kCard).raycastTarget = true;
  Engine::GameObject& edge = menu.CreateChild("Edge");
  edge.AddComponent<Engine::RectTransform>().Set({0, 0}, {0, 1}, {1.0f, 0.5f}, {0, 0}, {18, 0});
  Ui::AddImage(edge, "", Theme::kCardShadow);

  // Placed over the header bar by the menu itself.
  Engine::GameObject& close = Ui::Element(menu, Names::kCloseButton, {0.0f, 1.0f}, {100, -180}, {112, 112});
  // The dialogs' cross on its soft disc.
  Ui::AddImage(close, "ui_close_icon", Engine::Color::White()).raycastTarget = true;
  close.AddComponent<Engine::Button>().pressedColor = {0.75f, 0.75f, 0.75f, 1.0f};

  Engine::GameObject& closeText =
      Ui::Element(menu, Names::kCloseMenuText, {0.0f, 1.0f}, {0, 0}, {220, 90}, {0.5f, 0.5f});
  Ui::AddImage(closeText, "", Theme::kCard.WithAlpha(0.0f)).raycastTarget = true;
  closeText.AddComponent<Engine::Button>();
  Engine::GameObject& closeLabel = Ui::Stretched(closeText, "Label");
  Ui::AddText(closeLabel, "Close", Theme::kFontBold, 46.0f, Theme::kInkSoft);

  // The game's name and version at the foot of the panel, for a player writing to support.
  Engine::GameObject& version = menu.CreateChild("Version");
  version.AddComponent<Engine::RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 70}, {-80, 60});
  Ui::AddText(version, "Lexigrove " + Engine::Application::version(), Theme::kFontMedium, 36.0f,
              Theme::kInkSoft.WithAlpha(0.8f));

  auto& manager = side.AddComponent<NavScreen::SideMenuManager>();
  manager.sideMenuButtonTemplate = Engine::Prefab{"SideMenuButton", BuildSideMenuEntry};
}

}  // namespace

void BuildNavScreen(Engine::GameObject& canvas) {
  Engine::GameObject& nav = canvas.CreateChild("NavScreen");
  Engine::Canvas& navCanvas = nav.AddComponent<Engine::Canvas>();
  navCanvas.referenceResolution = {1080, 1920};
  navCanvas.sortingOrder = Theme::kCanvasScreens;
  nav.AddComponent<NavScreen::NavScreenManager>();
  Engine::GameObject& safeArea = Ui::SafeArea(nav);

  Engine::GameObject& header = safeArea.CreateChild(Names::kHeader);
  header.AddComponent<Engine::RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -kHeaderHeight * 0.5f},
                                                   {0, kHeaderHeight});
  Ui::AddImage(header, "", Theme::kHeader).raycastTarget = true;

  // Behind a notch the bar's colour runs up to the screen's edge.
  Engine::GameObject& backdrop = header.CreateChild("Backdrop");
  backdrop.AddComponent<Engine::RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 0.0f}, {0, 0}, {0, 400});
  Ui::AddImage(backdrop, "", Theme::kHeader);
  Engine::GameObject& shadow = header.CreateChild("Shadow");
  shadow.AddComponent<Engine::RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 1.0f}, {0, 0}, {0, 26});
  Ui::AddImage(shadow, "ui_header_shadow", Theme::kHeaderShadow);

  Engine::GameObject& title = Ui::Stretched(header, Names::kTitle);
  Ui::AddText(title, "", Theme::kFontDisplay, 66.0f, Theme::kInkOnDark);
  title.GetComponent<Engine::RectTransform>()->anchoredPosition = {0, -2};
  title.AddComponent<HeaderTitle>();

  Engine::GameObject& exit = Ui::Element(header, Names::kExitButton, {0.0f, 0.5f}, {kIconButtonInset, 0},
                                         {kIconButtonSize, kIconButtonSize});
  Ui::AddImage(exit, "ui_header_plate", Engine::Color::White()).raycastTarget = true;
  exit.AddComponent<Engine::Button>().pressedColor = {0.75f, 0.75f, 0.75f, 1.0f};
  Engine::GameObject& exitIcon = Ui::Stretched(exit, "Icon");
  Ui::AddImage(exitIcon, "ui_exit_icon", Engine::Color::White());

  Engine::GameObject& menu = Ui::Element(header, Names::kAnimatedMenuButton, {1.0f, 0.5f},
                                         {-kIconButtonInset, 0}, {kIconButtonSize, kIconButtonSize});
  Ui::AddImage(menu, "ui_header_plate", Engine::Color::White());
  Engine::GameObject& icon = Ui::Stretched(menu, Names::kButton);
  Ui::AddImage(icon, "ui_menu_icon", Engine::Color::White()).raycastTarget = true;
  icon.AddComponent<Engine::Button>().pressedColor = {0.75f, 0.75f, 0.75f, 1.0f};
  const char* bars[] = {"TopImage", "MiddleImage", "BottomImage"};
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject& bar =
        Ui::Element(menu, bars[i], {0.5f, 0.5f}, {0, kBarSpacing * static_cast<float>(1 - i)}, {60, 10});
    Ui::AddImage(bar, "ui_menu_bar", Engine::Color::White());
  }
  menu.AddComponent<NavScreen::AnimatedMenuButton>();
  // Over the header, so that its panel covers the bar.
  BuildSideMenu(nav);
}

}  // namespace Lexigrove::SceneContent
