/*
 * Exercises the catalogue side of DataManager on small files in a test environment: loading,
 * look-ups by saved progress, the step from the last level back to the first, and the refusal of
 * broken files. The fixture supplies the environment and a DataManager component, and a test that
 * needs other files has to write or remove them before it calls InitWordsAndPuzzles. Look-ups then
 * combine the loaded lists with the progress in localData, which tests set directly. A broken
 * catalogue must leave the lists empty and log a single error naming the file, and Init must then
 * stop before it touches the save directory.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/data/DataManager.h"
#include "support/DataTestSupport.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Lexigrove::Data::DataManager;
using Lexigrove::Testing::DataTestEnvironment;

// The order of the members matters. They are built from top to bottom and destroyed in reverse, so
// the environment is ready before the component exists and is still there when the scene goes
// away, and data can be made from scene. GoogleTest builds a new fixture for each test, so
// progress or files changed in one do not reach the next.
class CatalogueTest : public ::testing::Test {
 protected:
  DataTestEnvironment env;
  Engine::Scene scene;
  DataManager& data = scene.CreateObject("DataManager").AddComponent<DataManager>();
};

// Checks the sizes with ASSERT before indexing, because reading past the end of a vector is
// undefined and would hide the real failure.
TEST_F(CatalogueTest, LoadsLevelsAndDailyChallengesInFileOrder) {
  ASSERT_TRUE(data.InitWordsAndPuzzles());
  EXPECT_TRUE(data.isCatalogueLoaded);
  ASSERT_EQ(data.totalLevels, 3);
  ASSERT_EQ(data.levelsList.size(), 3u);
  // Level n is the n-th element, whatever its category; two levels may share one.
  const auto& third = data.levelsList[2];
  EXPECT_EQ(third.category, "ANIMALS");
  EXPECT_EQ(third.rows, 8);
  EXPECT_EQ(third.cols, 7);
  EXPECT_EQ(third.wordCount, 4);
  EXPECT_EQ(third.seconds, 0);
  EXPECT_EQ(data.levelsList[1].category, "FRUIT");

  // Members besides "category" are ignored: every challenge is 10 x 10 with no
  // words or time until it is started.
  ASSERT_EQ(data.dailyChallengesList.size(), 2u);
  const auto& first = data.dailyChallengesList[0];
  EXPECT_EQ(first.category, "FRUIT");
  EXPECT_EQ(first.rows, 10);
  EXPECT_EQ(first.cols, 10);
  EXPECT_EQ(first.wordCount, 0);
  EXPECT_EQ(first.seconds, 0);
}

// The two kinds of progress count differently: level numbers start at 1, so number 2 is
// levelsList[1], while the daily index starts at 0, so index 1 is dailyChallengesList[1].
TEST_F(CatalogueTest, LookUpsFollowTheSavedProgressAndShareTheRecord) {
  ASSERT_TRUE(data.InitWordsAndPuzzles());
  data.localData.currentLevelNum = 2;
  // Compares addresses, not contents: the look-up has to return the stored record itself, as the
  // write through the daily reference below also relies on.
  EXPECT_EQ(&data.GetCurrentLevelData(), &data.levelsList[1]);
  data.localData.currentDailyChallengeIndex = 1;
  auto& challenge = data.GetCurrentDailyChallengeData();
  EXPECT_EQ(challenge.category, "ANIMALS");
  challenge.wordCount = 12;  // written in when the challenge starts
  EXPECT_EQ(data.dailyChallengesList[1].wordCount, 12);
}

// A caller may remove words from its list as it uses them, so erasing from one result must change
// neither an earlier result nor the catalogue behind the next call.
TEST_F(CatalogueTest, EveryCallGivesAnIndependentWordList) {
  ASSERT_TRUE(data.InitWordsAndPuzzles());
  auto first = data.GetCategoryWordList("ANIMALS");
  const auto second = data.GetCategoryWordList("ANIMALS");
  EXPECT_EQ(first, (std::vector<std::string>{"CAT", "DOG", "HORSE", "ICE CREAM"}));
  first.erase(first.begin());
  EXPECT_EQ(second.size(), 4u);
  EXPECT_EQ(data.GetCategoryWordList("ANIMALS").size(), 4u);
  // An empty category and an unknown one both give an empty list, so only HasCategory tells them
  // apart. Names match exactly, including case.
  EXPECT_TRUE(data.GetCategoryWordList("EMPTY").empty());
  EXPECT_TRUE(data.GetCategoryWordList("NO SUCH CATEGORY").empty());
  EXPECT_TRUE(data.HasCategory("EMPTY"));
  EXPECT_FALSE(data.HasCategory("animals"));
}

// With a single level the starting level is also the last: completion is reported before anything
// is played through, and the increment goes from 1 straight back to 1 instead of to a missing
// level 2.
TEST_F(CatalogueTest, OneLevelTableCompletesAtOnceAndStartsAgain) {
  env.WriteCatalogue(R"({"A":["X"]})", R"([{"category":"A","rows":3,"cols":3,"words":1}])",
                     R"([{"category":"A"}])");
  ASSERT_TRUE(data.InitWordsAndPuzzles());
  EXPECT_TRUE(data.CheckIfAllLevelsCompleted());
  data.IncrementCurrentLevelNum();
  EXPECT_EQ(data.GetCurrentLevelNum(), 1);
}

// With three levels, number 2 is not complete, number 3 is, and one more increment gives 1.
// Completion is judged from the current number, so a caller has to ask before it increments; after
// the wrap the number looks like a fresh start.
TEST_F(CatalogueTest, LastLevelReportsCompletionBeforeTheNumberWraps) {
  ASSERT_TRUE(data.InitWordsAndPuzzles());
  data.localData.currentLevelNum = 2;
  EXPECT_FALSE(data.CheckIfAllLevelsCompleted());
  data.IncrementCurrentLevelNum();
  EXPECT_EQ(data.GetCurrentLevelNum(), 3);
  EXPECT_TRUE(data.CheckIfAllLevelsCompleted());
  data.IncrementCurrentLevelNum();
  EXPECT_EQ(data.GetCurrentLevelNum(), 1);
}

// One faulty catalogue and the error it must cause. An empty text for words or daily means that
// the file is removed, not written empty; levels has no such meaning. The fault sits in one file
// only and the others are readable, so the logged line can be tied to the named file, which is
// given without its extension.
struct BrokenCatalogue {
  const char* name;
  std::string words;
  std::string levels;
  std::string daily;
  const char* file;     // the file the error line must name
  const char* problem;  // a fragment of the problem it must state
};

// Good texts for the files a case does not break, so that its own fault is the only one the loader
// can meet.
const std::string kWords = Lexigrove::Testing::kSmallWords;
const std::string kLevels = Lexigrove::Testing::kSmallLevels;
const std::string kDaily = Lexigrove::Testing::kSmallDailyChallenges;

// CatalogueTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BrokenCatalogueTest : public CatalogueTest, public ::testing::WithParamInterface<BrokenCatalogue> {};

TEST_P(BrokenCatalogueTest, IsLoggedWithTheFileAndTheProblemAndNothingIsLoaded) {
  const auto& c = GetParam();
  env.WriteCatalogue(c.words, c.levels, c.daily);
  // Removal comes after WriteCatalogue, which has just written all three files. A missing file
  // must be reported as "no such file", a different problem from a file that is there but not
  // valid JSON.
  if (c.words.empty()) std::filesystem::remove(env.root() / "assets" / "jsons" / "words.json");
  if (c.daily.empty()) std::filesystem::remove(env.root() / "assets" / "jsons" / "daily-challenges.json");
  // Starts capturing only now, so that nothing logged while the fixture was set up counts towards
  // the single line expected below.
  LogCapture capture;
  EXPECT_FALSE(data.InitWordsAndPuzzles());
  EXPECT_FALSE(data.isCatalogueLoaded);
  // Holds for a fault in the daily file too: levels that were read without error must not stay
  // behind, or the game could run on half a catalogue.
  EXPECT_TRUE(data.levelsList.empty());
  EXPECT_EQ(data.totalLevels, 0);
  EXPECT_TRUE(data.dailyChallengesList.empty());
  // Exactly one line means a fault is not reported again further up. ASSERT is needed because
  // front() on an empty list is undefined.
  ASSERT_EQ(capture.Lines().size(), 1u);
  const auto& line = capture.Lines().front();
  EXPECT_EQ(line.level, LogLevel::Error);
  // The quotes belong to the search, so the whole name has to match and not just a part of a
  // longer path.
  EXPECT_NE(line.text.find(std::string("\"") + c.file + "\""), std::string::npos) << line.text;
  EXPECT_NE(line.text.find(c.problem), std::string::npos) << line.text;

  // The look-ups stay safe on an empty catalogue.
  const auto& level = data.GetCurrentLevelData();
  EXPECT_EQ(level.rows, 0);
  EXPECT_TRUE(level.category.empty());
  EXPECT_EQ(data.GetCurrentDailyChallengeData().cols, 0);
}

// Positions in messages count from 0: the 3 in ["X",3] is word 1, and the second level is element
// 1. Columns are judged before rows, since the row limit depends on them: with both sides at
// 2147483647 the message names "cols", while 1 column and 1000000 rows gives "rows" with a limit
// of 1. A board is also refused when no word fits it, as with 3 letters on 2 x 2. The daily case
// has an 11-letter word for a 10 x 10 board, and its levels use FRUIT so that they pass first.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogueTest,
    ::testing::Values(
        BrokenCatalogue{"MissingWords", "", kLevels, kDaily, "jsons/words", "no such file"},
        BrokenCatalogue{"MissingDaily", kWords, kLevels, "", "jsons/daily-challenges", "no such file"},
        BrokenCatalogue{"WordsNotJson", R"({"A":["X",)", kLevels, kDaily, "jsons/words", "not valid JSON"},
        BrokenCatalogue{"WordsNotObject", R"(["X"])", kLevels, kDaily, "jsons/words", "not a JSON object"},
        BrokenCatalogue{"WordNotString", R"({"ANIMALS":["X",3],"FRUIT":[]})", kLevels, kDaily, "jsons/words",
                        "word 1 of category \"ANIMALS\""},
        BrokenCatalogue{"LevelsNotJson", kWords, "[{]", kDaily, "jsons/levels", "not valid JSON"},
        BrokenCatalogue{"LevelsEmpty", kWords, "[]", kDaily, "jsons/levels", "non-empty JSON array"},
        BrokenCatalogue{"LevelWithoutRows", kWords, R"([{"category":"FRUIT","cols":4,"words":2}])", kDaily,
                        "jsons/levels", "element 0 has no integer member \"rows\""},
        BrokenCatalogue{"LevelWithTextCount", kWords,
                        R"([{"category":"FRUIT","rows":4,"cols":4,"words":"2"}])", kDaily, "jsons/levels",
                        "no integer member \"words\""},
        BrokenCatalogue{"LevelWithNegativeSide", kWords,
                        R"([{"category":"FRUIT","rows":4,"cols":-4,"words":2}])", kDaily, "jsons/levels",
                        "\"cols\" -4"},
        BrokenCatalogue{
            "LevelWithUnknownCategory", kWords,
            R"([{"category":"FRUIT","rows":4,"cols":4,"words":2},{"category":"CARS","rows":4,"cols":4,"words":2}])",
            kDaily, "jsons/levels", "element 1 names the category \"CARS\""},
        BrokenCatalogue{"DailyElementNotObject", kWords, kLevels, R"(["FRUIT"])", "jsons/daily-challenges",
                        "element 0 is not an object"},
        BrokenCatalogue{"DailyEmpty", kWords, kLevels, "[]", "jsons/daily-challenges",
                        "non-empty JSON array"},
        // Boards the play area cannot show, and levels nobody can win.
        BrokenCatalogue{"LevelOfHugeSides", kWords,
                        R"([{"category":"FRUIT","rows":2147483647,"cols":2147483647,"words":2}])", kDaily,
                        "jsons/levels", "element 0 has \"cols\" 2147483647, not from 1 to 15"},
        BrokenCatalogue{"LevelOfOneColumnAndAMillionRows", kWords,
                        R"([{"category":"FRUIT","rows":1000000,"cols":1,"words":2}])", kDaily, "jsons/levels",
                        "element 0 has \"rows\" 1000000, not from 1 to 1"},
        BrokenCatalogue{"LevelTallerThanThePlayArea", kWords,
                        R"([{"category":"FRUIT","rows":4,"cols":4,"words":2},)"
                        R"({"category":"FRUIT","rows":40,"cols":25,"words":2}])",
                        kDaily, "jsons/levels", "element 1 has \"cols\" 25"},
        BrokenCatalogue{"LevelOfZeroWords", kWords, R"([{"category":"FRUIT","rows":4,"cols":4,"words":0}])",
                        kDaily, "jsons/levels", "\"words\" 0: a level needs at least 1 word"},
        BrokenCatalogue{"LevelOfAnEmptyCategory", kWords,
                        R"([{"category":"EMPTY","rows":4,"cols":4,"words":2}])", kDaily, "jsons/levels",
                        "category \"EMPTY\", which holds no word"},
        BrokenCatalogue{"LevelWhoseWordsAreTooLong", kWords,
                        R"([{"category":"ANIMALS","rows":2,"cols":2,"words":2}])", kDaily, "jsons/levels",
                        "shortest word has 3 letters: none fits a board of 2 x 2"},
        BrokenCatalogue{"LevelOfOneCell", kWords, R"([{"category":"FRUIT","rows":1,"cols":1,"words":1}])",
                        kDaily, "jsons/levels", "none fits a board of 1 x 1"},
        BrokenCatalogue{"DailyOfOnlyLongWords", R"({"LONG":["ABCDEFGHIJK"],"FRUIT":["FIG"]})",
                        R"([{"category":"FRUIT","rows":4,"cols":4,"words":1}])", R"([{"category":"LONG"}])",
                        "jsons/daily-challenges", "element 0 has the category \"LONG\""},
        BrokenCatalogue{"WordsNestedTooDeep", std::string(5000, '[') + std::string(5000, ']'), kLevels,
                        kDaily, "jsons/words", "nests deeper than 16 levels"}),
    [](const ::testing::TestParamInfo<BrokenCatalogue>& info) { return std::string(info.param.name); });

// CheckBoardSize returns the problem as text, so an empty string means the size is good. The
// expected limits agree with rows * 136 <= cols * 160: for 10 columns, 11 rows give 1496 against
// 1600 and fit, but 12 give 1632 and do not; for 15 columns, 17 rows give 2312 against 2400.
TEST(BoardBoundsTest, ColumnsUpToFifteenAndNoMoreRowsThanFitTheirWidth) {
  EXPECT_EQ(DataManager::CheckBoardSize(11, 10), "");  // the shipped ladder's largest
  EXPECT_EQ(DataManager::CheckBoardSize(1, 1), "");
  EXPECT_EQ(DataManager::CheckBoardSize(17, 15), "");
  EXPECT_NE(DataManager::CheckBoardSize(12, 10), "");
  EXPECT_NE(DataManager::CheckBoardSize(1, 16), "");
  EXPECT_NE(DataManager::CheckBoardSize(0, 5), "");
  EXPECT_NE(DataManager::CheckBoardSize(5, 0), "");
  EXPECT_EQ(DataManager::MaxBoardRows(10), 11);
  // Length is counted in grid cells: the space takes none, so 9 characters need 8 cells, and an
  // accented letter takes one cell even though it is two bytes in UTF-8.
  EXPECT_EQ(DataManager::BoardLength("ICE CREAM"), 8);
  EXPECT_EQ(DataManager::BoardLength("CAF\u00c9"), 4);
}

// Fixes the order inside Init: the catalogue is read first, and a failure returns before the save
// directory is created, so a broken installation leaves the player's saved state alone.
TEST_F(CatalogueTest, InitStopsBeforeTheSavedStateWhenTheCatalogueFails) {
  std::filesystem::remove(env.root() / "assets" / "jsons" / "levels.json");
  LogCapture capture;
  EXPECT_FALSE(data.Init(nullptr));
  EXPECT_FALSE(std::filesystem::exists(env.saveDirectory()));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"jsons/levels\""));
}

}  // namespace
