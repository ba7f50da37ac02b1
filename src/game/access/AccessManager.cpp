/*
 * Holds the current accessibility choices and pushes them into the tweens, the confetti, the daily
 * clock, the board and the components beside it. Init and SetPrefs end alike: Apply runs first,
 * then the listeners, so a listener sees a game already switched over. Awake has to come before
 * Init, which uses the sibling pointers it found, and SetPrefs has to come after Init, because
 * Apply dereferences mainManager.
 */
#include "game/access/AccessManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/access/Announcements.h"
#include "game/access/HighContrastLook.h"
#include "game/access/KeyboardPlay.h"
#include "game/board/GridManager.h"
#include "game/board/GridSelectionLines.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/dialogs/ChallengeCompleteDialog.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/ClockManager.h"
#include "game/gameplay/GameScreenManager.h"

namespace Lexigrove::Access {

void AccessManager::Awake() {
  keyboardPlay = gameObject()->GetComponent<KeyboardPlay>();
  announcements = gameObject()->GetComponent<Announcements>();
  highContrastLook = gameObject()->GetComponent<HighContrastLook>();
}

std::string AccessManager::PrefsPath() const {
  return Engine::Application::persistentDataPath() + "/" + ACCESS_PREFS_FILE_NAME;
}

void AccessManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  prefs_ = LoadAccessPrefs(PrefsPath());
  if (keyboardPlay) keyboardPlay->Init(mainManager);
  if (announcements) announcements->Init(mainManager, keyboardPlay);
  // Comes before Apply: the look has to store the count label's own ink before SetOn may recolour
  // it.
  if (highContrastLook)
    highContrastLook->Init(mainManager->gameScreenManager->wordbankManager,
                           mainManager->gameScreenManager->gridManager->selectionLines);
  Engine::Scene& scene = gameObject()->scene();
  confetti_ = scene.Find(Names::kConfetti);
  Apply();
  for (const auto& listener : listeners_) listener(prefs_);
}

void AccessManager::Apply() {
  Engine::Tweens::SetInstant(prefs_.reduceMotion);
  if (announcements) announcements->SetSpokenFeedback(prefs_.spokenFeedback);
  // The two flags are equal exactly when the confetti is in the wrong state: active under reduced
  // motion, or inactive without it.
  if (confetti_ && confetti_->activeSelf() == prefs_.reduceMotion) confetti_->SetActive(!prefs_.reduceMotion);
  GameScreen::GameScreenManager* play = mainManager->gameScreenManager;
  // Assigned outright, not multiplied, so applying the choices twice still gives 2, not 4.
  play->clockManager->startTimeFactor = prefs_.moreTime ? 2.0f : 1.0f;
  if (play->gridManager->selectionLines)
    play->gridManager->selectionLines->SetHighContrast(prefs_.highContrast);
  if (highContrastLook) highContrastLook->SetOn(prefs_.highContrast);
}

void AccessManager::SetPrefs(const AccessPrefs& prefs) {
  prefs_ = prefs;
  // The result is not used: if the write fails, the log gets its line and the new choices still
  // hold for this run.
  SaveAccessPrefs(PrefsPath(), prefs_);
  Apply();
  for (const auto& listener : listeners_) listener(prefs_);
}

// A listener added after Init hears nothing until the next SetPrefs. It must not add another
// listener while being called, since push_back can reallocate the vector being walked.
void AccessManager::AddPrefsListener(std::function<void(const AccessPrefs&)> listener) {
  listeners_.push_back(std::move(listener));
}

}  // namespace Lexigrove::Access
