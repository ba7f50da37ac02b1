#pragma once
// The desktop services client. The dependency check passes when the app's
// storage can be written (the client keeps its cache there). Remote values
// are a JSON object of key -> integer, fetched with an HTTP GET on a worker
// thread (in a web page, with the browser's fetch) from the configured
// address and cached in storage; a fetch younger than the cache expiration is
// served from the cache. They can also come from
// a local file (for designers and tests), or not at all (offline). Analytics
// events go to the event queue and the log. Push messaging has no desktop
// counterpart: the permission request finishes at once and no token arrives.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Http.h"
#include "platform/Services.h"

namespace Lexigrove::Platform {

class EventQueue;

struct DesktopServicesOptions {
  std::string storageDir;        // the app's private storage
  std::string remoteConfigUrl;   // empty: no remote address
  std::string remoteConfigFile;  // non-empty: remote values are read from this file
  bool offline = false;          // no network requests at all
  EventQueue* events = nullptr;  // the analytics sink (not owned); null: log only
  HttpOptions http{3000, 8000, 64 * 1024, nullptr};
  // How long a throttled server is left alone when it gives no Retry-After.
  std::int64_t defaultThrottleSeconds = 3600;
};

// Reads a body of remote values: a JSON object whose every member is an
// integer. False (and nothing in `values`) for anything else.
bool ParseRemoteValues(const std::string& text, std::map<std::string, std::int64_t>& values);

class DesktopServices : public ServicesClient {
 public:
  static inline const std::string kCacheFileName = "remote-config.json";
  // The longest a throttled server is left alone, whatever it asks (a day).
  static constexpr std::int64_t MAX_THROTTLE_SECONDS = 24 * 60 * 60;

  explicit DesktopServices(DesktopServicesOptions options);
  ~DesktopServices() override;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { analyticsEnabled_ = enabled; }
  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
  void SetDefaultsAsync(const std::vector<std::pair<std::string, std::int64_t>>& defaults,
                        Done done) override;
  void FetchAsync(std::int64_t cacheExpirationSeconds, Done done) override;
  ConfigInfo Info() const override { return info_; }
  void ActivateAsync(std::function<void(bool)> done) override;
  std::int64_t GetLongValue(const std::string& key) const override;
  std::string GetStringValue(const std::string& key) const override;
  void SetTokenReceivedHandler(std::function<void(const std::string&)> handler) override;
  void SetMessageReceivedHandler(std::function<void()> handler) override;
  void RequestPermissionAsync(Done done) override;

  bool isAnalyticsEnabled() const { return analyticsEnabled_; }
  // True when the last fetch went to the network.
  bool lastFetchUsedNetwork() const { return lastFetchUsedNetwork_; }

 private:
  struct FetchResult {
    ConfigInfo info;
    std::map<std::string, std::int64_t> values;
    bool hasValues = false;
    bool usedNetwork = false;
    bool needsNetwork = false;
  };
  // Reads only its arguments, the options and the files, so it may run on
  // the worker thread. Without allowNetwork it stops where a request would
  // be needed and says so in needsNetwork.
  FetchResult Fetch(std::int64_t cacheExpirationSeconds, std::int64_t now, const ConfigInfo& before,
                    bool allowNetwork);
  // Settles a fetch from the server's answer and updates the cache file.
  FetchResult FromResponse(const HttpResponse& response, std::int64_t now, FetchResult result) const;
  void LoadCachedValues();
  std::string CachePath() const;
  // Posts work to the main thread that runs only while this client lives.
  void PostToMain(std::function<void()> work);

  DesktopServicesOptions options_;
  bool analyticsEnabled_ = false;
  std::map<std::string, std::int64_t> defaults_;
  std::map<std::string, std::int64_t> fetched_;
  bool hasFetched_ = false;
  std::map<std::string, std::int64_t> active_;
  ConfigInfo info_;
  bool lastFetchUsedNetwork_ = false;
  std::function<void(const std::string&)> tokenHandler_;
  std::function<void()> messageHandler_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> fetching_{false};
  std::thread worker_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Lexigrove::Platform
