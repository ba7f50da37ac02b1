#pragma once
// A text label that counts down to the next daily challenge while the
// challenge is locked: "Next in 13:22:05", once a second, and "Ready" once the
// lock has run out. On the home screen's daily button it shows the countdown
// only while the button is disabled (the home screen decides that when it is
// shown, so a countdown that runs out on an open home screen reads "Ready"
// until the screen is shown again) and the button's own label otherwise; on
// the challenge-complete dialog it always counts down. The time comes from
// the saved date of the last win ("DataManager").
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/core/Managers.h"

namespace Lexigrove::Stats {

class DailyCountdownLabel : public Engine::Behaviour {
 public:
  // The label written: the first text label on this object or below it.
  Engine::Text* textLabel = nullptr;
  // The button whose disabled state shows the countdown; none: always.
  Engine::Button* button = nullptr;
  Data::DataManager* dataManager = nullptr;

  // Takes the label, its text as the idle text, the button on this object
  // and the scene's "DataManager".
  void Awake() override;
  void Update() override;
  // Writes the label for now at once.
  void Refresh();

  // The text while the button is enabled.
  std::string idleText;

 private:
  std::int64_t shownAt_ = -1;
  std::int64_t shownFor_ = -1;
  bool shownIdle_ = false;
};

}  // namespace Lexigrove::Stats
