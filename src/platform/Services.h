#pragma once
// The mobile services client of the platform layer: a dependency check,
// analytics, remote configuration and push messaging. Every request is
// asynchronous; its completion runs on the main thread (through
// Engine::MainThread), never inside the call that made the request.
//
// A phone build installs a client that reaches the platform's services
// library; the desktop client is DesktopServices; tests install the
// scriptable FakeServices.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {

// Result of the dependency check. Only Available lets the client work.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
// The status's name as the client reports it ("Available", "UnavailablePermission", ...).
std::string DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled, Invalid };

// The client's record of its last remote-configuration fetch.
struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
  // Seconds since 1970 (UTC) of the last successful fetch; 0 when none.
  std::int64_t fetchTime = 0;
  // Seconds since 1970 (UTC) until which fetches are throttled; 0 when not.
  std::int64_t throttledEndTime = 0;
};

// One analytics parameter: integer, floating-point or text.
struct EventParameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

// Names the analytics services give their predefined events and parameters.
namespace AnalyticsNames {
inline const std::string kEventEarnVirtualCurrency = "earn_virtual_currency";
inline const std::string kEventSpendVirtualCurrency = "spend_virtual_currency";
inline const std::string kEventTutorialBegin = "tutorial_begin";
inline const std::string kEventTutorialComplete = "tutorial_complete";
inline const std::string kParameterVirtualCurrencyName = "virtual_currency_name";
inline const std::string kParameterValue = "value";
}  // namespace AnalyticsNames

class ServicesClient {
 public:
  using Done = std::function<void()>;
  virtual ~ServicesClient() = default;

  // --- Dependencies ---
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;

  // --- Analytics (fire and forget) ---
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;

  // --- Remote configuration ---
  virtual void SetDefaultsAsync(const std::vector<std::pair<std::string, std::int64_t>>& defaults,
                                Done done) = 0;
  // Fetches the remote values; values fetched less than cacheExpirationSeconds
  // ago may be served from the client's cache.
  virtual void FetchAsync(std::int64_t cacheExpirationSeconds, Done done) = 0;
  virtual ConfigInfo Info() const = 0;
  // Makes the last fetched values the active ones; true when anything changed.
  virtual void ActivateAsync(std::function<void(bool)> done) = 0;
  // The active fetched value of the key, else its default, else 0 / "".
  virtual std::int64_t GetLongValue(const std::string& key) const = 0;
  virtual std::string GetStringValue(const std::string& key) const = 0;

  // --- Push messaging ---
  // The token handler may be called on any thread.
  virtual void SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) = 0;
  virtual void SetMessageReceivedHandler(std::function<void()> handler) = 0;
  // Asks the player for permission to show notifications; done runs for
  // every outcome.
  virtual void RequestPermissionAsync(Done done) = 0;
};

// What the game talks to when no client is installed: nothing is available;
// the dependency check reports UnavailableOther.
class UnavailableServices : public ServicesClient {
 public:
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool) override {}
  void LogEvent(const std::string&, const std::vector<EventParameter>&) override {}
  void SetDefaultsAsync(const std::vector<std::pair<std::string, std::int64_t>>&, Done) override {}
  void FetchAsync(std::int64_t, Done) override {}
  ConfigInfo Info() const override { return {}; }
  void ActivateAsync(std::function<void(bool)>) override {}
  std::int64_t GetLongValue(const std::string&) const override { return 0; }
  std::string GetStringValue(const std::string&) const override { return "0"; }
  void SetTokenReceivedHandler(std::function<void(const std::string&)>) override {}
  void SetMessageReceivedHandler(std::function<void()>) override {}
  void RequestPermissionAsync(Done) override {}
};

// The client in use.
using Services = ClientRegistry<ServicesClient, UnavailableServices>;

}  // namespace Lexigrove::Platform
