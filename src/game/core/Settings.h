#pragma once
// The publisher's values: addresses, the attribution and ad-mediation keys
// issued for this app, the house videos' daily limits and the support
// address. They live in one settings file under assets ("settings.json");
// the game reads them once at start-up. A missing or malformed file stops
// start-up with an error naming the file and the fault.
#include <map>
#include <optional>
#include <string>

#include "engine/ContextChain.h"

namespace Lexigrove::Utils {

struct Settings {
  // Remote configuration: an http(s) address answering a JSON object of
  // key -> integer; empty: no remote address.
  std::string remoteConfigAddress;
  // Analytics and attribution events are sent here in batches
  // (newline-delimited JSON); empty: they are only kept and logged.
  std::string collectorAddress;
  // Attribution: the app token (12 lower-case letters and digits), the three
  // event tokens (6 each) and the revenue source name for ad impressions.
  std::string attributionAppToken;
  std::string eventTokenHintUsed;
  std::string eventTokenVideoAdView;
  std::string eventTokenPuzzleCompleted;
  std::string adRevenueSource;
  // Ad mediation: the app keys (8 lower-case hexadecimal digits each).
  std::string adsAndroidAppKey;
  std::string adsIosAppKey;
  // House videos: seconds a video runs, and videos per placement per day.
  float houseVideoSeconds = 5.0f;
  std::map<std::string, int> placementDailyCaps;
  // Web pages: the base address of the terms and data-request pages (empty:
  // the game's own pages) and the more-apps page.
  std::string dataRequestSite;
  std::string moreAppsAddress;
  // Store pages of the app (an https address or the store's own scheme).
  std::string appStoreAddress;
  std::string playStoreAddress;
  std::string supportEmail;

  // The settings in use (set at start-up by the host): the newest
  // SettingsInUse's, or empty ones where no host made one.
  static const Settings& Current();
  // Makes these the settings in use; the attribution event tokens of
  // Constants follow them.
  static void SetCurrent(const Settings& settings);
};

// The settings of one game: the host makes one before it reads the file.
// When it ends, the settings of the one before (and Constants' event tokens)
// are in use again, so a second game in the process starts as the first did.
class SettingsInUse : public Engine::ContextChain<SettingsInUse> {
 public:
  SettingsInUse() = default;
  ~SettingsInUse();
  // The newest living one, or the process's own (empty settings).
  static SettingsInUse& Current();
  Settings settings;

 private:
  explicit SettingsInUse(Unlinked unlinked) : ContextChain(unlinked) {}
};

struct SettingsLoad {
  std::optional<Settings> settings;
  std::string error;  // set when settings is empty: names the fault
};

// Parses the text of a settings file.
SettingsLoad ParseSettings(const std::string& text);
// Reads and parses a settings file; the error names the file.
SettingsLoad LoadSettingsFile(const std::string& path);

}  // namespace Lexigrove::Utils
