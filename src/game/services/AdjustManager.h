#pragma once
// The game's front to the attribution client: started once per run after the
// splash screen, it sends the game's attribution events, the revenue of
// every ad impression, and gives the client's device identifier. Sits on
// "AdjustManager".
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/core/Managers.h"
#include "platform/Ads.h"

namespace Lexigrove::Adjst {

class AdjustManager : public Engine::Behaviour {
 public:
  static inline const std::string kAdRevenueCurrency = "USD";

  MainManager* mainManager = nullptr;

  void Init(MainManager* mainManager);
  void InitAdjust();
  void TrackEvent(const std::string& token);
  void TrackAdRevenue(const Platform::ImpressionData& impression);
  std::optional<std::string> GetAdId() const;
  int GetAppTrackingAuthorizationStatus() const;
  void RequestTrackingAuthorizationWithCompletionHandler(std::function<void()> onAuthorized,
                                                         std::function<void()> onOtherCase);
};

}  // namespace Lexigrove::Adjst
