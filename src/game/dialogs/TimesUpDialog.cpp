/*
 * Offers more time for a video or a fresh run, and passes both choices on to the managers. Init
 * copies two of them from the host, so the host must hold them before it initialises this dialog.
 */
#include "game/dialogs/TimesUpDialog.h"

#include "engine/GameObject.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/services/AdsManager.h"

namespace Lexigrove::DialogsScreen {
void TimesUpDialog::Awake() {
  Dialog::Awake();
  watchVideoButton = FindChildButton(Names::kWatchVideoButton);
  startOverButton = FindChildButton(Names::kStartOverButton);
}

void TimesUpDialog::Init(DialogsScreenManager* dialogsScreenManager) {
  Dialog::Init(dialogsScreenManager);
  adsManager = dialogsScreenManager->adsManager;
  gameScreenManager = dialogsScreenManager->gameScreenManager;
  if (watchVideoButton) watchVideoButton->onClick = [this] { OnWatchVideoButtonClicked(); };
  if (startOverButton) startOverButton->onClick = [this] { OnStartOverButtonClicked(); };
}

void TimesUpDialog::Show() {
  if (watchVideoButton) {
    const bool isCapped =
        adsManager->CheckIfRewardedVideoPlacementIsCapped(Utils::Constants::ADS_PLACEMENT_MORE_TIME);
    Engine::GameObject& button = *watchVideoButton->gameObject();
    // The button can be hidden at one showing and return at a later one; SetActive is called only
    // when the state has to change.
    if (isCapped && button.activeSelf()) button.SetActive(false);
    if (!isCapped && !button.activeSelf()) button.SetActive(true);
  }
  Dialog::Show();
}

void TimesUpDialog::OnWatchVideoButtonClicked() {
  if (adsManager->isShowingRewardedVideo()) return;
  ClickFeedback();
  // The dialog closes from the reward callback and not at the press, so it stays up until the
  // reward is granted. The time is extended before the fade-out begins.
  adsManager->ShowRewardedVideo(
      Utils::Constants::ADS_PLACEMENT_MORE_TIME,
      [this] {
        gameScreenManager->ExtendTimeAndContinue();
        dialogsScreenManager->HideTimesUpDialog();
      },
      nullptr, nullptr);
}

void TimesUpDialog::OnStartOverButtonClicked() {
  // A restart during the video would let its reward extend the new run instead of the one that ran
  // out.
  if (adsManager->isShowingRewardedVideo()) return;
  ClickFeedback();
  // Hiding only starts the slide and the fade; the restart follows at once, while the cover is
  // still fading.
  dialogsScreenManager->HideTimesUpDialog();
  dialogsScreenManager->mainManager->RestartDailyChallengeGame();
}

}  // namespace Lexigrove::DialogsScreen
