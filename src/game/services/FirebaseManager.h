#pragma once
// The game's front to the mobile services client: its start-up during the
// splash screen, the remote configuration with its four keys and defaults,
// analytics events and push messaging. Sits on "FirebaseManager".
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Task.h"
#include "game/core/Managers.h"
#include "platform/Services.h"

namespace Lexigrove::Frbs {

class FirebaseManager : public Engine::Behaviour {
 public:
  using DependencyStatus = Platform::DependencyStatus;
  // A fetch may be served from the client's cache when younger than this.
  static constexpr std::int64_t REMOTE_CONFIG_CACHE_EXPIRATION_SECONDS = 6 * 60 * 60;

  MainManager* mainManager = nullptr;
  Alerts::AlertsManager* alertsManager = nullptr;
  // The client, kept once the dependency check succeeded.
  Platform::ServicesClient* firebaseApp = nullptr;
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool isRemoteConfigReady = false;
  bool isMessagingReady = false;

  bool isFirebaseReady() const { return isFirebaseReady_; }
  // The newest push registration token of this run; absent until one arrives.
  std::optional<std::string> fcmRegistrationToken() const;

  void Init(MainManager* mainManager);
  // Starts the services: the dependency check, then the start-up task.
  void InitFirebase();
  void InitRemoteConfig();
  void RemoteConfigFetchDataAsync();
  void RemoteConfigFetchComplete();
  std::int64_t RemoteConfigGetLongValue(const std::string& key) const;
  std::string RemoteConfigGetStringValue(const std::string& key) const;

  void InitMessaging();
  void MessagingOnTokenReceived(const std::string& token);
  void MessagingOnMessageReceived();

  // Analytics, fire and forget.
  void AnalyticsLogCustomEvent(const std::string& eventName);
  void AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName, int paramValue);
  void AnalyticsLogEventEarnVirtualCurrency(const std::string& currencyName, int amount);
  void AnalyticsLogEventSpendVirtualCurrency(const std::string& currencyName, int amount);
  void AnalyticsLogEventTutorialBegin();
  void AnalyticsLogEventTutorialComplete();

 private:
  void OnDependencyCheckDone(DependencyStatus status);
  Engine::Task InitElementsAndDeclareWhenReady();
  Platform::ServicesClient& client() const;

  bool isFirebaseReady_ = false;
  // The token may arrive on the client's own thread.
  struct TokenBox {
    std::mutex mutex;
    std::optional<std::string> token;
  };
  std::shared_ptr<TokenBox> token_ = std::make_shared<TokenBox>();
};

}  // namespace Lexigrove::Frbs
