// The publisher's settings file: the shipped one is complete and well formed,
// and a file with a fault is refused with the member and the fault named.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/Constants.h"
#include "game/core/Settings.h"

namespace {

using namespace Lexigrove::Utils;

// Checks that the shipped settings load and that damaged ones are refused with a useful error. The
// fault cases load the shipped file first, then parse it again as plain JSON, change one member
// and pass the text to ParseSettings. Everything else in the document stays valid, so a refusal
// can only come from that one change. The remaining tests cover a missing file and text that is no
// settings object.
const std::string kShipped = std::string(LEXIGROVE_ASSETS_DIR) + "/settings.json";

TEST(SettingsTest, TheShippedFileLoadsAndSetsTheAttributionTokens) {
  const SettingsLoad load = LoadSettingsFile(kShipped);
  ASSERT_TRUE(load.settings) << load.error;
  // The token constants and Settings::Current() are read below, so the loaded settings have to be
  // made current first.
  Settings::SetCurrent(*load.settings);
  for (const std::string* token : {&Constants::ADJUST_EVENT_HINT_USED, &Constants::ADJUST_EVENT_VIDEO_AD_VIEW,
                                   &Constants::ADJUST_EVENT_PUZZLE_COMPLETED}) {
    ASSERT_EQ(token->size(), 6u) << *token;
    for (char c : *token) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << *token;
  }
  EXPECT_EQ(Settings::Current().attributionAppToken.size(), 12u);
  EXPECT_EQ(Settings::Current().placementDailyCaps.count("MORE_TIME"), 1u);
}

TEST(SettingsTest, AMissingFileIsNamed) {
  const SettingsLoad load = LoadSettingsFile("/nonexistent/settings.json");
  EXPECT_FALSE(load.settings);
  EXPECT_NE(load.error.find("/nonexistent/settings.json"), std::string::npos) << load.error;
}

// One damaged member and the error it must cause. The name becomes part of the test's name, so it
// has to be unique and free of spaces and punctuation.
struct Fault {
  const char* name;
  const char* pointer;  // the member to change, as a JSON pointer
  nlohmann::json value;
  const char* expected;  // a fragment of the error
};

class SettingsFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(SettingsFaultTest, IsRefusedWithTheMemberNamed) {
  const SettingsLoad shipped = LoadSettingsFile(kShipped);
  // If the shipped file were already refused, a refusal after the change would prove nothing.
  ASSERT_TRUE(shipped.settings);
  std::ifstream in(kShipped);
  nlohmann::json document = nlohmann::json::parse(in);
  const Fault& fault = GetParam();
  const nlohmann::json::json_pointer pointer(fault.pointer);
  // A discarded value means "take the member out". For /attribution/appToken the parent pointer
  // reaches the attribution object and back() gives the key appToken to erase.
  if (fault.value.is_discarded()) {
    document[pointer.parent_pointer()].erase(pointer.back());
  } else {
    // Indexing by pointer creates a member that does not exist yet, so a misspelt pointer adds a
    // new member instead of failing here.
    document[pointer] = fault.value;
  }
  const SettingsLoad load = ParseSettings(document.dump());
  EXPECT_FALSE(load.settings);
  EXPECT_NE(load.error.find(fault.expected), std::string::npos) << load.error;
}

// Marks removal with a value that no JSON text can hold, which leaves null free to be used as a
// faulty value.
const nlohmann::json kRemoved(nlohmann::json::value_t::discarded);

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFaultTest,
    ::testing::Values(
        Fault{"MissingAppToken", "/attribution/appToken", kRemoved, "\"attribution.appToken\" is missing"},
        Fault{"ShortAppToken", "/attribution/appToken", "abc", "\"attribution.appToken\" must be 12"},
        Fault{"UpperCaseEventToken", "/attribution/eventTokens/hintUsed", "ABCDEF", "hintUsed\" must be 6"},
        Fault{"NumberAsToken", "/attribution/eventTokens/videoAdView", 123456, "must be a string"},
        Fault{"AppKeyNotHex", "/ads/androidAppKey", "1f3a9c2g", "\"ads.androidAppKey\" must be 8"},
        Fault{"FileAddress", "/remoteConfig/address", "file:///etc/passwd", "http:// or https://"},
        Fault{"NegativeCap", "/ads/placementDailyCaps/MORE_TIME", -1, "MORE_TIME\" must be a whole number"},
        Fault{"VideoTooLong", "/ads/houseVideoSeconds", 600, "houseVideoSeconds"},
        Fault{"NotAnEmail", "/supportEmail", "support", "\"supportEmail\" must be an e-mail"},
        Fault{"MoreAppsNotItsPage", "/web/moreAppsAddress", "https://apps.example/index.html",
              "indexWK.html"},
        Fault{"MoreAppsWithQuery", "/web/moreAppsAddress", "https://apps.example/indexWK.html?app=x",
              "without a query"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsTest, TextThatIsNotASettingsObjectIsRefused) {
  EXPECT_FALSE(ParseSettings("[1, 2]").settings);
  EXPECT_FALSE(ParseSettings("{\"remoteConfig\": ").settings);
  // The two lengths lie on either side of the size limit: 60000 brackets are refused for their
  // depth, 70000 spaces for their size.
  EXPECT_NE(ParseSettings(std::string(60000, '[')).error.find("nests deeper"), std::string::npos);
  EXPECT_NE(ParseSettings(std::string(70000, ' ')).error.find("larger"), std::string::npos);
}

}  // namespace
