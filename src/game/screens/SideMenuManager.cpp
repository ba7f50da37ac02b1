/*
 * Builds the side menu and runs its opening, closing and entry actions. Awake finds the fixed
 * parts and has to run before Init, which copies the managers, works out a shown and a hidden
 * place for each moving part and creates the entries. ShowMenu and HideMenu then slide the parts
 * between those places, and isTransitioning makes both ignore requests while a slide is running. A
 * pressed entry passes its type to the menu manager, which starts the close and runs the matching
 * action. The help action builds a mail draft from the app, device and identifier details.
 */
#include "game/screens/SideMenuManager.h"

#include <ctime>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "game/consent/WebViewManager.h"
#include "game/core/Helper.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/core/Settings.h"
#include "game/core/WebPages.h"
#include "game/data/Clock.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/stats/StatisticsScreenManager.h"

namespace Lexigrove::NavScreen {
namespace {

using Type = Utils::Constants::SideMenuButtonType;

// The point of a rectangle's pivot, in screen pixels.
Engine::Vec2 PivotOnScreen(const Engine::RectTransform& rect) {
  // The pivot is a fraction of the rectangle: with x 100, width 50 and pivot 0.5 the point lies at
  // 125.
  const Engine::Rect screen = rect.screenRect();
  return {screen.x + screen.width * rect.pivot.x, screen.y + screen.height * rect.pivot.y};
}

// "12/23/2026 14:05:09 +00:00": the invariant form of a date and time with
// its offset, in UTC.
std::string UtcNowText() {
  const std::time_t now = static_cast<std::time_t>(Data::Clock::UnixNow());
  std::tm utc{};
  // Converts to UTC, so the offset in the format below can be fixed text.
  gmtime_r(&now, &utc);
  char text[40] = {};
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S +00:00", &utc);
  return text;
}

}  // namespace

std::string SideMenuButton::LabelOf(SideMenuButtonType buttonType) {
  // There is no default case, so a compiler that checks enum switches can point here when a type
  // is added.
  switch (buttonType) {
    case Type::HELP:
      return "Help";
    case Type::MORE_APPS:
      return "More Apps";
    case Type::SETTINGS:
      return "Settings";
    case Type::STATISTICS:
      return "Statistics";
    case Type::ACCESSIBILITY:
      return "Accessibility";
  }
  return "";
}

// Both places are anchored positions inside the menu panel. The entry starts at the hidden one,
// and ShowMenu and HideMenu read the two fields later to move it.
void SideMenuButton::Init(SideMenuManager* sideMenuManager, SideMenuButtonType buttonType,
                          Engine::Vec2 shownPos, Engine::Vec2 hiddenPos) {
  uiRect = gameObject()->GetComponent<Engine::RectTransform>();
  textLabel = gameObject()->GetComponentInChildren<Engine::Text>(true);
  button = gameObject()->GetComponent<Engine::Button>();
  this->sideMenuManager = sideMenuManager;
  this->buttonType = buttonType;
  this->shownPos = shownPos;
  this->hiddenPos = hiddenPos;
  if (textLabel) textLabel->text = LabelOf(buttonType);
  if (uiRect) uiRect->anchoredPosition = hiddenPos;
  if (button) button->onClick = [this] { OnButtonClicked(); };
}

// Relies on Init, which stores the manager before it wires the press that leads here.
void SideMenuButton::OnButtonClicked() {
  sideMenuManager->OnButtonClicked(buttonType);
}

// The close text is looked up below the panel, so a missing panel leaves both pointers null. If
// one of the three parts is missing, Init stops early and ShowMenu and HideMenu do nothing.
void SideMenuManager::Awake() {
  if (Engine::GameObject* shade = gameObject()->FindChild(Names::kBackground))
    backgroundImage = shade->GetComponent<Engine::Image>();
  if (Engine::GameObject* menu = gameObject()->FindChild(Names::kMenu)) {
    menuRect = menu->GetComponent<Engine::RectTransform>();
    if (Engine::GameObject* text = menu->FindChild(Names::kCloseMenuText))
      closeMenuTextRect = text->GetComponent<Engine::RectTransform>();
  }
  if (!backgroundImage || !menuRect || !closeMenuTextRect)
    Engine::Log::Error("SideMenuManager: no \"Background\", \"Menu\" or \"Menu/CloseMenuText\" below \"" +
                       gameObject()->name + "\".");
}

// The header manager must already hold its own manager pointers, because they are copied here once
// and not refreshed.
void SideMenuManager::Init(NavScreenManager* navScreenManager) {
  this->navScreenManager = navScreenManager;
  dialogsScreenManager = navScreenManager->dialogsScreenManager;
  webViewManager = navScreenManager->webViewManager;
  audioManager = navScreenManager->audioManager;
  vibrationManager = navScreenManager->vibrationManager;
  firebaseManager = navScreenManager->firebaseManager;
  adsManager = navScreenManager->adsManager;
  // Comes before the check for missing parts, so an incomplete menu is hidden as well.
  gameObject()->SetActive(false);
  if (!backgroundImage || !menuRect || !closeMenuTextRect) return;

  // A tap on the shade closes the menu without the vibration that the close button gives.
  if (auto* shadeButton = backgroundImage->gameObject()->GetComponent<Engine::Button>())
    shadeButton->onClick = [this] { HideMenu(); };

  // The close button lies over the header bar while the menu is open.
  Engine::Vec2 p{0, 0};
  // One canvas width is the distance that takes the parts out of view to the right.
  const float width = menuRect->canvasRect().width;
  if (Engine::GameObject* close = menuRect->gameObject()->FindChild(Names::kCloseButton)) {
    auto* rect = close->GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (rect && navScreenManager->headerRect) {
      // Moves the close button so that its pivot falls on the header's pivot. The offset is in
      // screen pixels and anchored positions are in canvas units, hence the division by the scale:
      // 90 pixels at scale 1.5 become 60 units.
      const Engine::Vec2 offset = PivotOnScreen(*navScreenManager->headerRect) - PivotOnScreen(*rect);
      rect->anchoredPosition = rect->anchoredPosition + offset * (1.0f / scale);
      // The close button's new place is the origin for the close text and the entries. Without a
      // close button or a header rectangle it stays at (0, 0).
      p = rect->anchoredPosition;
    }
    if (auto* closeButton = close->GetComponent<Engine::Button>())
      closeButton->onClick = [this] { OnCloseButtonClicked(); };
  }

  // With p at (60, -80) and a width of 1080, the text shows at (260, -80) and waits at (1140,
  // -80).
  closeMenuTextShownPos = {p.x + 200.0f, p.y};
  closeMenuTextHiddenPos = {p.x + width, p.y};
  closeMenuTextRect->anchoredPosition = closeMenuTextHiddenPos;
  if (auto* textButton = closeMenuTextRect->gameObject()->GetComponent<Engine::Button>())
    textButton->onClick = [this] { OnCloseButtonClicked(); };

  sideMenuButtonList.clear();
  if (sideMenuButtonTemplate) {
    int i = 0;
    // The first three in their order; the later additions below them.
    for (Type type : {Type::HELP, Type::MORE_APPS, Type::SETTINGS, Type::STATISTICS, Type::ACCESSIBILITY}) {
      Engine::GameObject& entry =
          gameObject()->scene().Instantiate(sideMenuButtonTemplate, menuRect->gameObject());
      auto* button = entry.GetComponent<SideMenuButton>();
      // Skipping before i is advanced keeps the rows free of gaps.
      if (!button) continue;
      // With p.y at -80 the rows lie at -270, -380, -490, -600 and -710.
      const float y = p.y - 190.0f - 110.0f * static_cast<float>(i);
      // Both places share y, so an entry moves only sideways. It is a child of the panel, so its
      // own slide adds to the panel's.
      button->Init(this, type, {p.x + 60.0f, y}, {width, y});
      sideMenuButtonList.push_back(button);
      ++i;
    }
  }

  menuHiddenPos = {width, 0.0f};
  menuShownPos = {0.0f, 0.0f};
  menuRect->anchoredPosition = menuHiddenPos;
  isTransitioning = false;
  isShown_ = false;
}

// Starts all the opening tweens at once and lets their delays order them: the shade and panel
// first, then the entries from top to bottom, then the close text.
void SideMenuManager::ShowMenu() {
  if (isTransitioning || !backgroundImage || !menuRect || !closeMenuTextRect) return;
  isTransitioning = true;
  isShown_ = true;
  // The object is inactive after Init and after each finished close.
  gameObject()->SetActive(true);
  backgroundImage->SetAlpha(0.0f);
  Engine::Tweens::Fade(*backgroundImage, 1.0f, kShadeFadeInDuration);
  Engine::Tweens::AnchorPos(*menuRect, menuShownPos, MOVE_DURATION).SetEase(Engine::Ease::OutQuad);
  for (std::size_t i = 0; i < sideMenuButtonList.size(); ++i) {
    SideMenuButton* entry = sideMenuButtonList[i];
    if (!entry->uiRect) continue;
    // The first entry starts after 0.2 seconds, just as the panel's own slide ends, and each
    // further one 0.05 seconds later. The fifth starts at 0.4 and arrives at 0.6.
    Engine::Tweens::AnchorPos(*entry->uiRect, entry->shownPos, MOVE_DURATION)
        .SetEase(Engine::Ease::OutQuad)
        .SetDelay(kEntryDelay + kEntryStagger * static_cast<float>(i));
  }
  // The close text takes the slot after the last entry: with five entries it starts at 0.45
  // seconds and arrives at 0.65.
  const float textDelay = kEntryDelay + kEntryStagger * static_cast<float>(sideMenuButtonList.size());
  // This tween ends last, so it is the one that clears isTransitioning. If another part is made to
  // finish later, move the callback there, or a close could start while that part is still moving.
  Engine::Tweens::AnchorPos(*closeMenuTextRect, closeMenuTextShownPos, MOVE_DURATION)
      .SetEase(Engine::Ease::OutQuad)
      .SetDelay(textDelay)
      .OnComplete([this] { isTransitioning = false; });
  audioManager->PlaySideMenuShow();
}

// Only the panel and the shade are animated; the entries and the close text leave with the panel,
// their parent.
void SideMenuManager::HideMenu() {
  if (isTransitioning || !backgroundImage || !menuRect || !closeMenuTextRect) return;
  isTransitioning = true;
  Engine::Tweens::AnchorPos(*menuRect, menuHiddenPos, MOVE_DURATION)
      .SetEase(Engine::Ease::InQuad)
      .OnComplete([this] {
        // Ready for the next opening: everything waits at its hidden place.
        for (SideMenuButton* entry : sideMenuButtonList)
          if (entry->uiRect) entry->uiRect->anchoredPosition = entry->hiddenPos;
        closeMenuTextRect->anchoredPosition = closeMenuTextHiddenPos;
      });
  // The end of this fade counts as the end of the close. Keep kShadeFadeOutDuration no shorter
  // than MOVE_DURATION, or the menu could be opened again while the panel is still sliding out.
  Engine::Tweens::Fade(*backgroundImage, 0.0f, kShadeFadeOutDuration).OnComplete([this] {
    gameObject()->SetActive(false);
    isTransitioning = false;
    isShown_ = false;
    // Called last, so the header manager already finds the menu inactive and both flags cleared.
    navScreenManager->OnSideMenuClosed();
  });
  audioManager->PlaySideMenuHide();
}

void SideMenuManager::OnCloseButtonClicked() {
  vibrationManager->VibrateSoft();
  HideMenu();
}

void SideMenuManager::OnButtonClicked(SideMenuButtonType buttonType) {
  audioManager->PlayClick();
  vibrationManager->VibrateSoft();
  // Only starts the close; the action below runs at once and does not wait for the slide to end.
  HideMenu();
  switch (buttonType) {
    case Type::HELP:
      OnHelpButtonClicked();
      break;
    case Type::MORE_APPS:
      OnMoreAppsButtonClicked();
      break;
    case Type::SETTINGS:
      dialogsScreenManager->ShowSettingsDialog();
      break;
    case Type::STATISTICS:
      // Reached through the main manager at the moment of the press, so this pointer is not needed
      // when Init runs.
      navScreenManager->mainManager->statisticsScreenManager->Show();
      break;
    case Type::ACCESSIBILITY:
      dialogsScreenManager->ShowAccessibilityDialog();
      break;
  }
}

std::string SideMenuManager::HelpEmailSubject() const {
  return Utils::Constants::APP_NAME + " - " + Utils::Helper::GetPlatform() + " - Support (v" +
         Engine::Application::version() + ")";
}

// Plain text, which HelpEmailAddress encodes afterwards. An identifier that is absent drops its
// whole line, and the blank line at the end separates the details from what the player writes.
std::string SideMenuManager::HelpEmailBody() const {
  std::string body = "App: " + Utils::Constants::APP_NAME + " (v" + Engine::Application::version() + ")\n";
  body += "OS: " + Engine::Device::operatingSystem() + "\n";
  body += "Model: " + Engine::Device::model() + "\n";
  // An empty advertising identifier still counts as one; an empty token does not.
  if (adsManager->advertisingID()) body += "AdID: " + *adsManager->advertisingID() + "\n";
  const std::optional<std::string> token = firebaseManager->fcmRegistrationToken();
  if (token && !token->empty()) body += "FCMToken: " + *token + "\n";
  body += "Time (UTC): " + UtcNowText() + "\n\n";
  return body;
}

std::string SideMenuManager::HelpEmailAddress() const {
  // The address keeps its "@"; each side of it is encoded like the rest.
  const std::string& email = Utils::Settings::Current().supportEmail;
  // The last "@" is taken as the separator, so an earlier one belongs to the first part and is
  // encoded with it. Text without any "@" is encoded whole.
  const std::size_t at = email.rfind('@');
  const std::string address = at == std::string::npos ? Utils::Helper::EscapeURL(email)
                                                      : Utils::Helper::EscapeURL(email.substr(0, at)) + "@" +
                                                            Utils::Helper::EscapeURL(email.substr(at + 1));
  // Subject and body are encoded separately from the "?subject=" and "&body=" marks, so an "&" or
  // a line break inside them cannot split the query.
  return "mailto:" + address + "?subject=" + Utils::Helper::EscapeURL(HelpEmailSubject()) +
         "&body=" + Utils::Helper::EscapeURL(HelpEmailBody());
}

void SideMenuManager::OnHelpButtonClicked() {
  // The player's mail app shows the draft; the game sends nothing itself.
  if (!Engine::Application::OpenURL(HelpEmailAddress()))
    Engine::Log::Error("SideMenuManager: no mail app could take the support e-mail");
}

void SideMenuManager::OnMoreAppsButtonClicked() {
  // Without a network nothing is loaded and no message is shown; the menu closes all the same.
  if (Engine::Device::internetReachability() == Engine::NetworkReachability::NotReachable) return;
  webViewManager->LoadPage(Utils::WebPages::MoreAppsPage(), 0, 0, 0, 0,
                           WebView::WebViewManager::kMoreAppsPageType);
}

}  // namespace Lexigrove::NavScreen
