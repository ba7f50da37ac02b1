/*
 * Forwards to the platform's alert service and holds no alert state itself, so IsShowingAlert
 * reflects the platform's count at the moment of the call.
 */
#include "game/device/AlertsManager.h"

#include "platform/Alerts.h"

namespace Lexigrove::Alerts {

void AlertsManager::ShowAlert(const std::optional<std::string>& title, const std::string& message,
                              const std::optional<std::string>& buttonTitle) {
  Platform::Alerts::Get().ShowAlert({title, message, buttonTitle});
}

bool AlertsManager::IsShowingAlert() const {
  return Platform::Alerts::Get().openAlertCount() > 0;
}

}  // namespace Lexigrove::Alerts
