#pragma once
// The desktop attribution client: a random device identifier (UUID v4) kept
// in its own file in the app's storage, and every record (start, events,
// ad revenue, partner sharing) appended to the event queue and the log.
// There is no app-tracking authorisation on the desktop.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/Attribution.h"

namespace Lexigrove::Platform {

class EventQueue;

// A random version-4 UUID in its lower-case text form.
std::string NewUuidV4();
bool IsUuidV4(const std::string& text);

class DesktopAttribution : public AttributionClient {
 public:
  static inline const std::string kDeviceIdFileName = "attribution-device-id";

  DesktopAttribution(std::string storageDir, EventQueue* events);

  void Start(const AttributionConfig& config) override;
  void TrackEvent(const std::string& eventToken) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;
  void TrackThirdPartySharing(bool enabled) override;
  std::optional<std::string> GetAdId() const override { return deviceId_; }
  int GetAppTrackingAuthorizationStatus() const override { return -1; }
  void RequestTrackingAuthorization(std::function<void(int)>) override {}

  bool isStarted() const { return started_; }

 private:
  void Record(const std::string& name, const nlohmann::ordered_json& fields);

  std::string storageDir_;
  EventQueue* events_;
  bool started_ = false;
  std::optional<std::string> deviceId_;
};

}  // namespace Lexigrove::Platform
