/*
 * Shows the outcome of the last daily challenge and routes its three buttons. Awake finds the
 * buttons and labels, Init attaches the click handlers, and Show fills in the figures from the
 * stats manager just before the dialog appears. Scene parts that were not found stay null and are
 * skipped.
 */
#include "game/dialogs/ChallengeCompleteDialog.h"

#include <string>

#include "engine/GameObject.h"
#include "game/core/MainManager.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/stats/StatisticsScreenManager.h"
#include "game/stats/StatsManager.h"

namespace Lexigrove::DialogsScreen {
namespace {

Engine::Text* LabelNamed(const Engine::GameObject& dialog, const char* name) {
  Engine::GameObject* object = dialog.FindDescendant(name);
  return object ? object->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

void ChallengeCompleteDialog::Awake() {
  Dialog::Awake();
  doneButton = gameObject()->GetComponentInChildren<Engine::Button>(true);
  statisticsButton = FindChildButton("StatisticsButton");
  shareButton = FindChildButton("ShareButton");
  timeLabel = LabelNamed(*gameObject(), "TimeValue");
  hintsLabel = LabelNamed(*gameObject(), "HintsValue");
  streakLabel = LabelNamed(*gameObject(), "StreakValue");
}

void ChallengeCompleteDialog::Init(DialogsScreenManager* dialogsScreenManager) {
  Dialog::Init(dialogsScreenManager);
  if (doneButton) doneButton->onClick = [this] { OnDoneButtonClicked(); };
  // The done button is whichever button the child search returns first, so it may be this same
  // one; the check keeps its done handler from being replaced.
  if (statisticsButton && statisticsButton != doneButton)
    statisticsButton->onClick = [this] { OnStatisticsButtonClicked(); };
  if (shareButton && shareButton != doneButton) shareButton->onClick = [this] { OnShareButtonClicked(); };
}

void ChallengeCompleteDialog::Show() {
  const Stats::DailyResult* result = dialogsScreenManager->mainManager->statsManager->lastDailyResult();
  // The pointer is null when there is no result; the labels then keep the text they had.
  if (result) {
    if (timeLabel)
      timeLabel->text = Stats::FormatDuration(result->seconds) + (result->moreTime ? " (more time)" : "");
    if (hintsLabel) hintsLabel->text = std::to_string(result->hints);
    if (streakLabel) streakLabel->text = std::to_string(result->streak);
  }
  // Set on every show, so a dialog opened once without a result can share again when one exists.
  if (shareButton) shareButton->interactable = result != nullptr;
  Dialog::Show();
}

void ChallengeCompleteDialog::OnDoneButtonClicked() {
  ClickFeedback();
  // The dialog is hidden before the game switches to the home screen.
  dialogsScreenManager->HideChallengeCompleteDialog();
  dialogsScreenManager->mainManager->GameToHome();
}

void ChallengeCompleteDialog::OnStatisticsButtonClicked() {
  ClickFeedback();
  dialogsScreenManager->mainManager->statisticsScreenManager->Show();
}

void ChallengeCompleteDialog::OnShareButtonClicked() {
  ClickFeedback();
  dialogsScreenManager->mainManager->statsManager->ShareLastResult();
}

}  // namespace Lexigrove::DialogsScreen
