/*
 * Pairs each dialog's slide with the fade of one shared cover and runs what follows once that
 * cover has faded out. Awake finds the objects, then Init copies the managers and passes this host
 * to the dialogs, which take their own pointers from it. A dialog's button handler calls back into
 * the matching Hide method, which hands any follow-up to FadeOutBackground as a closure. The end
 * of that fade is also where the pending list is served, so a waiting dialog appears only after
 * another one has closed.
 */
#include "game/dialogs/DialogsScreenManager.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/access/AccessibilityDialog.h"
#include "game/core/Helper.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/core/Settings.h"
#include "game/core/WebPages.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/dialogs/ChallengeCompleteDialog.h"
#include "game/dialogs/CriticalUpdateDialog.h"
#include "game/dialogs/Dialog.h"
#include "game/dialogs/RateAppDialog.h"
#include "game/dialogs/SettingsDialog.h"
#include "game/dialogs/TimesUpDialog.h"
#include "game/services/AdjustManager.h"
#include "game/services/AdsManager.h"

namespace Lexigrove::DialogsScreen {
namespace {

void ShowDialog(Dialog* dialog) {
  if (dialog) dialog->Show();
}
void HideDialog(Dialog* dialog) {
  if (dialog) dialog->Hide();
}

}  // namespace

// With the identifier "a1", a null advertisingId, the package "com.example.game" and "Android" the
// result is "adjustid=a1&idfa=NONE&package=com.example.game&os=Android". The caller adds the
// question mark.
std::string BuildDataRequestQuery(const std::string& adjustId, const std::string* advertisingId,
                                  const std::string& package, const std::string& os) {
  return "adjustid=" + adjustId + "&idfa=" + (advertisingId ? *advertisingId : std::string("NONE")) +
         "&package=" + package + "&os=" + os;
}

void DialogsScreenManager::Awake() {
  Engine::GameObject& self = *gameObject();
  if (Engine::GameObject* background = self.FindChild(Names::kBackground))
    backgroundCoverImage = background->GetComponent<Engine::Image>();
  safeArea = self.FindChild(Names::kSafeArea);
  // Without the safe area the dialog pointers stay null; Init and the two helpers above check for
  // that.
  if (!safeArea) {
    Engine::Log::Error("DialogsScreenManager: no \"SafeArea\" below \"" + self.name + "\".");
    return;
  }
  challengeCompleteDialog = safeArea->GetComponentInChildren<ChallengeCompleteDialog>(true);
  timesUpDialog = safeArea->GetComponentInChildren<TimesUpDialog>(true);
  settingsDialog = safeArea->GetComponentInChildren<SettingsDialog>(true);
  rateAppDialog = safeArea->GetComponentInChildren<RateAppDialog>(true);
  criticalUpdateDialog = safeArea->GetComponentInChildren<CriticalUpdateDialog>(true);
  accessibilityDialog = safeArea->GetComponentInChildren<Access::AccessibilityDialog>(true);
}

void DialogsScreenManager::Init(MainManager* mainManager) {
  // The pointers are copied as they stand, so mainManager must have filled in its own before this
  // call.
  this->mainManager = mainManager;
  dataManager = mainManager->dataManager;
  audioManager = mainManager->audioManager;
  vibrationManager = mainManager->vibrationManager;
  adsManager = mainManager->adsManager;
  gameScreenManager = mainManager->gameScreenManager;
  gameObject()->SetActive(false);

  // From the safe area's centre to the top edge: half the host's height, and
  // more when the safe area sits lower than the middle (a notch above).
  const Engine::RectTransform* own = gameObject()->GetComponent<Engine::RectTransform>();
  const Engine::RectTransform* safeRect =
      safeArea ? safeArea->GetComponent<Engine::RectTransform>() : nullptr;
  const float height = own ? own->canvasRect().height : 0.0f;
  dialogBaseHiddenYPos = height * 0.5f;
  if (safeRect) {
    const float e = 1.0f - (safeRect->anchorMin.y + safeRect->anchorMax.y);
    if (e > 0.0f) dialogBaseHiddenYPos += e * (height * 0.5f);
  }

  isShowingDialog = false;
  pendingDialogList.clear();
  // The dialogs come last, because their Init reads the managers and dialogBaseHiddenYPos from
  // this object.
  if (challengeCompleteDialog) static_cast<Dialog*>(challengeCompleteDialog)->Init(this);
  if (timesUpDialog) static_cast<Dialog*>(timesUpDialog)->Init(this);
  if (settingsDialog) settingsDialog->Init(this);
  if (rateAppDialog) static_cast<Dialog*>(rateAppDialog)->Init(this);
  if (criticalUpdateDialog) static_cast<Dialog*>(criticalUpdateDialog)->Init(this);
  if (accessibilityDialog) static_cast<Dialog*>(accessibilityDialog)->Init(this);
}

void DialogsScreenManager::FadeInBackground() {
  // Init and each completed fade-out leave the host inactive, so it must be activated before the
  // cover or a dialog below it can be seen.
  gameObject()->SetActive(true);
  // With no cover there is no fade to wait for, and the flag rises at once.
  if (!backgroundCoverImage) {
    isShowingDialog = true;
    return;
  }
  // Each showing starts from a clear cover, whatever alpha an earlier fade left behind.
  backgroundCoverImage->SetAlpha(0.0f);
  fade_ = Engine::Tweens::Fade(*backgroundCoverImage, 1.0f, kFadeDuration).OnComplete([this] {
    isShowingDialog = true;
  });
}

void DialogsScreenManager::FadeOutBackground(Action onFadeComplete) {
  // Both ways out, with and without a cover, run these same steps. The closure owns the follow-up,
  // since the parameter is gone by the time the fade ends.
  auto finish = [this, onFadeComplete = std::move(onFadeComplete)] {
    gameObject()->SetActive(false);
    // The flag falls before the follow-up runs, so code that reads it from there finds no dialog
    // up.
    isShowingDialog = false;
    if (onFadeComplete) onFadeComplete();
    if (pendingDialogList.empty()) return;
    const DialogType next = pendingDialogList.front();
    // The entry leaves the list before its dialog is shown; otherwise the next fade-out would take
    // it again. One entry is taken per fade-out, and the rest wait for the next.
    pendingDialogList.erase(pendingDialogList.begin());
    if (next == DialogType::TIMES_UP) ShowTimesUpDialog();
  };
  if (!backgroundCoverImage) {
    finish();
    return;
  }
  // The cover fades for as long as the dialog slides, 0.3 s, so the host is not switched off early
  // in the slide.
  fade_ = Engine::Tweens::Fade(*backgroundCoverImage, 0.0f, kFadeDuration).OnComplete(std::move(finish));
}

void DialogsScreenManager::AddToPendingDialogList(DialogType dialogType) {
  // A kind that already waits keeps its place and is not moved to the front.
  if (std::find(pendingDialogList.begin(), pendingDialogList.end(), dialogType) != pendingDialogList.end())
    return;
  pendingDialogList.insert(pendingDialogList.begin(), dialogType);
}

void DialogsScreenManager::ShowChallengeCompleteDialog() {
  FadeInBackground();
  ShowDialog(challengeCompleteDialog);
}

void DialogsScreenManager::HideChallengeCompleteDialog() {
  HideDialog(challengeCompleteDialog);
  FadeOutBackground(nullptr);
}

void DialogsScreenManager::ShowTimesUpDialog() {
  FadeInBackground();
  // This method also serves the pending list, so the sound of a delayed dialog comes when it
  // appears, not when it fell due.
  audioManager->PlayTimesUp();
  ShowDialog(timesUpDialog);
}

void DialogsScreenManager::HideTimesUpDialog() {
  HideDialog(timesUpDialog);
  FadeOutBackground(nullptr);
}

void DialogsScreenManager::ShowSettingsDialog() {
  FadeInBackground();
  ShowDialog(settingsDialog);
}

void DialogsScreenManager::HideSettingsDialog(const std::string& action) {
  HideDialog(settingsDialog);
  // Any string other than "viewdata" closes the dialog with no follow-up.
  if (action == "viewdata") {
    FadeOutBackground([this] { OpenDataRequestPage(); });
  } else {
    FadeOutBackground(nullptr);
  }
}

void DialogsScreenManager::ShowAccessibilityDialog() {
  FadeInBackground();
  ShowDialog(accessibilityDialog);
}

void DialogsScreenManager::HideAccessibilityDialog() {
  HideDialog(accessibilityDialog);
  FadeOutBackground(nullptr);
}

void DialogsScreenManager::ShowRateAppDialog() {
  FadeInBackground();
  ShowDialog(rateAppDialog);
}

void DialogsScreenManager::HideRateAppDialog(bool isRateApp) {
  HideDialog(rateAppDialog);
  if (isRateApp) {
    // RateApp is passed on rather than called here, so the rating is recorded at the end of the
    // fade and not at the press.
    FadeOutBackground([this] { RateApp(); });
  } else {
    FadeOutBackground(nullptr);
  }
}

void DialogsScreenManager::ShowCriticalUpdateDialog() {
  FadeInBackground();
  ShowDialog(criticalUpdateDialog);
}

void DialogsScreenManager::HideCriticalUpdateDialog(bool isUpdate) {
  HideDialog(criticalUpdateDialog);
  if (isUpdate) {
    FadeOutBackground([this] { UpdateApp(); });
  } else {
    FadeOutBackground(nullptr);
  }
}

std::string DialogsScreenManager::GetDataRequestURL() const {
  // The publisher's page, or the game's own where the settings name none.
  const std::string site = Utils::WebPages::DataRequestPage();
  const std::string adjustId = mainManager->adjustManager->GetAdId().value_or("");
  // The optional is held in a local so that the pointer taken from it below stays valid during the
  // call. A missing value goes in as null, while a missing attribution identifier becomes an empty
  // string.
  const std::optional<std::string> advertisingId = adsManager->advertisingID();
  return site + "?" +
         BuildDataRequestQuery(adjustId, advertisingId ? &*advertisingId : nullptr,
                               Engine::Application::identifier(), Utils::Helper::GetPlatform());
}

std::string DialogsScreenManager::GetRateURL() const {
  // The store's own scheme has no handler on iOS: there the App Store page.
  if (Utils::Helper::GetPlatform() == "iOS") return Utils::Settings::Current().appStoreAddress;
  return kStorePagePrefix + Engine::Application::identifier();
}

// Unlike GetRateURL, this gives an address on Android and iOS alone; elsewhere UpdateApp gets an
// empty string and opens nothing.
std::string DialogsScreenManager::GetUpdateURL() const {
  const std::string platform = Utils::Helper::GetPlatform();
  if (platform == "Android") return kStorePagePrefix + Engine::Application::identifier();
  if (platform == "iOS") return Utils::Settings::Current().appStoreAddress;
  return "";
}

void DialogsScreenManager::OpenDataRequestPage() {
  const std::string address = GetDataRequestURL();
  if (address.empty()) {
    Engine::Log::Info("DialogsScreenManager: no data-request page is configured.");
    return;
  }
  Engine::Application::OpenURL(address);
}

void DialogsScreenManager::RateApp() {
  // Recorded before the store opens, so it holds even when nothing takes the address.
  dataManager->SetAsRatedApp();
  // The save has to follow the call that marks the rating, or it would miss that change.
  dataManager->SaveLocalData();
  Engine::Application::OpenURL(GetRateURL());
}

void DialogsScreenManager::UpdateApp() {
  const std::string address = GetUpdateURL();
  if (!address.empty()) Engine::Application::OpenURL(address);
}

}  // namespace Lexigrove::DialogsScreen
