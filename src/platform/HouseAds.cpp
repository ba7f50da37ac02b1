/*
 * Runs a rewarded video as a small state machine: ShowRewardedVideo starts it and counts it
 * against the day's cap, Advance runs the clock down, and the end or Close stops it. State changes
 * at once, but each event goes through Post and reaches the listener later from the main thread's
 * queue, not inside the call that caused it. Init must come first, and its posted work must have
 * run, before a video can start. The per-day counts are loaded by the constructor and written back
 * at each start.
 */
#include "platform/HouseAds.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/StorageFile.h"
#include "platform/JsonText.h"

namespace Lexigrove::Platform {
namespace {

// Today's local date as YYYY-MM-DD: the caps start afresh each day.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace

HouseAds::HouseAds(HouseAdsOptions options) : options_(std::move(options)) {
  if (options_.videoSeconds <= 0.0f) options_.videoSeconds = 5.0f;
  LoadCounts();
}

// The queued work captures a raw this, so it carries a weak reference to alive_ and is dropped
// when the client was destroyed before its turn.
void HouseAds::Post(std::function<void()> work) {
  std::weak_ptr<int> alive = alive_;
  Engine::MainThread::Post([alive, work = std::move(work)] {
    if (!alive.expired()) work();
  });
}

void HouseAds::Init(const std::string& appKey) {
  if (initStarted_) return;
  initStarted_ = true;
  appKey_ = appKey;
  // House videos ship with the game: they are ready as soon as the client is.
  Post([this] {
    initialized_ = true;
    if (events_.initializationCompleted) events_.initializationCompleted();
  });
}

void HouseAds::LoadCounts() {
  const std::string path = Engine::StorageFile::Join(options_.storageDir, kStateFileName);
  const Engine::StorageFile::ReadResult read = Engine::StorageFile::Read(path, 16 * 1024);
  countsDay_ = Today();
  counts_.clear();
  if (read.status == Engine::StorageFile::ReadStatus::Missing) return;
  nlohmann::json state;
  // The expected file is two levels deep, the outer object and "shown", so a limit of 3 refuses
  // only files of another shape.
  bool ok = read.status == Engine::StorageFile::ReadStatus::Ok && JsonNestingWithin(read.text, 3);
  if (ok) {
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
    state = nlohmann::json::parse(read.text, nullptr, false);
    ok = state.is_object() && state.contains("day") && state["day"].is_string() && state.contains("shown") &&
         state["shown"].is_object();
  }
  if (!ok) {
    Engine::Log::Info("ads: the video counts file " + path + " could not be read; it is kept aside");
    Engine::StorageFile::SetAside(path);
    return;
  }
  if (state["day"].get<std::string>() != countsDay_) return;  // yesterday's counts no longer matter
  for (const auto& [placement, count] : state["shown"].items())
    if (count.is_number_integer() && count.get<long long>() > 0)
      counts_[placement] = static_cast<int>(std::min<long long>(count.get<long long>(), 1000000));
}

void HouseAds::SaveCounts() const {
  nlohmann::json state;
  state["day"] = countsDay_;
  state["shown"] = counts_;
  const std::string path = Engine::StorageFile::Join(options_.storageDir, kStateFileName);
  if (!Engine::StorageFile::WriteAtomically(path, state.dump()))
    Engine::Log::Error("ads: could not write the video counts file " + path);
}

int HouseAds::ShownToday(const std::string& placement) const {
  const std::string today = Today();
  // A game left running past midnight gets its new day here: the first question after the date
  // changes empties the counts, which is why they are mutable.
  if (today != countsDay_) {
    countsDay_ = today;
    counts_.clear();
  }
  const auto it = counts_.find(placement);
  return it == counts_.end() ? 0 : it->second;
}

bool HouseAds::IsRewardedVideoPlacementCapped(const std::string& placement) const {
  const auto cap = options_.dailyCaps.find(placement);
  if (cap == options_.dailyCaps.end()) return false;
  // With a cap of 3 the third video brings the count to 3 and the next is refused; a cap of 0
  // refuses all.
  return ShownToday(placement) >= cap->second;
}

bool HouseAds::IsRewardedVideoAvailable() const {
  return initialized_ && !showing_;
}

void HouseAds::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedVideoAvailable()) {
    Post([this] {
      if (events_.rewardedVideoShowFailed) events_.rewardedVideoShowFailed("no video is available");
    });
    return;
  }
  if (IsRewardedVideoPlacementCapped(placement)) {
    Post([this] {
      if (events_.rewardedVideoShowFailed) events_.rewardedVideoShowFailed("the placement is capped");
    });
    return;
  }
  showing_ = true;
  placement_ = placement;
  remaining_ = options_.videoSeconds;
  // Counted at the start, so a video closed early still uses up one of the day's showings. The
  // right side runs first, so a change of day clears the map before the new count goes in.
  counts_[placement] = ShownToday(placement) + 1;
  SaveCounts();
  Engine::Log::Info("ads: a house video starts for " + placement);
  ImpressionData impression{kNetworkName, kAdUnitName, placement, 0.0};
  Post([this, impression] {
    if (events_.impression) events_.impression(impression);
  });
}

void HouseAds::Advance(float realSeconds) {
  if (!showing_ || paused_) return;
  remaining_ -= realSeconds;
  if (remaining_ > 0.0f) return;
  remaining_ = 0.0f;
  // Cleared before the events are posted, so a listener may start the next video from its handler.
  // That could overwrite placement_, hence the copy below.
  showing_ = false;
  const std::string placement = placement_;
  Post([this, placement] {
    if (events_.rewardedVideoRewarded) events_.rewardedVideoRewarded(placement);
    if (events_.rewardedVideoClosed) events_.rewardedVideoClosed();
  });
}

void HouseAds::Close() {
  // A video that already ended is not closed again, so each one reports its closing once.
  if (!showing_) return;
  showing_ = false;
  remaining_ = 0.0f;
  Post([this] {
    if (events_.rewardedVideoClosed) events_.rewardedVideoClosed();
  });
}

bool HouseAds::TakeBackKey() {
  if (!showing_) return false;
  Close();
  return true;
}

}  // namespace Lexigrove::Platform
