/*
 * Shows short notices that fade by themselves and a separate error screen that stays up. Show
 * records a start time and a length, and Update derives the alpha from them each frame until it
 * deactivates the notice. The objects' own active flags serve as the showing state, so there is no
 * second flag to keep in step. ShowOnce filters by kind and then goes through Show.
 */
#include "game/screens/NoticeManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/ObjectNames.h"

namespace Lexigrove::UICanvas {

void NoticeManager::Awake() {
  Engine::GameObject& self = *gameObject();
  notice = self.FindChild(Names::Path(Names::kSafeArea, Names::kNotice));
  if (notice) {
    noticeGroup = notice->GetComponent<Engine::CanvasGroup>();
    noticeText = notice->GetComponentInChildren<Engine::Text>(true);
    notice->SetActive(false);
  }
  errorScreen = self.FindChild(Names::kErrorScreen);
  if (errorScreen) {
    if (Engine::GameObject* title = errorScreen->FindChild(Names::kTitle))
      errorTitle = title->GetComponent<Engine::Text>();
    if (Engine::GameObject* detail = errorScreen->FindChild(Names::kDetail))
      errorDetail = detail->GetComponent<Engine::Text>();
    errorScreen->SetActive(false);
  }
}

void NoticeManager::Update() {
  if (!isNoticeShowing()) return;
  // Real time: a paused game still lets the notice go.
  const float shown = static_cast<float>(Engine::Time::realtimeSinceStartup() - noticeShownAt_);
  const float fadeIn = std::clamp(shown / kNoticeFadeSeconds, 0.0f, 1.0f);
  const float fadeOut = std::clamp((noticeSeconds_ - shown) / kNoticeFadeSeconds, 0.0f, 1.0f);
  // The smaller ramp wins. With a fade of 0.5 s and a length of 3 s, the alpha is 0.5 at 0.25 s, 1
  // in the middle and 0.5 again at 2.75 s.
  if (noticeGroup) noticeGroup->SetAlpha(std::min(fadeIn, fadeOut));
  if (shown >= noticeSeconds_) notice->SetActive(false);
}

bool NoticeManager::isNoticeShowing() const {
  return notice && notice->activeSelf();
}

bool NoticeManager::isErrorShowing() const {
  return errorScreen && errorScreen->activeSelf();
}

void NoticeManager::Show(const std::string& text, float seconds) {
  if (!notice) return;
  const double now = Engine::Time::realtimeSinceStartup();
  // The same text again, while it shows, only stays longer; a new one fades in afresh.
  if (isNoticeShowing() && noticeText && noticeText->text == text) {
    // The length counts from the first showing. A 3 s notice repeated after 2 s gets max(3, 2 + 3)
    // = 5 s; the maximum keeps a shorter repeat from cutting it off.
    noticeSeconds_ = std::max(noticeSeconds_, static_cast<float>(now - noticeShownAt_) + seconds);
    return;
  }
  if (noticeText) noticeText->text = text;
  // Cleared before activation, so the notice does not appear at the alpha left by the last one.
  if (noticeGroup) noticeGroup->SetAlpha(0.0f);
  noticeShownAt_ = now;
  noticeSeconds_ = seconds;
  notice->SetActive(true);
}

bool NoticeManager::ShowOnce(const std::string& kind, const std::string& text) {
  // The notice is tested first, so a kind is not used up when there is nothing to show it on.
  if (!notice || !shownKinds_.insert(kind).second) return false;
  Show(text, kNoticeShowSeconds);
  return true;
}

void NoticeManager::ShowError(const std::string& title, const std::string& detail) {
  if (!errorScreen) return;
  if (errorTitle) errorTitle->text = title;
  if (errorDetail) errorDetail->text = detail;
  // A further error while the screen is up simply replaces the texts.
  errorScreen->SetActive(true);
}

}  // namespace Lexigrove::UICanvas
