/*
 * Formats alerts for the log and keeps the desktop client's stack of open ones.
 */
#include "platform/Alerts.h"

#include "engine/Log.h"

namespace Lexigrove::Platform {

std::string AlertLogLine(const AlertRequest& alert) {
  std::string line = "alert:";
  if (alert.title) line += " [" + *alert.title + "]";
  line += " " + alert.message;
  if (alert.buttonTitle) line += " [" + *alert.buttonTitle + "]";
  return line;
}

void DesktopAlerts::ShowAlert(const AlertRequest& alert) {
  Engine::Log::Info(AlertLogLine(alert));
  open_.push_back(alert);
}

void DesktopAlerts::DismissTop() {
  // An alert without a button stays open and also keeps those beneath it open, since only the top
  // one is considered.
  if (!open_.empty() && open_.back().buttonTitle) open_.pop_back();
}

void LoggedAlerts::ShowAlert(const AlertRequest& alert) {
  Engine::Log::Info(AlertLogLine(alert));
}

}  // namespace Lexigrove::Platform
