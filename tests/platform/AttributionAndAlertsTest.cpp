// The desktop attribution client (its device identifier and its records in
// the event queue) and the desktop native alerts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/Log.h"
#include "platform/Alerts.h"
#include "platform/DesktopAttribution.h"
#include "platform/EventQueue.h"
#include "support/PlatformTestSupport.h"

namespace {

using Lexigrove::Platform::AdRevenueRecord;
using Lexigrove::Platform::AlertRequest;
using Lexigrove::Platform::AttributionConfig;
using Lexigrove::Platform::DesktopAlerts;
using Lexigrove::Platform::DesktopAttribution;
using Lexigrove::Platform::EventQueue;
using Lexigrove::Platform::EventQueueOptions;
using Lexigrove::Testing::ReadFile;
using Lexigrove::Testing::TempDir;
using Lexigrove::Testing::WriteFile;

// Version 4, variant 10xx, lower-case hexadecimal.
bool LooksLikeUuidV4(const std::string& text) {
  // The 4 that opens the third group is the version, and 8, 9, a and b are the hexadecimal digits
  // whose top bits are 10. The pattern is static because it is costly to build and one test uses
  // it 2000 times.
  static const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  return std::regex_match(text, form);
}

// Plays one run of the program: each call makes a new client, so only the file in storageDir can
// carry the identifier from one call to the next. The client is given no event queue, and a
// missing identifier comes back as an empty string, which the callers' checks refuse.
std::string StartedDeviceId(const std::string& storageDir) {
  DesktopAttribution attribution(storageDir, nullptr);
  EXPECT_FALSE(attribution.GetAdId().has_value()) << "no identifier before the start";
  attribution.Start({"abcdef123456"});
  return attribution.GetAdId().value_or("");
}

TEST(DesktopAttributionTest, TheDeviceIdentifierIsARandomUuidV4KeptAcrossRuns) {
  TempDir dir, other;
  const std::string id = StartedDeviceId(dir.path());
  EXPECT_TRUE(LooksLikeUuidV4(id)) << id;
  EXPECT_EQ(ReadFile(dir.File(DesktopAttribution::kDeviceIdFileName)), id + "\n");
  // A second client on the same directory has to read the file back; a newly made identifier would
  // differ.
  EXPECT_EQ(StartedDeviceId(dir.path()), id);
  EXPECT_NE(StartedDeviceId(other.path()), id) << "another device has another identifier";

  std::set<std::string> ids;
  for (int i = 0; i < 2000; ++i) {
    const std::string fresh = Lexigrove::Platform::NewUuidV4();
    ASSERT_TRUE(LooksLikeUuidV4(fresh)) << fresh;
    ASSERT_TRUE(Lexigrove::Platform::IsUuidV4(fresh));
    // The set drops repeats, so its size of 2000 at the end shows that no two identifiers were
    // alike.
    ids.insert(fresh);
  }
  EXPECT_EQ(ids.size(), 2000u);
}

TEST(DesktopAttributionTest, ADamagedIdentifierFileIsSetAsideAndReplaced) {
  // An empty file counts as damaged too, and not as a first run. The others fail by their form,
  // the case of their letters, the version, the variant or their length: one character too many is
  // enough.
  const std::string damages[] = {
      "",
      "not an identifier",
      "0F8FAD5B-D9CB-469F-A165-70867728950E",  // upper case
      "0f8fad5b-d9cb-169f-a165-70867728950e",  // version 1
      "0f8fad5b-d9cb-469f-c165-70867728950e",  // another variant
      "0f8fad5b-d9cb-469f-a165-70867728950e0",
      std::string(300, 'a'),
  };
  for (const std::string& damaged : damages) {
    SCOPED_TRACE(damaged.substr(0, 40));
    // A new directory for each text, so that neither an identifier nor a file set aside in an
    // earlier round can satisfy the checks.
    TempDir dir;
    const std::string path = dir.File(DesktopAttribution::kDeviceIdFileName);
    WriteFile(path, damaged);
    Engine::LogCapture log;
    const std::string id = StartedDeviceId(dir.path());
    EXPECT_TRUE(LooksLikeUuidV4(id)) << id;
    // The old content is kept byte for byte under the added ending before a new identifier takes
    // its place.
    EXPECT_EQ(ReadFile(path + ".damaged"), damaged);
    EXPECT_TRUE(log.Contains("could not be read"));
    // A further run gives the same identifier, so the replacement was written to the file and not
    // only held in memory.
    EXPECT_EQ(StartedDeviceId(dir.path()), id);
  }
}

TEST(DesktopAttributionTest, EveryRecordLandsInTheEventQueueAndTheLog) {
  TempDir dir;
  EventQueueOptions options;
  options.path = dir.File("events.jsonl");
  EventQueue queue(options);
  DesktopAttribution attribution(dir.path(), &queue);
  Engine::LogCapture log;
  attribution.Start({"abcdef123456"});
  attribution.Start({"abcdef123456"});  // once per run
  attribution.TrackThirdPartySharing(true);
  attribution.TrackEvent("k2x7qa");
  attribution.TrackAdRevenue({"house_ads", 0.25, "USD", "house", "rewarded_video", "MORE_TIME"});
  // An unknown revenue is written as null, which keeps it apart from a known revenue of zero.
  attribution.TrackAdRevenue(
      {"house_ads", std::nullopt, "USD", "house", "rewarded_video", "HIGHLIGHTER_HINT"});

  std::vector<nlohmann::json> records;
  for (const std::string& line : queue.Lines()) records.push_back(nlohmann::json::parse(line));
  // Seven calls give five records only if the second Start adds nothing: one start, one sharing,
  // one event and two revenues.
  ASSERT_EQ(records.size(), 5u);
  std::vector<std::string> names;
  for (const auto& record : records) {
    EXPECT_EQ(record["source"], "attribution");
    EXPECT_TRUE(record["time"].is_number_integer());
    names.push_back(record["name"]);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"start", "third_party_sharing", "event", "ad_revenue", "ad_revenue"}));
  EXPECT_EQ(records[0]["appToken"], "abcdef123456");
  EXPECT_EQ(records[0]["environment"], "production");
  EXPECT_EQ(records[0]["deviceId"], *attribution.GetAdId());
  EXPECT_EQ(records[1]["enabled"], true);
  EXPECT_EQ(records[2]["token"], "k2x7qa");
  EXPECT_EQ(records[3]["revenue"], 0.25);
  EXPECT_EQ(records[3]["currency"], "USD");
  EXPECT_EQ(records[3]["adRevenuePlacement"], "MORE_TIME");
  EXPECT_TRUE(records[4]["revenue"].is_null());
  // The log line holds the token alone, while the queued record of the same event also carries its
  // source and time.
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, R"(attribution: event {"token":"k2x7qa"})"));
  EXPECT_EQ(attribution.GetAppTrackingAuthorizationStatus(), -1);
}

TEST(DesktopAlertsTest, AlertsShowWithOrWithoutTitleAndButtonAndLogOneLine) {
  struct Case {
    AlertRequest alert;
    std::string logLine;
  };
  // The title and the button are put in brackets, and a part that isn't there leaves out its
  // brackets as well.
  const Case cases[] = {
      {{"Error", "Firebase failed to initialize.", "OK"},
       "alert: [Error] Firebase failed to initialize. [OK]"},
      {{std::nullopt, "We cannot allow you to play.", "OK"}, "alert: We cannot allow you to play. [OK]"},
      {{"Notice", "Nothing to press.", std::nullopt}, "alert: [Notice] Nothing to press."},
      {{std::nullopt, "Just a message.", std::nullopt}, "alert: Just a message."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    // A new set of alerts and a new log for each case, so that the counts of 1 below concern this
    // alert alone.
    DesktopAlerts alerts;
    Engine::LogCapture log;
    alerts.ShowAlert(c.alert);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.logLine);
    ASSERT_EQ(alerts.openAlerts().size(), 1u);
    EXPECT_EQ(alerts.openAlerts()[0].title, c.alert.title);
    EXPECT_EQ(alerts.openAlerts()[0].message, c.alert.message);
    EXPECT_EQ(alerts.openAlerts()[0].buttonTitle, c.alert.buttonTitle);
    // Without a button this does nothing, so the alert is still open and the count stays at 1.
    alerts.DismissTop();
    EXPECT_EQ(alerts.openAlerts().size(), c.alert.buttonTitle ? 0u : 1u) << "only a button closes an alert";
  }
}

TEST(DesktopAlertsTest, TheButtonClosesOnlyTheTopAlertAndOnlyIfItHasOne) {
  DesktopAlerts alerts;
  alerts.ShowAlert({std::nullopt, "first, without a button", std::nullopt});
  alerts.ShowAlert({"Error", "second", "OK"});
  alerts.DismissTop();
  ASSERT_EQ(alerts.openAlerts().size(), 1u);
  EXPECT_EQ(alerts.openAlerts()[0].message, "first, without a button");
  // The alert without a button is on top now, so it stays, and it would also shield whatever lay
  // beneath it.
  alerts.DismissTop();
  EXPECT_EQ(alerts.openAlerts().size(), 1u);
}

}  // namespace
