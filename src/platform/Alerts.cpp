#include "platform/Alerts.h"

#include "engine/Log.h"

namespace Lexigrove::Platform {
namespace {

class LoggedAlerts : public AlertClient {
 public:
  void ShowAlert(const AlertRequest& alert) override { Engine::Log::Info(AlertLogLine(alert)); }
};

AlertClient*& Installed() {
  static AlertClient* client = nullptr;
  return client;
}

}  // namespace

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
  if (!open_.empty() && open_.back().buttonTitle) open_.pop_back();
}

AlertClient& Alerts::Get() {
  static LoggedAlerts logged;
  AlertClient* client = Installed();
  return client ? *client : logged;
}

void Alerts::Set(AlertClient* client) {
  Installed() = client;
}

}  // namespace Lexigrove::Platform
