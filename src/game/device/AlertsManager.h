#pragma once
// Messages in the platform's own alert dialog, over everything the game
// draws: an optional title, the message and at most one button that only
// closes it. The call returns at once. Sits on "AlertsManager".
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/core/Managers.h"

namespace Lexigrove::Alerts {

class AlertsManager : public Engine::Behaviour {
 public:
  MainManager* mainManager = nullptr;

  void Init(MainManager* mainManager) { this->mainManager = mainManager; }
  // An absent title shows no title line; an absent button title shows no button.
  void ShowAlert(const std::optional<std::string>& title, const std::string& message,
                 const std::optional<std::string>& buttonTitle);
  // True while an alert the game showed is still open.
  bool IsShowingAlert() const;
};

}  // namespace Lexigrove::Alerts
