#pragma once
// The desktop ad client: house rewarded videos of the game's own. A video is
// a full-screen overlay (drawn by the scene's platform overlay) that counts
// down a few seconds of real time and pays out at its end (rewarded, then
// closed); the player may close it early (closed, no reward). Each placement
// may show a limited number of videos a day, from the settings; the counts
// are kept in the client's file in storage. Every shown video is an
// impression. There is no advertiser identifier on the desktop.
#include <map>
#include <memory>
#include <string>

#include "platform/Ads.h"

namespace Lexigrove::Platform {

struct HouseAdsOptions {
  std::string storageDir;
  // Videos a placement may show per local calendar day; a placement not
  // listed has no limit.
  std::map<std::string, int> dailyCaps;
  float videoSeconds = 5.0f;
};

class HouseAds : public AdClient {
 public:
  static inline const std::string kStateFileName = "house-ads.json";
  static inline const std::string kNetworkName = "house";
  static inline const std::string kAdUnitName = "rewarded_video";

  explicit HouseAds(HouseAdsOptions options);

  void SetConsent(bool isConsentGranted) override { consent_ = isConsentGranted; }
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void Init(const std::string& appKey) override;
  void ShouldTrackNetworkState(bool) override {}
  std::optional<std::string> GetAdvertiserId() const override { return std::nullopt; }
  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  bool IsRewardedVideoAvailable() const override;
  bool IsRewardedVideoPlacementCapped(const std::string& placement) const override;
  void ShowRewardedVideo(const std::string& placement) override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }
  // While a video is up the back key closes it early.
  bool TakeBackKey() override;

  // --- For the overlay that shows the video ---
  bool isShowing() const { return showing_; }
  const std::string& placement() const { return placement_; }
  float remainingSeconds() const { return remaining_; }
  float videoSeconds() const { return options_.videoSeconds; }
  // Counts the video down by that many real seconds (not while paused); at
  // its end the reward is paid.
  void Advance(float realSeconds);
  // The player closed the video before its end: no reward.
  void Close();

  bool isInitialized() const { return initialized_; }
  bool consent() const { return consent_; }
  const std::string& userId() const { return userId_; }
  const std::string& appKey() const { return appKey_; }
  // Videos shown today for the placement.
  int ShownToday(const std::string& placement) const;

 private:
  void LoadCounts();
  void SaveCounts() const;
  void Post(std::function<void()> work);

  HouseAdsOptions options_;
  AdEvents events_;
  bool consent_ = false;
  std::string userId_;
  std::string appKey_;
  bool initStarted_ = false;
  bool initialized_ = false;
  bool showing_ = false;
  bool paused_ = false;
  std::string placement_;
  float remaining_ = 0.0f;
  mutable std::string countsDay_;
  mutable std::map<std::string, int> counts_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Lexigrove::Platform
