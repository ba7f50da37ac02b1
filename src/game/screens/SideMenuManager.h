#pragma once
// The side menu: slides in from the right over a full-screen shade when the
// header's menu button is tapped, with its entries from top to bottom:
// Help (a prepared support e-mail), More Apps (the maker's page in the
// in-app web view), Settings (the settings dialog) and Statistics (the
// statistics screen). Lives under the header manager's object.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"

namespace Lexigrove::NavScreen {

class SideMenuManager;

// One entry of the side menu, made at start-up from the entry template.
class SideMenuButton : public Engine::Behaviour {
 public:
  using SideMenuButtonType = Utils::Constants::SideMenuButtonType;

  SideMenuManager* sideMenuManager = nullptr;
  Engine::RectTransform* uiRect = nullptr;
  Engine::Text* textLabel = nullptr;
  SideMenuButtonType buttonType = SideMenuButtonType::HELP;
  Engine::Button* button = nullptr;
  Engine::Vec2 shownPos{0, 0};
  Engine::Vec2 hiddenPos{0, 0};

  // The entry's label by its type; any other type has none.
  static std::string LabelOf(SideMenuButtonType buttonType);

  // Takes the entry's own rectangle, label and button; keeps the arguments,
  // writes the label, waits at the hidden place and wires the press.
  void Init(SideMenuManager* sideMenuManager, SideMenuButtonType buttonType, Engine::Vec2 shownPos,
            Engine::Vec2 hiddenPos);
  void OnButtonClicked();
};

class SideMenuManager : public Engine::Behaviour {
 public:
  using SideMenuButtonType = Utils::Constants::SideMenuButtonType;

  static constexpr float kShadeFadeInDuration = 0.3f;
  static constexpr float kShadeFadeOutDuration = 0.2f;
  static constexpr float MOVE_DURATION = 0.2f;
  static constexpr float kEntryDelay = 0.2f;
  static constexpr float kEntryStagger = 0.05f;

  // The template of one entry (a rectangle, a label, a button and a SideMenuButton); set by the scene.
  Engine::Prefab sideMenuButtonTemplate;
  NavScreenManager* navScreenManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  WebView::WebViewManager* webViewManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  Frbs::FirebaseManager* firebaseManager = nullptr;
  Ads::AdsManager* adsManager = nullptr;
  // The child "Background": the shade, which also carries a button.
  Engine::Image* backgroundImage = nullptr;
  // The child "Menu": the sliding panel.
  Engine::RectTransform* menuRect = nullptr;
  // The panel's child "CloseMenuText": a tappable text that closes the menu too.
  Engine::RectTransform* closeMenuTextRect = nullptr;
  std::vector<SideMenuButton*> sideMenuButtonList;
  Engine::Vec2 menuShownPos{0, 0};
  Engine::Vec2 menuHiddenPos{0, 0};
  Engine::Vec2 closeMenuTextShownPos{0, 0};
  Engine::Vec2 closeMenuTextHiddenPos{0, 0};
  // Opening or closing: requests to open or close are ignored meanwhile.
  bool isTransitioning = false;
  // From the start of opening to the end of closing.
  bool isShown() const { return isShown_; }

  // Finds "Background", "Menu" and the panel's "CloseMenuText".
  void Awake() override;
  // Takes the managers from the header, builds the entries and leaves the menu closed.
  void Init(NavScreenManager* navScreenManager);
  void ShowMenu();
  void HideMenu();
  // The close button and the close text: a tick (no click), then close.
  void OnCloseButtonClicked();
  // An entry: click, tick, close, then the entry's action.
  void OnButtonClicked(SideMenuButtonType buttonType);
  // Hands a support e-mail draft to the system's mail app.
  void OnHelpButtonClicked();
  // Opens the more-apps page when the device has a network.
  void OnMoreAppsButtonClicked();

  // The help e-mail: subject and body as the player's mail app receives them.
  std::string HelpEmailSubject() const;
  std::string HelpEmailBody() const;
  // The "mailto:" address of the help e-mail, every part percent-encoded.
  std::string HelpEmailAddress() const;

 private:
  bool isShown_ = false;
};

}  // namespace Lexigrove::NavScreen
