/*
 * Turns the settings file into a checked Settings value and keeps the one in use. LoadSettingsFile
 * reads a bounded number of bytes and hands them to ParseSettings, which reads each value through
 * a Reader that remembers the first fault. Loading changes nothing in use: the caller must pass
 * the result to Settings::SetCurrent. That stores it in the newest SettingsInUse and copies the
 * event tokens into Constants, which the destructor of SettingsInUse later sets back.
 */
#include "game/core/Settings.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/Constants.h"
#include "platform/Http.h"
#include "platform/JsonText.h"

namespace Lexigrove::Utils {
namespace {

// Checked both while reading the file and before parsing. A text of exactly 65536 bytes still
// passes. The error text in ParseSettings spells out the same limit, so change them together.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Constants holds copies of the tokens, so this has to run whenever other settings come into use;
// assigning to SettingsInUse::settings directly would leave the old tokens there.
void FollowTokens(const Settings& settings) {
  Constants::ADJUST_EVENT_HINT_USED = settings.eventTokenHintUsed;
  Constants::ADJUST_EVENT_VIDEO_AD_VIEW = settings.eventTokenVideoAdView;
  Constants::ADJUST_EVENT_PUZZLE_COMPLETED = settings.eventTokenPuzzleCompleted;
}

using Json = nlohmann::json;

// Reads go on after a fault and yield empty values, so ParseSettings can run straight through and
// test error once at the end. It refers to the parsed document, which must outlive it.
struct Reader {
  const Json& root;
  std::string error;

  // Walks a dotted path one key at a time: "attribution.eventTokens.hintUsed" takes three lookups.
  // A key that itself contains a dot cannot be reached. The result points into root.
  const Json* Member(const std::string& path) {
    const Json* node = &root;
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t dot = path.find('.', start);
      const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      if (!node->is_object() || !node->contains(key)) {
        Fail(path, "is missing");
        return nullptr;
      }
      // The check above is required: operator[] on a const JSON object has undefined behaviour for
      // an absent key.
      node = &(*node)[key];
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return node;
  }
  void Fail(const std::string& path, const std::string& fault) {
    // The first fault wins, so a missing member stays reported as missing even when the caller
    // then rejects the empty value it got.
    if (error.empty()) error = "\"" + path + "\" " + fault;
  }
  std::string Text(const std::string& path) {
    const Json* node = Member(path);
    if (!node) return {};
    if (!node->is_string()) {
      Fail(path, "must be a string");
      return {};
    }
    return node->get<std::string>();
  }
  // Exactly `length` characters, each accepted by `allowed`.
  std::string Token(const std::string& path, std::size_t length, bool (*allowed)(char), const char* what) {
    std::string value = Text(path);
    bool ok = value.size() == length;
    for (char c : value) ok = ok && allowed(c);
    if (error.empty() && !ok) Fail(path, std::string("must be ") + what);
    return value;
  }
  // Empty, or an absolute http(s) address.
  std::string Address(const std::string& path) {
    std::string value = Text(path);
    if (error.empty() && !value.empty() && !Platform::IsHttpAddress(value))
      Fail(path, "must be empty or an http:// or https:// address");
    return value;
  }
};

bool LowerAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool LowerHex(char c) {
  return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9');
}

}  // namespace

const Settings& Settings::Current() {
  return SettingsInUse::Current().settings;
}

void Settings::SetCurrent(const Settings& settings) {
  SettingsInUse::Current().settings = settings;
  FollowTokens(settings);
}

// The reference is good only while that SettingsInUse lives. With none living, callers share one
// static object, so SetCurrent works there too.
SettingsInUse& SettingsInUse::Current() {
  if (SettingsInUse* newest = Newest()) return *newest;
  static SettingsInUse process{Unlinked{}};
  return process;
}

SettingsInUse::~SettingsInUse() {
  // If an older one ends first, the newest is still in use and its tokens must stay.
  if (Newest() != this) return;
  SettingsInUse* before = previous();
  FollowTokens(before ? before->settings : Settings{});
}

SettingsLoad ParseSettings(const std::string& text) {
  SettingsLoad result;
  if (text.size() > kMaxSettingsBytes) {
    result.error = "is larger than 64 KB";
    return result;
  }
  // Runs before the parser sees the text. The deepest value read below sits inside three nested
  // objects, well within the limit.
  if (!Platform::JsonNestingWithin(text, 8)) {
    result.error = "nests deeper than a settings file does";
    return result;
  }
  // The false turns exceptions off: malformed text comes back as a discarded value.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    result.error = "is not a JSON object";
    return result;
  }
  Reader r{root, {}};
  Settings s;
  s.remoteConfigAddress = r.Address("remoteConfig.address");
  s.collectorAddress = r.Address("events.collectorAddress");
  s.attributionAppToken = r.Token("attribution.appToken", 12, LowerAlnum, "12 lower-case letters or digits");
  s.eventTokenHintUsed =
      r.Token("attribution.eventTokens.hintUsed", 6, LowerAlnum, "6 lower-case letters or digits");
  s.eventTokenVideoAdView =
      r.Token("attribution.eventTokens.videoAdView", 6, LowerAlnum, "6 lower-case letters or digits");
  s.eventTokenPuzzleCompleted =
      r.Token("attribution.eventTokens.puzzleCompleted", 6, LowerAlnum, "6 lower-case letters or digits");
  s.adRevenueSource = r.Text("attribution.adRevenueSource");
  if (r.error.empty() && s.adRevenueSource.empty())
    r.Fail("attribution.adRevenueSource", "must not be empty");
  s.adsAndroidAppKey = r.Token("ads.androidAppKey", 8, LowerHex, "8 lower-case hexadecimal digits");
  s.adsIosAppKey = r.Token("ads.iosAppKey", 8, LowerHex, "8 lower-case hexadecimal digits");
  // The member is required, so the default of 5 seconds in Settings never survives a successful
  // parse. Whole numbers such as 5 are accepted too.
  if (const Json* seconds = r.Member("ads.houseVideoSeconds")) {
    if (!seconds->is_number() || seconds->get<double>() < 1.0 || seconds->get<double>() > 60.0) {
      r.Fail("ads.houseVideoSeconds", "must be a number of seconds from 1 to 60");
    } else {
      s.houseVideoSeconds = seconds->get<float>();
    }
  }
  if (const Json* caps = r.Member("ads.placementDailyCaps")) {
    if (!caps->is_object()) {
      r.Fail("ads.placementDailyCaps", "must be an object of placement -> videos a day");
    } else {
      for (const auto& [placement, cap] : caps->items()) {
        // The range is tested as long long before narrowing to int. A cap of 0 is allowed, while
        // 2.0 is refused because it is not written as an integer.
        if (!cap.is_number_integer() || cap.get<long long>() < 0 || cap.get<long long>() > 1000) {
          r.Fail("ads.placementDailyCaps." + placement, "must be a whole number from 0 to 1000");
          break;
        }
        s.placementDailyCaps[placement] = cap.get<int>();
      }
    }
  }
  s.dataRequestSite = r.Address("web.dataRequestSite");
  s.moreAppsAddress = r.Address("web.moreAppsAddress");
  // The game adds the query "app=<bundle identifier>" to the page itself.
  if (r.error.empty() && !s.moreAppsAddress.empty()) {
    const std::string page = "indexWK.html";
    const std::string& a = s.moreAppsAddress;
    // The length test comes before the subtraction, which is unsigned: a 5-character address minus
    // the 12 of the page name would wrap to a huge position.
    if (a.find_first_of("?#") != std::string::npos || a.size() < page.size() ||
        a.compare(a.size() - page.size(), page.size(), page) != 0)
      r.Fail("web.moreAppsAddress", "must be empty or a page ending in indexWK.html, without a query");
  }
  s.appStoreAddress = r.Text("store.appStoreAddress");
  s.playStoreAddress = r.Text("store.playStoreAddress");
  s.supportEmail = r.Text("supportEmail");
  if (r.error.empty()) {
    const auto at = s.supportEmail.find('@');
    // Refuses an empty part on either side of the first @: in "x@" the @ is at 1, and 1 + 1
    // reaches the size 2.
    if (at == std::string::npos || at == 0 || at + 1 >= s.supportEmail.size() ||
        s.supportEmail.find_first_of(" \t\r\n?&") != std::string::npos)
      r.Fail("supportEmail", "must be an e-mail address");
  }
  if (!r.error.empty()) {
    result.error = r.error;
    return result;
  }
  // The only place that sets the optional, so a result never holds both settings and an error.
  result.settings = std::move(s);
  return result;
}

SettingsLoad LoadSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  SettingsLoad result;
  if (!in) {
    result.error = "the settings file " + path + " cannot be read";
    return result;
  }
  std::string text;
  char buffer[4096];
  // The last, short read fails yet still delivers bytes, which gcount reveals. For 5000 bytes, the
  // first pass takes 4096, the second fails with 904, and the third gets 0 and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // One chunk past the limit at most; ParseSettings then refuses the text by its size.
    if (text.size() > kMaxSettingsBytes) break;
  }
  result = ParseSettings(text);
  if (!result.settings) result.error = "the settings file " + path + ": " + result.error;
  return result;
}

}  // namespace Lexigrove::Utils
