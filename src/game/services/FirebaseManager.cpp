/*
 * Brings the services client up in a fixed chain, then hands configuration reads and analytics
 * events straight to it. InitFirebase starts a dependency check; once that reports Available, a
 * coroutine runs remote configuration first and messaging second, each announcing its end by a
 * flag set in a callback. isFirebaseReady_ turns true after both flags. Init has to come before
 * InitFirebase, because the failure path shows its alert through alertsManager. The push token
 * sits apart in a box with its own mutex.
 */
#include "game/services/FirebaseManager.h"

#include <ctime>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/device/AlertsManager.h"

namespace Lexigrove::Frbs {
namespace {

using Constants = Utils::Constants;

// A stored time in the platform's usual local date-and-time text.
std::string LocalDateTime(std::int64_t secondsSinceEpoch) {
  // localtime_r fills the local struct given to it, not a buffer shared by the whole process, so a
  // call on another thread cannot change the result midway.
  const std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  std::strftime(text, sizeof text, "%c", &local);
  return text;
}

}  // namespace

Platform::ServicesClient& FirebaseManager::client() const {
  return Platform::Services::Get();
}

// Copies alertsManager out of mainManager at this moment, so mainManager must be non-null and
// already hold it. Clearing the flags makes the next start-up task wait for its own callbacks.
void FirebaseManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  alertsManager = mainManager->alertsManager;
  isRemoteConfigReady = false;
  isMessagingReady = false;
  isFirebaseReady_ = false;
}

void FirebaseManager::InitFirebase() {
  client().CheckAndFixDependenciesAsync([this](DependencyStatus status) { OnDependencyCheckDone(status); });
}

// On any status but Available the start-up task is never started, so isFirebaseReady_ stays false
// and firebaseApp is not set.
void FirebaseManager::OnDependencyCheckDone(DependencyStatus status) {
  dependencyStatus = status;
  if (status == DependencyStatus::Available) {
    firebaseApp = &client();
    firebaseApp->SetAnalyticsCollectionEnabled(true);
    StartTask(InitElementsAndDeclareWhenReady());
    return;
  }
  const std::string name = Platform::DependencyStatusName(status);
  Engine::Log::Error("Could not resolve all Firebase dependencies: " + name);
  alertsManager->ShowAlert("Error",
                           "Firebase failed to initialize. Could not resolve all dependencies - " + name +
                               ". If issue persists, contact support.",
                           "OK");
}

// Runs as a coroutine: each wait suspends the task until the flag is seen, so messaging, with its
// permission request, begins only after the configuration has settled.
Engine::Task FirebaseManager::InitElementsAndDeclareWhenReady() {
  InitRemoteConfig();
  co_await Engine::WaitUntil([this] { return isRemoteConfigReady; });
  InitMessaging();
  co_await Engine::WaitUntil([this] { return isMessagingReady; });
  isFirebaseReady_ = true;
}

// The fetch starts from the completion callback, so the defaults are in place before fetched
// values can arrive. Each default is widened to 64 bits, the type RemoteConfigGetLongValue
// returns.
void FirebaseManager::InitRemoteConfig() {
  const std::vector<std::pair<std::string, std::int64_t>> defaults{
      {Constants::FRBS_REMOTE_CONFIG_KEY_CRITICAL_UPDATE, std::int32_t{0}},
      {Constants::FRBS_REMOTE_CONFIG_KEY_RATE_THE_APP, std::int32_t{1}},
      {Constants::FRBS_REMOTE_CONFIG_KEY_DAILY_CHALLENGE_SECONDS, std::int32_t{90}},
      {Constants::FRBS_REMOTE_CONFIG_KEY_DAILY_CHALLENGE_WORDCOUNT, std::int32_t{12}},
  };
  client().SetDefaultsAsync(defaults, [this] { RemoteConfigFetchDataAsync(); });
}

void FirebaseManager::RemoteConfigFetchDataAsync() {
  // The limit works out at 21600 seconds, so a restart within six hours may get the cached
  // configuration.
  client().FetchAsync(REMOTE_CONFIG_CACHE_EXPIRATION_SECONDS, [this] { RemoteConfigFetchComplete(); });
}

// Each status handled here ends by setting isRemoteConfigReady, since the start-up task waits on
// it without a time limit. A failed or pending fetch therefore does not hold up the start.
void FirebaseManager::RemoteConfigFetchComplete() {
  const Platform::ConfigInfo info = client().Info();
  switch (info.lastFetchStatus) {
    case Platform::LastFetchStatus::Success:
      // The flag waits for activation here, not just for the fetch. fetchTime is copied into the
      // callback because info is a local that may be gone when it runs.
      client().ActivateAsync([this, fetchTime = info.fetchTime](bool) {
        Engine::Log::Info("FirebaseRemoteConfig Remote data loaded and ready - last fetch time " +
                          LocalDateTime(fetchTime));
        isRemoteConfigReady = true;
      });
      return;
    case Platform::LastFetchStatus::Failure:
      switch (info.lastFetchFailureReason) {
        case Platform::FetchFailureReason::Throttled:
          Engine::Log::Info("FirebaseRemoteConfig Remote Data Fetch throttled until " +
                            LocalDateTime(info.throttledEndTime));
          break;
        case Platform::FetchFailureReason::Error:
          Engine::Log::Info("FirebaseRemoteConfig Remote Data Fetch failed for unknown reason");
          break;
        case Platform::FetchFailureReason::Invalid:
        case Platform::FetchFailureReason::Unknown:
          break;
      }
      // Reached for every failure reason, including the two that log nothing.
      isRemoteConfigReady = true;
      return;
    case Platform::LastFetchStatus::Pending:
      Engine::Log::Info("FirebaseRemoteConfig Remote Data Latest Fetch call still pending.");
      isRemoteConfigReady = true;
      return;
  }
}

std::int64_t FirebaseManager::RemoteConfigGetLongValue(const std::string& key) const {
  return client().GetLongValue(key);
}

std::string FirebaseManager::RemoteConfigGetStringValue(const std::string& key) const {
  return client().GetStringValue(key);
}

void FirebaseManager::InitMessaging() {
  // The handler may run on the client's own thread: it only swaps the token
  // in its box, which outlives this manager if it must.
  std::weak_ptr<TokenBox> box = token_;
  client().SetTokenReceivedHandler([box](const std::string& token) {
    // The lock keeps the box alive while the token is written; if the manager and its box are
    // already gone, the token is dropped.
    if (auto tokens = box.lock()) {
      std::lock_guard lock(tokens->mutex);
      tokens->token = token;
    }
  });
  client().SetMessageReceivedHandler([] {});
  // Asked last, with both handlers in place. The callback carries no answer, so start-up does not
  // depend on what the player chose.
  client().RequestPermissionAsync([this] { isMessagingReady = true; });
}

void FirebaseManager::MessagingOnTokenReceived(const std::string& token) {
  std::lock_guard lock(token_->mutex);
  token_->token = token;
}

void FirebaseManager::MessagingOnMessageReceived() {}

// Returns a copy made under the lock, so a token arriving later cannot change the string the
// caller holds.
std::optional<std::string> FirebaseManager::fcmRegistrationToken() const {
  std::lock_guard lock(token_->mutex);
  return token_->token;
}

void FirebaseManager::AnalyticsLogCustomEvent(const std::string& eventName) {
  client().LogEvent(eventName, {});
}

void FirebaseManager::AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName,
                                              int paramValue) {
  client().LogEvent(eventName, {{paramName, std::int64_t{paramValue}}});
}

// The amount is sent with the sign it came with; the event name alone tells earning from spending.
void FirebaseManager::AnalyticsLogEventEarnVirtualCurrency(const std::string& currencyName, int amount) {
  using namespace Platform::AnalyticsNames;
  client().LogEvent(kEventEarnVirtualCurrency,
                    {{kParameterVirtualCurrencyName, currencyName}, {kParameterValue, std::int64_t{amount}}});
}

void FirebaseManager::AnalyticsLogEventSpendVirtualCurrency(const std::string& currencyName, int amount) {
  using namespace Platform::AnalyticsNames;
  client().LogEvent(kEventSpendVirtualCurrency,
                    {{kParameterVirtualCurrencyName, currencyName}, {kParameterValue, std::int64_t{amount}}});
}

void FirebaseManager::AnalyticsLogEventTutorialBegin() {
  client().LogEvent(Platform::AnalyticsNames::kEventTutorialBegin, {});
}

void FirebaseManager::AnalyticsLogEventTutorialComplete() {
  client().LogEvent(Platform::AnalyticsNames::kEventTutorialComplete, {});
}

}  // namespace Lexigrove::Frbs
