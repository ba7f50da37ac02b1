#pragma once
// The mobile attribution client of the platform layer: started once per run,
// it records events by token, ad-revenue records and the partner
// data-sharing switch, and knows an identifier of this device. A phone build
// installs a client that reaches the attribution service; the desktop client
// is DesktopAttribution; tests install FakeAttribution.
#include <functional>
#include <optional>
#include <string>

#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {

struct AttributionConfig {
  std::string appToken;
  std::string environment = "production";
  std::string logLevel = "info";
};

struct AdRevenueRecord {
  std::string source;
  std::optional<double> revenue;
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
};

class AttributionClient {
 public:
  virtual ~AttributionClient() = default;
  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackEvent(const std::string& eventToken) = 0;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
  // Reports whether data may be shared with the service's partners.
  virtual void TrackThirdPartySharing(bool enabled) = 0;
  // The client's identifier of this device; absent until it has one.
  virtual std::optional<std::string> GetAdId() const = 0;
  // App-tracking authorisation: -1 where the platform has none.
  virtual int GetAppTrackingAuthorizationStatus() const = 0;
  // done gets the resulting status on the main thread; on a platform without
  // app-tracking authorisation it is never called.
  virtual void RequestTrackingAuthorization(std::function<void(int status)> done) = 0;
};

// With no client installed: nothing is recorded, and there is no identifier.
class SilentAttribution : public AttributionClient {
 public:
  void Start(const AttributionConfig&) override {}
  void TrackEvent(const std::string&) override {}
  void TrackAdRevenue(const AdRevenueRecord&) override {}
  void TrackThirdPartySharing(bool) override {}
  std::optional<std::string> GetAdId() const override { return std::nullopt; }
  int GetAppTrackingAuthorizationStatus() const override { return -1; }
  void RequestTrackingAuthorization(std::function<void(int)>) override {}
};

// The client in use.
using Attribution = ClientRegistry<AttributionClient, SilentAttribution>;

}  // namespace Lexigrove::Platform
