#pragma once
// The terms and consent screen shown before a player in the consent region
// plays for the first time: the terms page, which must be accepted, then the
// ad-consent page, whose answer becomes the player's data-sharing setting.
// Each page shows its title and texts around an embedded web page with the
// legal text. Sits on the screen's object below "UICanvas", which carries a
// canvas of its own.
#include <string>

#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"

namespace Lexigrove::TermsScreen {

class TermsScreenManager : public Engine::Behaviour {
 public:
  using TermsPage = Utils::Constants::TermsPage;

  static inline const std::string kTermsTitle = "Terms & Conditions";
  static inline const std::string kTermsFooter =
      "Please read how Lexigrove works and what it sends. You need to accept these terms to play. By "
      "agreeing, you confirm you are over the age of 16 and accept our Terms of Use.";
  static inline const std::string kAdConsentTitle = "Ad Consent";
  static inline const std::string kAdConsentSubText =
      "This app personalizes your advertising experience. Below is a list of partners we use to provide "
      "relevant advertising messages.";
  static inline const std::string kAdConsentFooter =
      "By agreeing below, you allow us to share your data with our advertising partners so that the videos "
      "you choose to watch suit you. To withdraw your consent at any time, open Settings in the menu and "
      "choose My Data.";
  static inline const std::string kDeclineMessage = "You need to accept the terms to play Lexigrove.";
  // Pixels between the web page and the screen's sides.
  static constexpr int kSideMargin = 5;

  MainManager* mainManager = nullptr;
  WebView::WebViewManager* webViewManager = nullptr;
  Frbs::FirebaseManager* firebaseManager = nullptr;
  Alerts::AlertsManager* alertsManager = nullptr;
  Engine::GameObject* safeArea = nullptr;
  Engine::GameObject* header = nullptr;
  Engine::GameObject* footer = nullptr;
  Engine::Text* titleText = nullptr;
  Engine::Text* subText = nullptr;
  Engine::Text* footerText = nullptr;
  // Pixels above and below the web page.
  int topMargin = 0;
  int bottomMargin = 0;
  TermsPage currentTermsPage = TermsPage::TERMS_AND_CONDITIONS;

  // Finds "SafeArea", its "Header" and "Footer", "TitleText" and "SubText"
  // in the header and "FooterText" in the footer.
  void Awake() override;
  // Keeps the root and its web view, services and alerts; measures the
  // margins around the web page; hides the screen.
  void Init(MainManager* mainManager);
  // Shows the page: its texts and its web page between header and footer.
  void Show(TermsPage termsPage);
  // Terms: on to the ad-consent page. Ad consent: sharing allowed, and done.
  void OnAcceptButtonClicked();
  // Terms: an alert, and the page stays. Ad consent: sharing refused, and done.
  void OnDeclineButtonClicked();
  // Hides the screen; the start-up goes on to the header and the home screen.
  void OnConsentCheckDone();

 private:
  void LogEvent(const std::string& eventName);
};

}  // namespace Lexigrove::TermsScreen
