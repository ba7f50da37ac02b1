/*
 * Runs the consent questions as two steps on one screen. Awake finds the parts, Init measures the
 * room around the web page and hides the screen, and Show fills in the texts and opens a page.
 * Accepting the terms leads on to the ad-consent page; either answer there goes to the main
 * manager as true or false and closes the screen. Both buttons act on currentTermsPage, which Show
 * sets.
 */
#include "game/consent/TermsScreenManager.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/consent/WebViewManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/core/WebPages.h"
#include "game/device/AlertsManager.h"
#include "game/services/FirebaseManager.h"

namespace Lexigrove::TermsScreen {
namespace {

Engine::Text* TextOf(Engine::GameObject* parent, const char* name) {
  Engine::GameObject* child = parent ? parent->FindChild(name) : nullptr;
  return child ? child->GetComponent<Engine::Text>() : nullptr;
}

// Height in canvas units; a missing object or rect counts as 0 and adds nothing to the margin.
float HeightOf(const Engine::GameObject* object) {
  const auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
  return rect ? rect->canvasRect().height : 0.0f;
}

}  // namespace

void TermsScreenManager::Awake() {
  safeArea = gameObject()->FindChild(Names::kSafeArea);
  header = safeArea ? safeArea->FindChild(Names::kHeader) : nullptr;
  footer = safeArea ? safeArea->FindChild(Names::kFooter) : nullptr;
  titleText = TextOf(header, "TitleText");
  subText = TextOf(header, "SubText");
  footerText = TextOf(footer, "FooterText");
  if (!titleText || !subText || !footerText)
    Engine::Log::Error("TermsScreenManager: the screen lacks its header, footer or texts.");
}

void TermsScreenManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  webViewManager = mainManager->webViewManager;
  firebaseManager = mainManager->firebaseManager;
  alertsManager = mainManager->alertsManager;
  const Engine::Canvas* canvas = gameObject()->GetComponent<Engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The device's safe area has its origin at the bottom-left: the unsafe
  // strips at the top (a notch) and at the bottom (a gesture bar) both lie
  // outside the header and the footer, and the page must clear them too.
  const Engine::Rect safe = Engine::Device::safeArea();
  // On a screen 2400 high, a safe area with y 60 and height 2240 leaves 100 at the top and 60 at
  // the bottom.
  const float topInset = static_cast<float>(Engine::Device::screenHeight()) - (safe.y + safe.height);
  const float bottomInset = safe.y;
  // Canvas units times the scale give pixels, the unit of the insets: a header of 120 at scale 2
  // under an inset of 100 makes 340.
  topMargin = static_cast<int>(std::lround(std::max(topInset, 0.0f) + HeightOf(header) * scale));
  bottomMargin = static_cast<int>(std::lround(std::max(bottomInset, 0.0f) + HeightOf(footer) * scale));
  gameObject()->SetActive(false);
}

void TermsScreenManager::Show(TermsPage termsPage) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  currentTermsPage = termsPage;
  const bool terms = termsPage == TermsPage::TERMS_AND_CONDITIONS;
  // The texts are set again on every call, so the page shown before leaves none of its wording
  // behind.
  if (titleText) titleText->text = terms ? kTermsTitle : kAdConsentTitle;
  if (subText) subText->text = terms ? std::string() : kAdConsentSubText;
  if (footerText) footerText->text = terms ? kTermsFooter : kAdConsentFooter;
  const std::string url = terms ? Utils::WebPages::TermsPage() : Utils::WebPages::AdConsentPage();
  webViewManager->LoadPage(url, kSideMargin, kSideMargin, topMargin, bottomMargin, "");
}

void TermsScreenManager::OnAcceptButtonClicked() {
  if (currentTermsPage == TermsPage::TERMS_AND_CONDITIONS) {
    // Cleared before Show, because LoadPage replaces its pointers to the open view without
    // destroying it.
    webViewManager->Clear();
    LogEvent("termsAndConditionsAccepted");
    Show(TermsPage::AD_CONSENT);
    return;
  }
  webViewManager->Clear();
  mainManager->InitConsentRelatedClasses(true);
  LogEvent("adConsentAccepted");
  OnConsentCheckDone();
}

void TermsScreenManager::OnDeclineButtonClicked() {
  if (currentTermsPage == TermsPage::TERMS_AND_CONDITIONS) {
    // One refusal alert at a time: a second decline while it is up shows no second one.
    if (!alertsManager->IsShowingAlert())
      alertsManager->ShowAlert(std::nullopt, kDeclineMessage, std::string("OK"));
    // Logged at each refusal, even while the alert is up. The web page stays open and
    // currentTermsPage is unchanged, so the terms can still be accepted afterwards.
    LogEvent("termsAndConditionsDecline");
    return;
  }
  webViewManager->Clear();
  LogEvent("adConsentDeclined");
  mainManager->InitConsentRelatedClasses(false);
  OnConsentCheckDone();
}

void TermsScreenManager::OnConsentCheckDone() {
  gameObject()->SetActive(false);
  mainManager->OnConsentCheckDone();
}

void TermsScreenManager::LogEvent(const std::string& eventName) {
  firebaseManager->AnalyticsLogCustomEvent(eventName);
}

}  // namespace Lexigrove::TermsScreen
