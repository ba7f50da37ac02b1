/*
 * Passes the game's calls on to the shared attribution client and keeps no state but the back
 * reference. InitAdjust starts the client with the token from the settings; the other methods
 * fetch the same client at each call and translate their arguments for it where needed.
 */
#include "game/services/AdjustManager.h"

#include "engine/Log.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/core/Settings.h"
#include "platform/Attribution.h"

namespace Lexigrove::Adjst {

using Constants = Utils::Constants;

void AdjustManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
}

// The configuration is filled in completely before Start receives it, and the sharing report
// follows on the started client.
void AdjustManager::InitAdjust() {
  Platform::AttributionConfig config;
  config.appToken = Utils::Settings::Current().attributionAppToken;
  config.environment = "production";
  config.logLevel = "info";
  Platform::AttributionClient& client = Platform::Attribution::Get();
  client.Start(config);
  // Partner sharing is reported as enabled at every start, whatever the
  // player answered on the consent screen.
  client.TrackThirdPartySharing(true);
}

void AdjustManager::TrackEvent(const std::string& token) {
  Platform::Attribution::Get().TrackEvent(token);
}

// Copies one ad impression into the client's own record type. The source name comes from the
// settings, and the currency is the fixed kAdRevenueCurrency, not a value read from the
// impression.
void AdjustManager::TrackAdRevenue(const Platform::ImpressionData& impression) {
  Platform::AdRevenueRecord record;
  record.source = Utils::Settings::Current().adRevenueSource;
  // An impression without a revenue value is reported with none, not skipped.
  record.revenue = impression.revenue;
  record.currency = kAdRevenueCurrency;
  record.adRevenueNetwork = impression.adNetwork;
  record.adRevenueUnit = impression.adUnit;
  record.adRevenuePlacement = impression.placement;
  Platform::Attribution::Get().TrackAdRevenue(record);
}

std::optional<std::string> AdjustManager::GetAdId() const {
  return Platform::Attribution::Get().GetAdId();
}

int AdjustManager::GetAppTrackingAuthorizationStatus() const {
  return Platform::Attribution::Get().GetAppTrackingAuthorizationStatus();
}

void AdjustManager::RequestTrackingAuthorizationWithCompletionHandler(std::function<void()> onAuthorized,
                                                                      std::function<void()> onOtherCase) {
  // The callbacks are moved into the handler, so they stay alive until the client answers, even
  // after this method has returned.
  Platform::Attribution::Get().RequestTrackingAuthorization(
      [onAuthorized = std::move(onAuthorized), onOtherCase = std::move(onOtherCase)](int status) {
        Engine::Log::Info("ATT status (completion): " + std::to_string(status));
        // Every status other than authorized takes the second path, including a refusal. Either
        // callback may be empty and is then skipped.
        if (status == Constants::ATT_STATUS_AUTHORIZED) {
          if (onAuthorized) onAuthorized();
        } else if (onOtherCase) {
          onOtherCase();
        }
      });
}

}  // namespace Lexigrove::Adjst
