/*
 * In-memory clients take the place of the platform's speech, services, attribution, ads, alerts,
 * country, web view and sharing, with public fields that serve as both script and record. Calls
 * from the game append to a list or overwrite a value, and the test reads these directly. Answers
 * come back by different routes: FakeServices posts them to the main-thread queue or holds them,
 * FakeShare calls back at once, and the ads and web views fire their handlers only when the test
 * triggers them.
 */
#pragma once
// Scriptable clients for tests: each records what the game asked of it and
// lets the test decide when and how the platform answers.
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/MainThread.h"
#include "platform/Ads.h"
#include "platform/Alerts.h"
#include "platform/Announcer.h"
#include "platform/Attribution.h"
#include "platform/Country.h"
#include "platform/Services.h"
#include "platform/Share.h"
#include "platform/WebView.h"

namespace Lexigrove::Platform {

// Records every announcement; speaks aloud (like the desktop's speech) or not
// (like a page's live region) as the test sets it.
class FakeAnnouncer : public AnnouncerClient {
 public:
  void Announce(const std::string& text) override { texts.push_back(text); }
  bool speaksAloud() const override { return aloud; }
  std::vector<std::string> texts;
  bool aloud = false;
};

// Config values move through three maps. A fetch changes only the status record, an activation
// copies fetchedValues into active, and reads look in active before defaults. With a default of 1
// and a fetched value of 5, a key still reads 1 after the fetch completes and reads 5 once the
// activation's completion has run.
class FakeServices : public ServicesClient {
 public:
  struct Event {
    std::string name;
    std::vector<EventParameter> parameters;
  };

  // --- Script ---
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  // What a fetch leaves behind: its record and, on success, the values.
  ConfigInfo fetchInfo{LastFetchStatus::Success, FetchFailureReason::Unknown, 1700000000, 0};
  // Read when an activation completes, not when the fetch does, so a change made between the two
  // still takes effect.
  std::map<std::string, std::int64_t> fetchedValues;
  // Held completions wait for Release(); otherwise they reach the main thread next frame.
  bool holdCompletions = false;

  // --- Record ---
  std::vector<Event> events;
  bool analyticsEnabled = false;
  int dependencyChecks = 0, defaultsRegistrations = 0, fetches = 0, activations = 0, permissionRequests = 0;
  std::map<std::string, std::int64_t> defaults;
  std::map<std::string, std::int64_t> active;

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const Event& event : events) names.push_back(event.name);
    return names;
  }
  // Runs the oldest held completion (posted to the main thread); false when none is held.
  bool Release() {
    if (held_.empty()) return false;
    // The work is only queued here, so its effects appear after the main-thread queue next runs,
    // although heldCount() drops at once.
    Engine::MainThread::Post(std::move(held_.front()));
    held_.pop_front();
    return true;
  }
  std::size_t heldCount() const { return held_.size(); }
  void SendToken(const std::string& token) {
    // A token sent before a handler is set is dropped, not kept for later.
    if (tokenHandler_) tokenHandler_(token);
  }

  // --- The client ---
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    ++dependencyChecks;
    // The status is read when the work runs, so a test can still change it while the completion is
    // held. The work captures this, so the fake must outlive anything it has queued.
    Answer([this, done = std::move(done)] {
      if (done) done(dependencyStatus);
    });
  }
  void SetAnalyticsCollectionEnabled(bool enabled) override { analyticsEnabled = enabled; }
  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override {
    events.push_back({name, parameters});
  }
  void SetDefaultsAsync(const std::vector<std::pair<std::string, std::int64_t>>& values, Done done) override {
    ++defaultsRegistrations;
    // Defaults are stored during the call, even if the completion is held. Keys from earlier calls
    // stay unless they are named again.
    for (const auto& [key, value] : values) defaults[key] = value;
    Answer(std::move(done));
  }
  void FetchAsync(std::int64_t, Done done) override {
    ++fetches;
    // Info() reports Pending from here until the completion runs, which lets a test look at the
    // game in mid-fetch by holding completions.
    info_.lastFetchStatus = LastFetchStatus::Pending;
    Answer([this, done = std::move(done)] {
      // The record is updated before done runs, so a callback that asks for Info() sees the
      // finished fetch.
      info_ = fetchInfo;
      if (done) done();
    });
  }
  ConfigInfo Info() const override { return info_; }
  void ActivateAsync(std::function<void(bool)> done) override {
    ++activations;
    Answer([this, done = std::move(done)] {
      // The comparison must come before the assignment below, or it would find the maps equal each
      // time. Activating the same values twice reports true and then false; after a failed or
      // pending fetch it reports false and active stays as it was.
      const bool changed = info_.lastFetchStatus == LastFetchStatus::Success && active != fetchedValues;
      if (info_.lastFetchStatus == LastFetchStatus::Success) active = fetchedValues;
      if (done) done(changed);
    });
  }
  // Falls back from active to defaults, and to 0 for a key found in neither.
  std::int64_t GetLongValue(const std::string& key) const override {
    if (auto it = active.find(key); it != active.end()) return it->second;
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return 0;
  }
  std::string GetStringValue(const std::string& key) const override {
    // Strings are made from the number, so an unknown key gives "0" and not an empty string.
    return std::to_string(GetLongValue(key));
  }
  void SetTokenReceivedHandler(std::function<void(const std::string&)> handler) override {
    tokenHandler_ = std::move(handler);
  }
  void SetMessageReceivedHandler(std::function<void()> handler) override {
    messageHandler_ = std::move(handler);
  }
  void RequestPermissionAsync(Done done) override {
    ++permissionRequests;
    Answer(std::move(done));
  }

 private:
  void Answer(std::function<void()> work) {
    // An empty callback becomes a no-op, because calling an empty std::function throws. It still
    // takes a place in the queue, so held counts match the requests made.
    if (!work) work = [] {};
    // The flag is checked when the request is made; clearing it later does not free completions
    // already held.
    if (holdCompletions) {
      held_.push_back(std::move(work));
    } else {
      Engine::MainThread::Post(std::move(work));
    }
  }
  ConfigInfo info_;
  std::deque<std::function<void()>> held_;
  std::function<void(const std::string&)> tokenHandler_;
  std::function<void()> messageHandler_;
};

class FakeAttribution : public AttributionClient {
 public:
  std::vector<AttributionConfig> starts;
  std::vector<std::string> eventTokens;
  std::vector<AdRevenueRecord> revenues;
  std::vector<bool> sharing;
  std::optional<std::string> adId;
  std::string adIdAfterStart = "0f8fad5b-d9cb-469f-a165-70867728950e";
  int trackingStatus = -1;
  std::vector<std::function<void(int)>> trackingRequests;

  void Start(const AttributionConfig& config) override {
    starts.push_back(config);
    // The id is there as soon as Start returns, and each further Start overwrites whatever a test
    // has put in adId.
    adId = adIdAfterStart;
  }
  void TrackEvent(const std::string& token) override { eventTokens.push_back(token); }
  void TrackAdRevenue(const AdRevenueRecord& record) override { revenues.push_back(record); }
  void TrackThirdPartySharing(bool enabled) override { sharing.push_back(enabled); }
  std::optional<std::string> GetAdId() const override { return adId; }
  int GetAppTrackingAuthorizationStatus() const override { return trackingStatus; }
  void RequestTrackingAuthorization(std::function<void(int)> done) override {
    // Nothing answers by itself: the test calls the stored function with a status of its choice,
    // and sets trackingStatus separately if later queries should agree.
    trackingRequests.push_back(std::move(done));
  }
};

// Showing a video only records the placement. The test then plays the ad's course by calling
// Reward, Close or FailShow in the order it wants to try; a trigger does nothing while its handler
// is unset.
class FakeAds : public AdClient {
 public:
  // --- Script ---
  bool available = true;
  // Independent of available, so a video can be ready while its placement is capped.
  std::set<std::string> cappedPlacements;
  std::optional<std::string> advertiserId;

  // --- Record ---
  bool consent = false;
  std::string userId;
  std::vector<std::string> initKeys;
  bool trackingNetworkState = false;
  std::vector<std::string> showRequests;
  std::vector<bool> pauses;
  AdEvents events;

  // --- The client's events, as a test makes them happen ---
  void CompleteInitialization() {
    if (events.initializationCompleted) events.initializationCompleted();
  }
  void Reward(const std::string& placement = "") {
    if (events.rewardedVideoRewarded) events.rewardedVideoRewarded(placement);
  }
  void Close() {
    if (events.rewardedVideoClosed) events.rewardedVideoClosed();
  }
  void FailShow(const std::string& error = "failed") {
    if (events.rewardedVideoShowFailed) events.rewardedVideoShowFailed(error);
  }
  void Impression(const ImpressionData& data) {
    if (events.impression) events.impression(data);
  }

  void SetConsent(bool isConsentGranted) override { consent = isConsentGranted; }
  void SetUserId(const std::string& id) override { userId = id; }
  void Init(const std::string& appKey) override { initKeys.push_back(appKey); }
  void ShouldTrackNetworkState(bool track) override { trackingNetworkState = track; }
  std::optional<std::string> GetAdvertiserId() const override { return advertiserId; }
  // Replaces the whole set of handlers, so one left empty in the new set is no longer called.
  void SetEvents(AdEvents subscribed) override { events = std::move(subscribed); }
  bool IsRewardedVideoAvailable() const override { return available; }
  bool IsRewardedVideoPlacementCapped(const std::string& placement) const override {
    return cappedPlacements.count(placement) > 0;
  }
  void ShowRewardedVideo(const std::string& placement) override { showRequests.push_back(placement); }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class FakeAlerts : public AlertClient {
 public:
  std::vector<AlertRequest> shown;
  int open = 0;  // shown and not yet dismissed
  void ShowAlert(const AlertRequest& alert) override {
    shown.push_back(alert);
    ++open;
  }
  int openAlertCount() const override { return open; }
  // The player closes the top alert.
  void Dismiss() {
    // Extra dismissals leave the count at 0. The history in shown is kept: two alerts and one
    // Dismiss give two entries in shown and an open count of 1.
    if (open > 0) --open;
  }
};

// Both fields are read afresh on each call, so a test can change the country between two queries.
class FakeCountrySource : public CountrySource {
 public:
  TelephonyCountry telephony;
  LocaleCountry locale;
  TelephonyCountry Telephony() const override { return telephony; }
  LocaleCountry Locale() const override { return locale; }
};

// Web views that remember what the game asked of them; a test finishes a
// load or sends a page's message by hand.
class FakeWebViews : public WebViewProvider {
 public:
  struct View {
    WebViewCallbacks callbacks;
    WebViewOptions options;
    // The -1 values tell a view whose margins were never set from one set to 0.
    int margins[4] = {-1, -1, -1, -1};  // left, top, right, bottom
    bool visible = false;
    std::vector<std::string> loads;
    std::vector<std::string> scripts;
    bool open = true;  // false once the game has destroyed it
  };
  // A handle that the game owns, holding just an index into the provider's views. The View stays
  // behind when the handle is destroyed, so a test can still inspect its loads and scripts.
  class Client : public WebViewClient {
   public:
    Client(FakeWebViews& owner, std::size_t index) : owner_(owner), index_(index) {}
    // Writes to the provider, which must therefore outlive every client it made.
    ~Client() override { owner_.views[index_].open = false; }
    void Init(WebViewCallbacks callbacks, const WebViewOptions& options) override {
      view().callbacks = std::move(callbacks);
      view().options = options;
    }
    void SetMargins(int left, int top, int right, int bottom) override {
      View& v = view();
      v.margins[0] = left, v.margins[1] = top, v.margins[2] = right, v.margins[3] = bottom;
    }
    void SetVisibility(bool visible) override { view().visible = visible; }
    void LoadURL(const std::string& url) override { view().loads.push_back(url); }
    void EvaluateJS(const std::string& script) override { view().scripts.push_back(script); }

   private:
    View& view() { return owner_.views[index_]; }
    FakeWebViews& owner_;
    std::size_t index_;
  };

  bool isAvailable = true;
  bool covered = false;
  int pumps = 0;
  // Entries are never removed here, which keeps each client's index valid. A deque also keeps
  // pointers from last() valid when another view is added at the end, which a vector would not.
  std::deque<View> views;  // every view made, oldest first

  bool available() const override { return isAvailable; }
  std::unique_ptr<WebViewClient> Create() override {
    views.emplace_back();
    // The index is that of the entry just added, so the first client gets 0.
    return std::make_unique<Client>(*this, views.size() - 1);
  }
  void Pump() override { ++pumps; }
  void SetCovered(bool isCovered) override { covered = isCovered; }

  // The newest view, or null.
  View* last() { return views.empty() ? nullptr : &views.back(); }
  int openCount() const {
    return static_cast<int>(std::count_if(views.begin(), views.end(), [](const View& v) { return v.open; }));
  }
  // The newest view finishes loading its last address.
  void FinishLoad() {
    View* v = last();
    // Without any load the callback receives an empty address; before Init has supplied callbacks
    // nothing happens.
    if (v && v->callbacks.onLoaded) v->callbacks.onLoaded(v->loads.empty() ? "" : v->loads.back());
  }
  void SendMessage(const std::string& message) {
    View* v = last();
    if (v && v->callbacks.onMessage) v->callbacks.onMessage(message);
  }
};

// Sharing that records each text and answers with the outcome set.
class FakeShare : public ShareClient {
 public:
  std::vector<std::string> texts;
  ShareOutcome outcome = ShareOutcome::COPIED;
  void ShareText(const std::string& text, std::function<void(ShareOutcome)> done) override {
    texts.push_back(text);
    // The answer arrives inside the ShareText call, after the text is recorded, so the caller must
    // be ready for it before ShareText returns.
    if (done) done(outcome);
  }
};

}  // namespace Lexigrove::Platform
