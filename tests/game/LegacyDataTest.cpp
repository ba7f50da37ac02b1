/*
 * Checks how progress kept in a legacy preferences file is read and taken over into the current
 * save record. Each test writes XML into a test directory and then either calls RetrieveLegacyData
 * to see the parsed fields alone, or InitLocalData to see the whole start-up, with import,
 * correction against the catalogue and first save. Two kinds of "nothing" are kept apart: a
 * missing file or an empty map is silent, while a file that cannot be used leaves one Info line.
 * In both cases no field is taken over.
 */
#include "game/data/LegacyData.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/data/Clock.h"
#include "game/data/DataManager.h"
#include "support/DataTestSupport.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Lexigrove::Data::Clock;
using Lexigrove::Data::DataManager;
using Lexigrove::Data::LegacyData;
using Lexigrove::Data::LocalData;
using Lexigrove::Testing::DataTestEnvironment;

// Puts the entries into the XML declaration and map element of a preferences file; with no entries
// it gives a well-formed but empty map.
std::string Prefs(const std::string& entries) {
  return "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n" + entries + "</map>\n";
}

class LegacyDataTest : public ::testing::Test {
 protected:
  // The catalogue has to be loaded first because InitLocalData checks the imported level against
  // it. A fatal failure here makes the framework skip the test body.
  void SetUp() override { ASSERT_TRUE(data.InitWordsAndPuzzles()); }

  // Members are built in this order and destroyed in reverse, so the environment outlasts the
  // scene, and the scene exists before the component that data refers to is added to it.
  DataTestEnvironment env;
  Engine::Scene scene;
  DataManager& data = scene.CreateObject("DataManager").AddComponent<DataManager>();
};

TEST_F(LegacyDataTest, TheFileIsLookedForUnderTheAppsDataDirectory) {
  EXPECT_EQ(LegacyData::FilePath("com.example.game"),
            LegacyData::Root() + "com.example.game/shared_prefs/Cocos2dxPrefsFile.xml");
  DataTestEnvironment::Write(env.legacyFile(), Prefs(R"(<int name="Hints" value="2" />)"));
  const auto legacy = data.RetrieveLegacyData();
  ASSERT_TRUE(legacy);
  EXPECT_EQ(legacy->highlightCount, 2);
}

// One capture spans all three attempts, so a line logged by any of them fails the test.
TEST_F(LegacyDataTest, NoFileOrAnEmptyRootGivesNothingAndLogsNothing) {
  LogCapture capture;
  EXPECT_FALSE(data.RetrieveLegacyData());
  env.WriteLegacyFile(Prefs(""));
  EXPECT_FALSE(data.RetrieveLegacyData());
  env.WriteLegacyFile("<map/>");
  EXPECT_FALSE(data.RetrieveLegacyData());
  EXPECT_TRUE(capture.Lines().empty());
}

// The file mixes the hard cases: " 7 " must be read without its blanks, -2147483648 is the lowest
// 32-bit value, "unrelated" has to be passed over, and Hints occurs twice.
TEST_F(LegacyDataTest, ReadsEveryKeyWithItsType) {
  env.WriteLegacyFile(Prefs(R"(
    <int name="puzzle_stage" value="37" />
    <int name="Hints" value="4" />
    <boolean name="sound" value="false" />
    <string name="unrelated" value="x" />
    <int name="cohortNumber" value=" 7 " />
    <int name="lastDailyGameTime" value="-2147483648" />
    <boolean name="tutorial_complete" value="true" />
    <boolean name="RateAppShown_1" value="true" />
    <boolean name="vibrate" value="true" />
    <int name="Hints" value="6" />
  )"));
  const auto legacy = data.RetrieveLegacyData();
  ASSERT_TRUE(legacy);
  EXPECT_EQ(legacy->currentLevelNum, 37);
  EXPECT_EQ(legacy->highlightCount, 6);  // a repeated key takes its last value
  EXPECT_FALSE(legacy->isSFXOn);
  EXPECT_TRUE(legacy->isVibrationOn);
  EXPECT_EQ(legacy->cohortNum, 7);
  EXPECT_EQ(legacy->dailyChallengeCompletedDate, -2147483648LL);
  EXPECT_TRUE(legacy->isTutorialDone);
  EXPECT_TRUE(legacy->isRatedApp);
}

// The sound setting is the telling one here: it is on by default, so false proves that the entry
// was read and taken as false and not skipped. The tutorial flag is false by default as well.
TEST_F(LegacyDataTest, OnlyTheExactTextTrueCountsAsTrue) {
  for (const char* value : {"True", "1", "TRUE", " true", ""}) {
    env.WriteLegacyFile(Prefs(std::string(R"(<boolean name="tutorial_complete" value=")") + value +
                              R"(" /><boolean name="sound" value=")" + value + R"(" />)"));
    const auto legacy = data.RetrieveLegacyData();
    ASSERT_TRUE(legacy) << value;
    EXPECT_FALSE(legacy->isTutorialDone) << value;
    EXPECT_FALSE(legacy->isSFXOn) << value;
  }
}

// An element without attributes and an entry without a name are passed over and do not spoil the
// rest of the file. The other expected values, level 1, cohort -1 and sound on, are the record's
// defaults.
TEST_F(LegacyDataTest, EntriesWithoutAttributesAreSkippedAndMissingKeysKeepDefaults) {
  env.WriteLegacyFile(Prefs(R"(<note>text only</note><int value="9" /><int name="Hints" value="1" />)"));
  const auto legacy = data.RetrieveLegacyData();
  ASSERT_TRUE(legacy);
  EXPECT_EQ(legacy->highlightCount, 1);
  EXPECT_EQ(legacy->currentLevelNum, 1);
  EXPECT_EQ(legacy->cohortNum, -1);
  EXPECT_TRUE(legacy->isSFXOn);
}

// The first text has a valid stage 12 before the bad entry, and even that must not come through.
// The others are one above the largest 32-bit integer, a number with a trailing letter, a long
// entry with a value too big for 32 bits, a wrong closing tag and an empty file. The empty file is
// a failure, unlike an empty map.
TEST_F(LegacyDataTest, AnyFailureIsLoggedAndNothingOfTheFileIsUsed) {
  for (const std::string& text : {
           Prefs(R"(<int name="puzzle_stage" value="12" /><int name="Hints">4</int>)"),  // value as element
                                                                                         // text
           Prefs(R"(<int name="puzzle_stage" value="2147483648" />)"),
           Prefs(R"(<int name="cohortNumber" value="3x" />)"),
           Prefs(R"(<long name="lastDailyGameTime" value="1700000000000" />)"),
           std::string("<map><int name=\"Hints\" value=\"4\" /></mop>"),
           std::string(""),
       }) {
    env.WriteLegacyFile(text);
    LogCapture capture;
    EXPECT_FALSE(data.RetrieveLegacyData()) << text;
    ASSERT_EQ(capture.Lines().size(), 1u) << text;
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the reason open.
    EXPECT_EQ(capture.Lines()[0].text.rfind("error retrieving legacy data: ", 0), 0u)
        << capture.Lines()[0].text;
  }
}

// The clock is fixed so that the daily lock can be worked out: 1700000000 minus 1699990000 is
// 10000 seconds, well below 86400. The file has no tutorial or vibration entry, so those two
// fields are expected at their defaults.
TEST_F(LegacyDataTest, StartUpImportsTheEightFieldsAndSavesTheNewRecord) {
  Clock::SetForTests([] { return 1'700'000'000; });
  env.WriteLegacyFile(Prefs(R"(
    <int name="puzzle_stage" value="3" /><int name="Hints" value="4" />
    <boolean name="sound" value="false" /><int name="cohortNumber" value="5" />
    <int name="lastDailyGameTime" value="1699990000" /><boolean name="RateAppShown_1" value="true" />
  )"));
  data.InitLocalData();
  LocalData expected;
  expected.currentLevelNum = 3;
  expected.highlightCount = 4;
  expected.isSFXOn = false;
  expected.cohortNum = 5;
  expected.dailyChallengeCompletedDate = 1699990000;
  expected.isRatedApp = true;
  EXPECT_EQ(data.localData.ToJson(), expected.ToJson());
  EXPECT_EQ(DataTestEnvironment::Read(env.saveFile()), expected.ToJson());
  EXPECT_TRUE(data.CheckIfCohortNumIsSet());
  // Won less than a day before the update: still locked.
  EXPECT_FALSE(data.CheckIfCanPlayDailyChallenge());
  // The old file is only read.
  EXPECT_TRUE(std::filesystem::exists(env.legacyFile()));

  // Once saved, the own file wins over the legacy one.
  env.WriteLegacyFile(Prefs(R"(<int name="puzzle_stage" value="2" />)"));
  // The same component starts up again, now with a save file present, so the stage 2 in the legacy
  // file must have no effect.
  data.InitLocalData();
  EXPECT_EQ(data.GetCurrentLevelNum(), 3);
}

// Only the level is corrected; the two hints are kept. The rejected number appears in an Info
// line.
TEST_F(LegacyDataTest, AnImportedLevelBeyondTheCatalogueStartsAtLevelOne) {
  env.WriteLegacyFile(Prefs(R"(<int name="puzzle_stage" value="9000" /><int name="Hints" value="2" />)"));
  LogCapture capture;
  data.InitLocalData();
  EXPECT_EQ(data.GetCurrentLevelNum(), 1);
  EXPECT_EQ(data.GetHighlightCount(), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "9000"));
  // The corrected level must also reach the disk, since the next start reads the save file and not
  // the legacy one.
  EXPECT_EQ(LocalData::FromJson(DataTestEnvironment::Read(env.saveFile()), nullptr)->currentLevelNum, 1);
}

// Neither the valid stage 12 nor the hints may survive: a failed import leaves the full set of
// defaults.
TEST_F(LegacyDataTest, AFailedImportStartsFresh) {
  env.WriteLegacyFile(Prefs(R"(<int name="puzzle_stage" value="12" /><int name="Hints">4</int>)"));
  data.InitLocalData();
  EXPECT_EQ(data.localData.ToJson(), LocalData{}.ToJson());
}

}  // namespace
