#pragma once
// The ad-mediation client of the platform layer: rewarded videos only. The
// client loads videos by itself; the game asks whether one is available,
// whether a placement has reached its limit, and to show one. Outcomes
// arrive as events on the main thread. A phone build installs a client that
// reaches the mediation service; the desktop client is HouseAds (the game's
// own house videos); tests install FakeAds.
#include <functional>
#include <optional>
#include <string>

#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {

struct ImpressionData {
  std::string adNetwork;
  std::string adUnit;
  std::string placement;
  std::optional<double> revenue;
};

struct AdEvents {
  std::function<void()> initializationCompleted;
  std::function<void()> rewardedVideoClosed;
  std::function<void(const std::string& placement)> rewardedVideoRewarded;
  std::function<void(const std::string& error)> rewardedVideoShowFailed;
  std::function<void(const ImpressionData&)> impression;
};

class AdClient {
 public:
  virtual ~AdClient() = default;
  virtual void SetConsent(bool isConsentGranted) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  // Starts the client for the rewarded-video ad unit; initializationCompleted follows.
  virtual void Init(const std::string& appKey) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  // The device's advertiser identifier; absent where the platform has none.
  virtual std::optional<std::string> GetAdvertiserId() const = 0;
  virtual void SetEvents(AdEvents events) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  // The back key while the client's own video screen is up: it closes the
  // video early, as its close button does (closed, no reward), and reports
  // that it took the key. On a phone the video's screen takes the key before
  // the game sees it; a client that draws nothing of its own never takes it.
  virtual bool TakeBackKey() { return false; }
};

// With no client installed: there is never a video.
class NoAds : public AdClient {
 public:
  void SetConsent(bool) override {}
  void SetUserId(const std::string&) override {}
  void Init(const std::string&) override {}
  void ShouldTrackNetworkState(bool) override {}
  std::optional<std::string> GetAdvertiserId() const override { return std::nullopt; }
  void SetEvents(AdEvents) override {}
  bool IsRewardedVideoAvailable() const override { return false; }
  bool IsRewardedVideoPlacementCapped(const std::string&) const override { return false; }
  void ShowRewardedVideo(const std::string&) override {}
  void OnApplicationPause(bool) override {}
};

// The client in use.
using Ads = ClientRegistry<AdClient, NoAds>;

}  // namespace Lexigrove::Platform
