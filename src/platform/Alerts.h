#pragma once
// Native alerts of the platform layer: a message over everything the game
// draws, with an optional title and at most one button that only closes it.
// The call returns at once; the game runs on behind the alert. A phone build
// installs the platform's alert dialog; the desktop client is DesktopAlerts
// (drawn by the scene's platform overlay, and written to the log); tests
// install FakeAlerts.
#include <optional>
#include <string>
#include <vector>

#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {

struct AlertRequest {
  std::optional<std::string> title;
  std::string message;
  std::optional<std::string> buttonTitle;
};

class AlertClient {
 public:
  virtual ~AlertClient() = default;
  virtual void ShowAlert(const AlertRequest& alert) = 0;
  // Alerts shown and not yet closed (a client that cannot tell says 0).
  virtual int openAlertCount() const { return 0; }
};

// The desktop client: alerts stack, the newest on top; its button (if any)
// closes the top one.
class DesktopAlerts : public AlertClient {
 public:
  void ShowAlert(const AlertRequest& alert) override;
  int openAlertCount() const override { return static_cast<int>(open_.size()); }
  // The alerts still open, oldest first.
  const std::vector<AlertRequest>& openAlerts() const { return open_; }
  // The top alert's button was pressed: it closes.
  void DismissTop();

 private:
  std::vector<AlertRequest> open_;
};

// With no client installed: the alert is only written to the log.
class LoggedAlerts : public AlertClient {
 public:
  void ShowAlert(const AlertRequest& alert) override;
};

// The client in use.
using Alerts = ClientRegistry<AlertClient, LoggedAlerts>;

// The alert as one log line: "alert: [title] message [button]".
std::string AlertLogLine(const AlertRequest& alert);

}  // namespace Lexigrove::Platform
