#pragma once
// The host of every modal dialog: a full-screen cover ("Background") behind
// them and a panel fitted to the safe area ("SafeArea") under which the
// dialogs sit. It shows a dialog as a pair of moves (the cover fades in while
// the dialog slides down into the middle) and hides it the other way round;
// it says whether a dialog is up, keeps the dialogs that fell due while
// another was up, and runs a dialog's follow-up (a store page, the
// data-request page) once the dialog and the cover have gone. Sits on the
// "DialogsScreen" object under the user-interface canvas.
//
// Fields are public so that every manager can read them; only this class
// writes them.
//
// Adding a dialog: derive it from Dialog, find it in Awake, Init it in Init,
// and give it a Show/Hide pair built on FadeInBackground and
// FadeOutBackground.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"

namespace Lexigrove::Access {
class AccessibilityDialog;
}

namespace Lexigrove::DialogsScreen {

class Dialog;
class ChallengeCompleteDialog;
class TimesUpDialog;
class SettingsDialog;
class RateAppDialog;
class CriticalUpdateDialog;

// The query of the data-request page: the attribution identifier (empty when
// there is none), the advertising identifier ("NONE" when there is none), the
// bundle identifier and the platform's name, joined as they stand.
std::string BuildDataRequestQuery(const std::string& adjustId, const std::string* advertisingId,
                                  const std::string& package, const std::string& os);

class DialogsScreenManager : public Engine::Behaviour {
 public:
  using DialogType = Utils::Constants::DialogType;
  using Action = std::function<void()>;

  // Seconds of the cover's fade in and out.
  static constexpr float kFadeDuration = 0.3f;
  // The store page address that rate and update lead to, before the bundle identifier.
  static inline const std::string kStorePagePrefix = "market://details?id=";

  MainManager* mainManager = nullptr;
  Data::DataManager* dataManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  Ads::AdsManager* adsManager = nullptr;
  GameScreen::GameScreenManager* gameScreenManager = nullptr;
  Engine::GameObject* safeArea = nullptr;
  // From the safe-area panel's centre up to the host's top edge, canvas units.
  float dialogBaseHiddenYPos = 0.0f;
  Engine::Image* backgroundCoverImage = nullptr;
  // True from the end of a cover fade-in until the end of the next fade-out.
  bool isShowingDialog = false;
  // Dialogs waiting to be shown, newest first; no kind twice.
  std::vector<DialogType> pendingDialogList;
  ChallengeCompleteDialog* challengeCompleteDialog = nullptr;
  TimesUpDialog* timesUpDialog = nullptr;
  SettingsDialog* settingsDialog = nullptr;
  RateAppDialog* rateAppDialog = nullptr;
  CriticalUpdateDialog* criticalUpdateDialog = nullptr;
  Access::AccessibilityDialog* accessibilityDialog = nullptr;

  // Finds "Background", "SafeArea" and the dialogs below the safe area.
  void Awake() override;
  // Once at start-up, before the header and the screens: takes the managers,
  // deactivates the host, measures the hidden line and initialises the dialogs.
  void Init(MainManager* mainManager);

  // Activates the host and fades the cover in; a dialog shows once it is in.
  void FadeInBackground();
  // Fades the cover out; then the host goes idle, onFadeComplete runs and the
  // first pending dialog, if any, is taken (a times-up dialog is shown).
  void FadeOutBackground(Action onFadeComplete);
  void AddToPendingDialogList(DialogType dialogType);

  void ShowChallengeCompleteDialog();
  void HideChallengeCompleteDialog();
  void ShowTimesUpDialog();
  void HideTimesUpDialog();
  void ShowSettingsDialog();
  // "viewdata" opens the data-request page once the dialog has gone.
  void HideSettingsDialog(const std::string& action);
  void ShowRateAppDialog();
  // With isRateApp the player is recorded as having rated and the store page opens.
  void HideRateAppDialog(bool isRateApp);
  void ShowCriticalUpdateDialog();
  // With isUpdate the app's store page opens.
  void HideCriticalUpdateDialog(bool isUpdate);
  // The accessibility dialog (side menu): no follow-up.
  void ShowAccessibilityDialog();
  void HideAccessibilityDialog();

  // The data-request page with its query: the settings' site, or the game's own page.
  std::string GetDataRequestURL() const;
  // The store page that updating leads to on this platform; empty where there is none.
  std::string GetUpdateURL() const;
  // The store page that rating leads to.
  std::string GetRateURL() const;

 private:
  void OpenDataRequestPage();
  void RateApp();
  void UpdateApp();
  Engine::Tween fade_;
};

}  // namespace Lexigrove::DialogsScreen
