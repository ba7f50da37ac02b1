/*
 * Refresh switches the label between its idle text and the countdown computed from the last
 * completion time, and Update calls it again and again. The remembered second, completion date and
 * idle state let it skip needless writes. Awake must run first, as Refresh does nothing without a
 * label.
 */
#include "game/stats/DailyCountdownLabel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/data/Clock.h"
#include "game/data/DataManager.h"
#include "game/stats/Statistics.h"

namespace Lexigrove::Stats {

void DailyCountdownLabel::Awake() {
  textLabel = gameObject()->GetComponentInChildren<Engine::Text>(true);
  if (textLabel) idleText = textLabel->text;
  button = gameObject()->GetComponent<Engine::Button>();
  if (Engine::GameObject* data = gameObject()->scene().Find("DataManager"))
    dataManager = data->GetComponent<Data::DataManager>();
}

void DailyCountdownLabel::Update() {
  Refresh();
}

void DailyCountdownLabel::Refresh() {
  if (!textLabel) return;
  if (button && button->interactable) {
    if (!shownIdle_) textLabel->text = idleText;
    shownIdle_ = true;
    // No real time equals -1, so the first refresh after the button locks writes the countdown at
    // once.
    shownAt_ = -1;
    return;
  }
  shownIdle_ = false;
  if (!dataManager) return;
  // The text changes once a second: it is written only then.
  const std::int64_t now = Data::Clock::UnixNow();
  const std::int64_t completed = dataManager->localData.dailyChallengeCompletedDate;
  if (now == shownAt_ && completed == shownFor_) return;
  shownAt_ = now;
  shownFor_ = completed;
  const std::string text = CountdownText(completed, now);
  if (textLabel->text != text) textLabel->text = text;
}

}  // namespace Lexigrove::Stats
