#pragma once
// The game's only contact with the ad-mediation client: rewarded videos.
// Started once the consent answer is known; runs one video request at a time
// and reports its outcome through three optional callbacks; forwards every
// impression to attribution. Sits on "AdsManager".
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/core/Managers.h"
#include "platform/Ads.h"

namespace Lexigrove::Ads {

class AdsManager : public Engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  MainManager* mainManager = nullptr;
  Data::DataManager* dataManager = nullptr;
  Frbs::FirebaseManager* firebaseManager = nullptr;
  Adjst::AdjustManager* adjustManager = nullptr;
  Callback onRVCompleteCallback;
  Callback onRVFailCallback;
  Callback onRVCloseCallback;

  bool isInitialized() const { return isInitialized_; }
  bool isShowingRewardedVideo() const { return isShowingRewardedVideo_; }
  // The device's advertising identifier; absent before the client starts.
  const std::optional<std::string>& advertisingID() const { return advertisingID_; }

  void Init(MainManager* mainManager);
  void InitAdMediation(bool isConsentGranted);
  bool CheckIfRewardedVideoPlacementIsCapped(const std::string& placementName) const;
  void ShowRewardedVideo(const std::string& placementName, Callback onCompleteCallback,
                         Callback onFailCallback, Callback onCloseCallback);
  void OnApplicationPause(bool paused) override;

  // The client's events.
  void SdkInitializationCompletedEvent();
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RewardedVideoAdShowFailedEvent(const std::string& error);
  void RewardedVideoAdClosedEvent();
  void ImpressionSuccessEvent(const Platform::ImpressionData& impressionData);

 private:
  bool isInitialized_ = false;
  bool isShowingRewardedVideo_ = false;
  bool isClientStarted_ = false;
  std::optional<std::string> advertisingID_;
};

}  // namespace Lexigrove::Ads
