/*
 * Starts the ad client once and runs rewarded videos on it. ShowRewardedVideo stores the caller's
 * callbacks, and the client's events later clear the showing flag and run the callback that fits
 * the outcome. Rewards are also reported to analytics and attribution, and impressions go to
 * attribution. Init must come before InitAdMediation, which uses the attribution manager.
 */
#include "game/services/AdsManager.h"

#include "engine/Application.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/core/Settings.h"
#include "game/services/AdjustManager.h"
#include "game/services/FirebaseManager.h"

namespace Lexigrove::Ads {
namespace {

using Constants = Utils::Constants;

// Runs a callback taken out of its field first, so that the field is clear
// even if the callback starts another request.
void RunOnce(AdsManager::Callback& field) {
  AdsManager::Callback callback = std::move(field);
  // A moved-from std::function has no specified content, so the field is emptied explicitly.
  field = nullptr;
  if (callback) callback();
}

}  // namespace

void AdsManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  dataManager = mainManager->dataManager;
  firebaseManager = mainManager->firebaseManager;
  adjustManager = mainManager->adjustManager;
  isInitialized_ = false;
  isShowingRewardedVideo_ = false;
}

// A later call returns at once, so a changed consent answer does not reach the client through here
// in the same run.
void AdsManager::InitAdMediation(bool isConsentGranted) {
  if (isClientStarted_) return;  // once per run
  isClientStarted_ = true;
  // The attribution identifier serves as the ad client's user id, so attribution should be started
  // first if one is to be available.
  const std::optional<std::string> attributionId = adjustManager->GetAdId();
  const Utils::Settings& settings = Utils::Settings::Current();
  const std::string& platform = Engine::Application::platform();
  const std::string appKey = platform == "Android"        ? settings.adsAndroidAppKey
                             : platform == "IPhonePlayer" ? settings.adsIosAppKey
                                                          : std::string();
  Platform::AdClient& client = Platform::Ads::Get();
  // Consent and user id are set before Init, so the client has both when it starts.
  client.SetConsent(isConsentGranted);
  client.SetUserId(attributionId.value_or(""));
  client.Init(appKey);
  client.ShouldTrackNetworkState(true);
  advertisingID_ = client.GetAdvertiserId();
  Platform::AdEvents events;
  // The handlers capture this, so the manager has to outlive the client's use of them.
  events.initializationCompleted = [this] { SdkInitializationCompletedEvent(); };
  events.rewardedVideoClosed = [this] { RewardedVideoAdClosedEvent(); };
  events.rewardedVideoRewarded = [this](const std::string& placement) {
    RewardedVideoAdRewardedEvent(placement);
  };
  events.rewardedVideoShowFailed = [this](const std::string& error) {
    RewardedVideoAdShowFailedEvent(error);
  };
  events.impression = [this](const Platform::ImpressionData& data) { ImpressionSuccessEvent(data); };
  client.SetEvents(std::move(events));
}

bool AdsManager::CheckIfRewardedVideoPlacementIsCapped(const std::string& placementName) const {
  return Platform::Ads::Get().IsRewardedVideoPlacementCapped(placementName);
}

// Either hands the video to the client and returns, with the outcome arriving through events, or
// calls onFailCallback before returning.
void AdsManager::ShowRewardedVideo(const std::string& placementName, Callback onCompleteCallback,
                                   Callback onFailCallback, Callback onCloseCallback) {
  // Drops whatever an earlier request left behind, so its callbacks cannot run for this one.
  onRVCompleteCallback = nullptr;
  onRVFailCallback = nullptr;
  onRVCloseCallback = nullptr;
  Platform::AdClient& client = Platform::Ads::Get();
  // Before the client is started, no video is available.
  if (isClientStarted_ && client.IsRewardedVideoAvailable()) {
    // Stored before the client is asked to show, so that an event raised during that call already
    // finds them.
    onRVCompleteCallback = std::move(onCompleteCallback);
    onRVFailCallback = std::move(onFailCallback);
    onRVCloseCallback = std::move(onCloseCallback);
    isShowingRewardedVideo_ = true;
    client.ShowRewardedVideo(placementName);
    return;
  }
  isShowingRewardedVideo_ = false;
  if (onFailCallback) onFailCallback();
}

void AdsManager::OnApplicationPause(bool paused) {
  if (isClientStarted_) Platform::Ads::Get().OnApplicationPause(paused);
}

// The flag is only for callers that ask isInitialized; ShowRewardedVideo goes by the client's own
// answer on availability.
void AdsManager::SdkInitializationCompletedEvent() {
  isInitialized_ = true;
}

// The reward and the closing are separate events with separate callbacks, so one video can run
// both. The showing flag falls at whichever comes first.
void AdsManager::RewardedVideoAdRewardedEvent(const std::string& /*placement*/) {
  firebaseManager->AnalyticsLogCustomEvent("video_ad_view");
  adjustManager->TrackEvent(Constants::ADJUST_EVENT_VIDEO_AD_VIEW);
  isShowingRewardedVideo_ = false;
  RunOnce(onRVCompleteCallback);
}

// Leaves the other two callbacks in their fields; the next request clears them.
void AdsManager::RewardedVideoAdShowFailedEvent(const std::string& /*error*/) {
  isShowingRewardedVideo_ = false;
  RunOnce(onRVFailCallback);
}

void AdsManager::RewardedVideoAdClosedEvent() {
  isShowingRewardedVideo_ = false;
  RunOnce(onRVCloseCallback);
}

void AdsManager::ImpressionSuccessEvent(const Platform::ImpressionData& impressionData) {
  adjustManager->TrackAdRevenue(impressionData);
}

}  // namespace Lexigrove::Ads
