/*
 * Exercises the save record and its life on disk. The first tests turn a LocalData into text and
 * back without files; the others drive a DataManager through start-up, changes and saves, and then
 * read the file itself. Start-up loads the record, replaces what it cannot use with defaults and
 * keeps a copy of a damaged file beside the new one. Setters change memory only, and SaveLocalData
 * carries the record to disk, directly or through a background writer that FinishSaves waits for.
 * Time comes from a test clock, so the waiting periods can be checked to the second.
 */
#include "game/data/LocalData.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/data/Clock.h"
#include "game/data/DataManager.h"
#include "support/DataTestSupport.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Lexigrove::Data::Clock;
using Lexigrove::Data::DataManager;
using Lexigrove::Data::LocalData;
using Lexigrove::Testing::DataTestEnvironment;

// The text fixes the order of the members and the absence of spaces, since tests compare it with
// whole files. A new field or a changed default has to be entered here too.
const std::string kDefaultsRecord =
    R"({"currentLevelNum":1,"highlightCount":0,"currentDailyChallengeIndex":0,"dailyChallengeCompletedDate":0,)"
    R"("isTutorialDone":false,"isSFXOn":true,"isVibrationOn":true,"cohortNum":-1,"isRatedApp":false,)"
    R"("rateAppDialogShownDate":0,"isConsentDone":false,"isDataSharingAllowed":false})";

TEST(LocalDataRecordTest, DefaultsAreWrittenByteForByte) {
  EXPECT_EQ(LocalData{}.ToJson(), kDefaultsRecord);
}

// Every value set here differs from its default, so a member lost while writing or reading would
// show in the comparison.
TEST(LocalDataRecordTest, EveryFieldSurvivesARoundTrip) {
  LocalData data;
  data.currentLevelNum = 4000;
  data.highlightCount = 7;
  data.currentDailyChallengeIndex = 364;
  data.dailyChallengeCompletedDate = 4102444800;  // beyond 32 bits
  data.isTutorialDone = true;
  data.isSFXOn = false;
  data.isVibrationOn = false;
  data.cohortNum = 10;
  data.isRatedApp = true;
  data.rateAppDialogShownDate = -5;
  data.isConsentDone = true;
  data.isDataSharingAllowed = true;
  std::string error;
  const auto back = LocalData::FromJson(data.ToJson(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->ToJson(), data.ToJson());
  // Checked apart from the text: had writing cut the number down, both texts would hold the same
  // wrong value and still be equal. The value lies above 2147483647, the largest signed 32-bit
  // integer.
  EXPECT_EQ(back->dailyChallengeCompletedDate, 4102444800);
}

TEST(LocalDataRecordTest, ReadingTakesAnyOrderIgnoresUnknownMembersAndKeepsDefaults) {
  std::string error;
  const auto data = LocalData::FromJson(
      R"( { "isSFXOn" : false, "future" : {"x":[1,2]}, "currentLevelNum" : 12, "cohortNum": 3 } )", &error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->currentLevelNum, 12);
  EXPECT_FALSE(data->isSFXOn);
  EXPECT_EQ(data->cohortNum, 3);
  EXPECT_TRUE(data->isVibrationOn);
  EXPECT_EQ(data->highlightCount, 0);
  EXPECT_EQ(data->dailyChallengeCompletedDate, 0);
}

// "null", "42" and "[1,2]" are valid JSON but not objects, so they are refused like broken text.
// The failure messages show only 40 characters because the last text is over 140000 long.
TEST(LocalDataRecordTest, UnusableTextIsRejectedWithAReason) {
  for (const std::string& text :
       {std::string(""), std::string("not json"), std::string("{\"currentLevelNum\":1"), std::string("[1,2]"),
        std::string("null"), std::string("42"),
        // Nesting deeper than a save file ever holds is refused before it is parsed.
        "{\"x\":" + std::string(70000, '[') + std::string(70000, ']') + "}"}) {
    std::string error;
    EXPECT_FALSE(LocalData::FromJson(text, &error)) << text.substr(0, 40);
    EXPECT_FALSE(error.empty()) << text.substr(0, 40);
  }
}

// The bad member is appended after a good record, so most cases contain the name twice and the
// later entry decides. With "highlightCount":4 followed by "highlightCount":5.0 the result is the
// default 0, not the earlier 4.
TEST(LocalDataRecordTest, AMemberOfTheWrongTypeOrRangeTakesItsDefaultAndTheOthersAreKept) {
  struct Case {
    const char* member;
    const char* value;
    const char* described;
  };
  // No value is converted: 5.0 is not accepted as an integer, 0 not as a boolean and "37" not as a
  // number. 2147483648 and 9223372036854775808 are each one past the largest 32-bit and 64-bit
  // signed value. Arrays and objects are described by their outer size alone, so [[[true]]] is
  // reported as one element.
  for (const Case c : {Case{"highlightCount", "5.0", "5.0"}, Case{"isSFXOn", "0", "0"},
                       Case{"isVibrationOn", "null", "null"}, Case{"currentLevelNum", "\"37\"", "\"37\""},
                       Case{"cohortNum", "2147483648", "2147483648"},
                       Case{"dailyChallengeCompletedDate", "9223372036854775808", "9223372036854775808"},
                       Case{"isTutorialDone", "[[[true]]]", "an array of 1 elements"},
                       Case{"highlightCount", "{\"a\":1}", "an object of 1 members"}}) {
    const std::string text = std::string(R"({"currentLevelNum":37,"highlightCount":4,"isSFXOn":false,)") +
                             R"("isVibrationOn":false,"cohortNum":3,"isTutorialDone":true,)" + "\"" +
                             c.member + "\":" + c.value + "}";
    std::string error;
    std::vector<std::string> unusable;
    const auto data = LocalData::FromJson(text, &error, &unusable);
    ASSERT_TRUE(data) << text << ": " << error;
    ASSERT_EQ(unusable.size(), 1u) << text;
    EXPECT_NE(unusable[0].find(std::string("\"") + c.member + "\" has the unusable value " + c.described),
              std::string::npos)
        << unusable[0];
    // The expectation starts with the good values, and then the one member under test is put back
    // to its default. The completed date needs no such step because the good part never sets it.
    LocalData expected;
    expected.currentLevelNum = 37;
    expected.highlightCount = 4;
    expected.isSFXOn = false;
    expected.isVibrationOn = false;
    expected.cohortNum = 3;
    expected.isTutorialDone = true;
    // The bad member alone falls back to its default.
    const LocalData defaults;
    const std::string member = c.member;
    if (member == "highlightCount") expected.highlightCount = defaults.highlightCount;
    if (member == "isSFXOn") expected.isSFXOn = defaults.isSFXOn;
    if (member == "isVibrationOn") expected.isVibrationOn = defaults.isVibrationOn;
    if (member == "currentLevelNum") expected.currentLevelNum = defaults.currentLevelNum;
    if (member == "cohortNum") expected.cohortNum = defaults.cohortNum;
    if (member == "isTutorialDone") expected.isTutorialDone = defaults.isTutorialDone;
    EXPECT_EQ(data->ToJson(), expected.ToJson()) << text;
  }
}

// Gives each test its own environment, a loaded catalogue and a clock it can move. InitLocalData
// is left to the tests, since many of them first put a file in place.
class SaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock reads the member at each call, so a test moves time simply by assigning to now.
    Clock::SetForTests([this] { return now; });
    ASSERT_TRUE(data.InitWordsAndPuzzles());
  }
  std::string SaveText() const { return DataTestEnvironment::Read(env.saveFile()); }
  // Finds the copies by the start of their names, because the part after the prefix varies with
  // the time.
  std::vector<std::filesystem::path> DamagedFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(env.saveDirectory()))
      if (entry.path().filename().string().rfind("state.txt.damaged-", 0) == 0) found.push_back(entry.path());
    return found;
  }

  DataTestEnvironment env;
  std::int64_t now = 1'700'000'000;
  Engine::Scene scene;
  // A reference to a component held by the scene; it must not be used once its game object has
  // been destroyed.
  DataManager& data = scene.CreateObject("DataManager").AddComponent<DataManager>();
};

// With neither a save file nor a legacy one, start-up itself writes the defaults. No temporary
// file may be left once the save is complete.
TEST_F(SaveDataTest, FreshInstallationCreatesTheDirectoryAndWritesTheDefaults) {
  data.InitLocalData();
  EXPECT_TRUE(std::filesystem::is_directory(env.saveDirectory()));
  EXPECT_EQ(SaveText(), kDefaultsRecord);
  EXPECT_EQ(data.localData.ToJson(), kDefaultsRecord);
  EXPECT_FALSE(std::filesystem::exists(env.saveFile().string() + ".tmp"));
}

TEST_F(SaveDataTest, AReadableFileIsLoadedAndNotRewrittenAtStartUp) {
  const std::string stored = R"({"highlightCount":3,"currentLevelNum":2,"extra":true})";
  env.WriteSaveFile(stored);
  data.InitLocalData();
  EXPECT_EQ(data.GetCurrentLevelNum(), 2);
  EXPECT_EQ(data.GetHighlightCount(), 3);
  // The stored text has an unknown member and its own order, so any rewrite at start-up would
  // change it and be noticed.
  EXPECT_EQ(SaveText(), stored);
  // The extra member is dropped at the next save.
  ASSERT_TRUE(data.SaveLocalData());
  EXPECT_EQ(SaveText().find("extra"), std::string::npos);
  EXPECT_EQ(LocalData::FromJson(SaveText(), nullptr)->highlightCount, 3);
}

// The copy matters because the fresh record goes to the same path; without it the player's old
// text would be lost.
TEST_F(SaveDataTest, AnUnreadableFileIsKeptAsideBeforeTheFreshRecordIsWritten) {
  env.WriteSaveFile("{\"currentLevelNum\":37,");  // cut short
  LogCapture capture;
  data.InitLocalData();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Error retrieving local saved data. Exception "));
  EXPECT_EQ(SaveText(), kDefaultsRecord);
  const auto damaged = DamagedFiles();
  ASSERT_EQ(damaged.size(), 1u);
  // The suffix is the test clock's time in seconds.
  EXPECT_EQ(damaged[0].filename(), "state.txt.damaged-1700000000");
  EXPECT_EQ(DataTestEnvironment::Read(damaged[0]), "{\"currentLevelNum\":37,");
  EXPECT_TRUE(capture.Contains(LogLevel::Info, damaged[0].string()));

  // A second damaged file within the same second does not overwrite the first.
  env.WriteSaveFile("garbage");
  // The clock has not moved, so the same name would be chosen again; a second copy must still get
  // a name of its own.
  data.InitLocalData();
  EXPECT_EQ(DamagedFiles().size(), 2u);
  EXPECT_EQ(DataTestEnvironment::Read(damaged[0]), "{\"currentLevelNum\":37,");
}

// Three ways to strain the reader: nesting 70000 deep, a valid record whose padding pushes it over
// the size limit, and brackets that never close. The valid one holds level 2, yet start-up must
// give the plain defaults, so size alone is reason enough to refuse a file.
TEST_F(SaveDataTest, DeeplyNestedAndOversizedFilesStartWithDefaultsAndAreKeptAside) {
  const std::string deep = "{\"currentLevelNum\":" + std::string(70000, '[') + std::string(70000, ']') + "}";
  const std::string huge =
      R"({"currentLevelNum":2,"pad":")" + std::string(DataManager::kMaxSaveFileBytes, 'x') + "\"}";
  for (const std::string& stored : {deep, huge, std::string(200000, '[')}) {
    env.WriteSaveFile(stored);
    // Copies from the round before are removed, so that exactly one copy can be expected below.
    for (const auto& old : DamagedFiles()) std::filesystem::remove(old);
    LogCapture capture;
    data.InitLocalData();
    EXPECT_EQ(data.localData.ToJson(), kDefaultsRecord);
    EXPECT_EQ(SaveText(), kDefaultsRecord);
    const auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    // The copy has to be complete, even where the file was too large to be loaded.
    EXPECT_EQ(std::filesystem::file_size(damaged[0]), stored.size());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Error retrieving local saved data."));
    // Log lines must stay short, so the content of a huge file cannot end up in them.
    for (const auto& line : capture.Lines()) EXPECT_LT(line.text.size(), 400u);
  }
}

// Opening a pipe for reading normally waits until some process opens it for writing. The kind of
// file therefore has to be known before a blocking read, or start-up would hang here.
TEST_F(SaveDataTest, APipeInPlaceOfTheSaveFileNeitherBlocksNorIsRead) {
  std::filesystem::create_directories(env.saveDirectory());
  ASSERT_EQ(mkfifo(env.saveFile().c_str(), 0600), 0);
  LogCapture capture;
  data.InitLocalData();  // returns: nothing ever writes to the pipe
  EXPECT_EQ(data.localData.ToJson(), kDefaultsRecord);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "is not a regular file"));
  // The pipe has been replaced at the save path by an ordinary file with the defaults.
  EXPECT_EQ(SaveText(), kDefaultsRecord);
}

// Usable members are kept (level 3, cohort 4), while 5.0 gives 0 highlights and 0 gives sound on,
// the defaults.
TEST_F(SaveDataTest, ARecordWithAnUnusableMemberKeepsTheRestAndTheFileAside) {
  const std::string stored = R"({"currentLevelNum":3,"highlightCount":5.0,"isSFXOn":0,"cohortNum":4})";
  env.WriteSaveFile(stored);
  LogCapture capture;
  data.InitLocalData();
  EXPECT_EQ(data.GetCurrentLevelNum(), 3);
  EXPECT_EQ(data.GetHighlightCount(), 0);
  EXPECT_TRUE(data.GetIsSFXOn());
  EXPECT_EQ(data.localData.cohortNum, 4);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "\"highlightCount\" has the unusable value 5.0"));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "\"isSFXOn\" has the unusable value 0"));
  // A record that is only partly unusable is reported at Info level; the Error level stays free of
  // lines.
  EXPECT_FALSE(capture.Contains(LogLevel::Error, ""));
  // The file as it was is kept; the good record replaces it.
  const auto damaged = DamagedFiles();
  ASSERT_EQ(damaged.size(), 1u);
  // The copy holds the original text, including the two values that the new record no longer has.
  EXPECT_EQ(DataTestEnvironment::Read(damaged[0]), stored);
  const auto saved = LocalData::FromJson(SaveText(), nullptr);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->currentLevelNum, 3);
  EXPECT_EQ(saved->cohortNum, 4);
  EXPECT_EQ(saved->highlightCount, 0);
}

TEST_F(SaveDataTest, AFailedSaveIsLoggedAndTheRecordIsWrittenByTheNextSave) {
  data.InitLocalData();
  data.IncrementHighlightCount();
  // Replace the directory by a file so that nothing can be created in it.
  std::filesystem::remove_all(env.saveDirectory());
  // A plain file at the directory's path makes every creation below it fail, even for a user whom
  // permission bits would not stop.
  DataTestEnvironment::Write(env.saveDirectory(), "in the way");
  LogCapture capture;
  EXPECT_FALSE(data.SaveLocalData());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Save data to local failed. Exception: "));
  // The failed save must not touch the record in memory, because the next save has to write it.
  EXPECT_EQ(data.GetHighlightCount(), 1);

  // Back to a directory: the next save writes the record again.
  std::filesystem::remove(env.saveDirectory());
  std::filesystem::create_directories(env.saveDirectory());
  ASSERT_TRUE(data.SaveLocalData());
  EXPECT_EQ(LocalData::FromJson(SaveText(), nullptr)->highlightCount, 1);
}

// The record is written to the temporary path first, so a failure there must leave the old save
// file unchanged.
TEST_F(SaveDataTest, AFailedSaveLeavesThePreviousFileWhole) {
  data.InitLocalData();
  // A directory standing where the temporary file goes makes the write fail
  // after the old file exists.
  std::filesystem::create_directories(env.saveFile().string() + ".tmp/blocker");
  data.SetTutorialAsDone();
  LogCapture capture;
  EXPECT_FALSE(data.SaveLocalData());
  EXPECT_EQ(SaveText(), kDefaultsRecord);
}

// Opening the temporary path in the usual way would follow the link and overwrite the file it
// points to. The save must still succeed, with the link out of the way.
TEST_F(SaveDataTest, ASaveNeverWritesThroughALinkAtItsTemporaryFile) {
  data.InitLocalData();
  const std::filesystem::path victim = env.root() / "outside.txt";
  DataTestEnvironment::Write(victim, "a file of the player's");
  std::filesystem::create_symlink(victim, env.saveFile().string() + ".tmp");
  data.SetTutorialAsDone();
  ASSERT_TRUE(data.SaveLocalData());
  EXPECT_EQ(DataTestEnvironment::Read(victim), "a file of the player's");
  // symlink_status looks at the entry itself. The ordinary status would follow a link and report a
  // regular file even if the link had been moved to the save path.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(env.saveFile())));
  EXPECT_TRUE(LocalData::FromJson(SaveText(), nullptr)->isTutorialDone);
}

// A save has to create missing directories itself and not rely on start-up having done so. The
// second round loads what the first one saved, so its count goes from 1 to 2; that is why the file
// is compared with the current count and not with a fixed number.
TEST_F(SaveDataTest, SavesGoOnAfterTheDataDirectoryWasDeletedDuringTheRun) {
  for (const bool inBackground : {false, true}) {
    SCOPED_TRACE(inBackground ? "on the writer thread" : "in the frame");
    data.InitLocalData();
    data.SetSavesInBackground(inBackground);
    std::filesystem::remove_all(env.root() / "storage");
    LogCapture capture;
    data.IncrementHighlightCount();
    EXPECT_TRUE(data.SaveLocalData());
    // In background mode the file may not exist until the writer has finished, so it is read only
    // after this call.
    data.FinishSaves();
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "")) << "a save failed";
    EXPECT_EQ(LocalData::FromJson(SaveText(), nullptr)->highlightCount, data.GetHighlightCount());
    data.SetSavesInBackground(false);
  }
}

TEST_F(SaveDataTest, StorageIsFlushedAfterEachWholeSaveAndNotAfterAFailedOne) {
  // Where the storage lives elsewhere (a web page), each save is sent on at once.
  int flushes = 0;
  Engine::Application::SetStorageFlusher([&] { ++flushes; });
  data.InitLocalData();
  // Start-up saves as well, so flushes are counted from here on.
  const int afterStart = flushes;
  ASSERT_TRUE(data.SaveLocalData());
  EXPECT_EQ(flushes, afterStart + 1);
  std::filesystem::create_directories(env.saveFile().string() + ".tmp/blocker");
  LogCapture capture;
  EXPECT_FALSE(data.SaveLocalData());
  EXPECT_EQ(flushes, afterStart + 1);
  // The flusher refers to a local counter and has to be removed before that counter goes out of
  // scope.
  Engine::Application::SetStorageFlusher(nullptr);
}

// The cases show a test catalogue of three levels and two daily entries: level 3 and index 1 are
// accepted, level 4 and index 2 are not. Levels count from 1 and indexes from 0. The two are
// corrected separately, so {-3, 1} becomes {1, 1} and keeps its valid index.
TEST_F(SaveDataTest, ProgressOutsideTheCatalogueStartsAgainWithAnInformationLine) {
  struct Case {
    int level;
    int index;
    int expectedLevel;
    int expectedIndex;
  };
  for (const Case c : {Case{0, 0, 1, 0}, Case{4, 0, 1, 0}, Case{-3, 1, 1, 1}, Case{3, 2, 3, 0},
                       Case{2, -1, 2, 0}, Case{3, 1, 3, 1}}) {
    LocalData stored;
    stored.currentLevelNum = c.level;
    stored.currentDailyChallengeIndex = c.index;
    stored.highlightCount = 5;
    env.WriteSaveFile(stored.ToJson());
    LogCapture capture;
    data.InitLocalData();
    EXPECT_EQ(data.GetCurrentLevelNum(), c.expectedLevel) << c.level;
    EXPECT_EQ(data.localData.currentDailyChallengeIndex, c.expectedIndex) << c.index;
    EXPECT_EQ(data.GetHighlightCount(), 5);
    // One line is expected for each corrected value, and none for {3, 1}, where both are valid.
    const std::size_t expectedLines =
        (c.level != c.expectedLevel ? 1u : 0u) + (c.index != c.expectedIndex ? 1u : 0u);
    EXPECT_EQ(capture.Lines().size(), expectedLines);
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    // Comparing addresses proves that the entry of the list itself is returned and that level 1
    // maps to position 0.
    EXPECT_EQ(&data.GetCurrentLevelData(), &data.levelsList[static_cast<std::size_t>(c.expectedLevel - 1)]);
  }
}

TEST_F(SaveDataTest, DailyChallengeUnlocksOnlyAfterMoreThanADay) {
  // The date is still 0, and the test clock is far more than 86400 seconds past that.
  EXPECT_TRUE(data.CheckIfCanPlayDailyChallenge());  // never won
  data.SetDailyChallengeCompletedDate();
  EXPECT_EQ(data.localData.dailyChallengeCompletedDate, now);
  // The time of the win is kept apart because the loop moves now; each offset counts from the win
  // and not from the previous step.
  const std::int64_t won = now;
  // The limit is strict: at exactly 86400 seconds the challenge is still locked, and one second
  // later it is open. An offset of -1000 stands for a clock set back after the win and must not
  // unlock it.
  for (const auto& [offset, expected] : std::vector<std::pair<std::int64_t, bool>>{
           {0, false}, {86399, false}, {86400, false}, {86401, true}, {-1000, false}}) {
    now = won + offset;
    EXPECT_EQ(data.CheckIfCanPlayDailyChallenge(), expected) << offset;
  }
  // A clock set back before the win keeps it locked until win + 86400 has passed.
  now = won - 5 * 86400;
  EXPECT_FALSE(data.CheckIfCanPlayDailyChallenge());
  // Stored extremes never overflow.
  data.localData.dailyChallengeCompletedDate = INT64_MIN;
  // Subtracting INT64_MIN from the current time would exceed the 64-bit range, which is undefined
  // for signed integers. The date has to count as long past.
  EXPECT_TRUE(data.CheckIfCanPlayDailyChallenge());
  data.localData.dailyChallengeCompletedDate = INT64_MAX;
  // Adding a day to INT64_MAX would overflow as well; a win this far in the future stays locked.
  EXPECT_FALSE(data.CheckIfCanPlayDailyChallenge());
}

// 259200 is three times 86400. As with the daily lock, the exact limit still refuses and one
// second more allows. Before the first prompt there is nothing to wait for.
TEST_F(SaveDataTest, RateAppPromptWaitsMoreThanThreeDays) {
  EXPECT_TRUE(data.CheckIfCanShowRateAppDialog());
  data.SetRateAppDialogShownDate();
  const std::int64_t shown = now;
  now = shown + 259200;
  EXPECT_FALSE(data.CheckIfCanShowRateAppDialog());
  now = shown + 259201;
  EXPECT_TRUE(data.CheckIfCanShowRateAppDialog());
}

// The return value tells the caller whether a highlight was really taken: two are added, two uses
// succeed, and the third is refused with the count still at 0.
TEST_F(SaveDataTest, HighlightStockNeverGoesBelowZero) {
  EXPECT_FALSE(data.UseHighlightCount());
  EXPECT_EQ(data.GetHighlightCount(), 0);
  data.IncrementHighlightCount();
  data.IncrementHighlightCount();
  EXPECT_TRUE(data.UseHighlightCount());
  EXPECT_TRUE(data.UseHighlightCount());
  EXPECT_FALSE(data.UseHighlightCount());
  EXPECT_EQ(data.GetHighlightCount(), 0);
}

// The test catalogue has two daily entries, so the index runs from 0 to 1 and back to 0.
TEST_F(SaveDataTest, DailyChallengeIndexWrapsAfterTheLastEntry) {
  data.IncrementCurrentDailyChallengeIndex();
  EXPECT_EQ(data.localData.currentDailyChallengeIndex, 1);
  data.IncrementCurrentDailyChallengeIndex();
  EXPECT_EQ(data.localData.currentDailyChallengeIndex, 0);
}

// The script stands in for the random source and records the bounds it is asked for. The upper one
// is exclusive: a request for 1 to 11 with the answer max - 1 gives the largest cohort, 10.
TEST_F(SaveDataTest, CohortIsDrawnFromOneToTen) {
  EXPECT_FALSE(data.CheckIfCohortNumIsSet());
  int low = 0;
  int high = 0;
  Engine::Random::SetScript([&](int min, int max) {
    low = min;
    high = max;
    return max - 1;
  });
  EXPECT_EQ(data.SetCohortNum(), 10);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 11);
  EXPECT_TRUE(data.CheckIfCohortNumIsSet());
  // An empty script returns to real draws, and it drops the lambda that refers to this test's
  // locals. The loop can check only the range, as the values are random.
  Engine::Random::SetScript({});
  for (int i = 0; i < 200; ++i) {
    const int cohort = data.SetCohortNum();
    ASSERT_GE(cohort, 1);
    ASSERT_LE(cohort, 10);
  }
}

// The file has to be unchanged after six setters, so a caller that leaves out SaveLocalData loses
// the changes at the next start.
TEST_F(SaveDataTest, SettersChangeOnlyTheRecordUntilSaved) {
  data.InitLocalData();
  data.SetIsSFXOn(false);
  data.SetIsVibrationOn(false);
  data.SetAsRatedApp();
  data.SetConsentAsDone();
  data.SetIsDataSharingAllowed(true);
  data.SetTutorialAsDone();
  EXPECT_EQ(SaveText(), kDefaultsRecord);
  ASSERT_TRUE(data.SaveLocalData());
  const auto saved = LocalData::FromJson(SaveText(), nullptr);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->isSFXOn);
  EXPECT_FALSE(saved->isVibrationOn);
  EXPECT_TRUE(saved->isRatedApp && saved->isConsentDone && saved->isDataSharingAllowed &&
              saved->isTutorialDone);
}

// Saves may be requested faster than the disk takes them. What counts is that the file ends with
// the latest record, 50 here, and never with an older one written late.
TEST_F(SaveDataTest, BackgroundSavesWriteTheLatestRecordAndFinishOnPauseAndOnDestroy) {
  data.InitLocalData();
  data.SetSavesInBackground(true);
  for (int i = 0; i < 50; ++i) {
    data.IncrementHighlightCount();
    ASSERT_TRUE(data.SaveLocalData());
  }
  // Going to the background leaves every save on disk, the last one last.
  data.OnApplicationPause(true);
  EXPECT_EQ(LocalData::FromJson(SaveText(), nullptr)->highlightCount, 50);
  EXPECT_FALSE(std::filesystem::exists(env.saveFile().string() + ".tmp"));

  data.SetTutorialAsDone();
  ASSERT_TRUE(data.SaveLocalData());
  // No pause or FinishSaves comes after this last save, so the destruction itself must complete
  // it. From here on only the file is examined, since data refers to the destroyed component.
  scene.Destroy(data.gameObject());
  scene.FlushDestroyed();
  EXPECT_TRUE(LocalData::FromJson(SaveText(), nullptr)->isTutorialDone);
}

// In background mode true means only that the record was accepted, so a failure has to reach the
// log by a later call.
TEST_F(SaveDataTest, ABackgroundSaveThatFailsIsLoggedByTheNextUpdate) {
  data.InitLocalData();
  data.SetSavesInBackground(true);
  std::filesystem::create_directories(env.saveFile().string() + ".tmp/blocker");
  data.SetTutorialAsDone();
  LogCapture capture;
  EXPECT_TRUE(data.SaveLocalData());  // handed over; the disk has not answered yet
  // Waits for the writer; its failure is in the log once this returns, and the old file is still
  // whole.
  data.FinishSaves();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Save data to local failed. Exception: "));
  EXPECT_EQ(SaveText(), kDefaultsRecord);

  // Reported once; the next save that can be written is.
  std::filesystem::remove_all(env.saveFile().string() + ".tmp");
  // A fresh capture sees only lines from here on, so the earlier failure would appear in it only
  // if it were reported again.
  LogCapture later;
  ASSERT_TRUE(data.SaveLocalData());
  data.FinishSaves();
  // Gives a leftover error one more chance to be logged before its absence is checked.
  data.Update();
  EXPECT_FALSE(later.Contains(LogLevel::Error, "Save data to local failed"));
  EXPECT_TRUE(LocalData::FromJson(SaveText(), nullptr)->isTutorialDone);
}

}  // namespace
