// The content designers' generate command, run in-process.
#include "app/GenerateCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/Log.h"
#include "support/DataTestSupport.h"

namespace {

using Lexigrove::RunGenerateCommand;
using Lexigrove::Testing::DataTestEnvironment;
using nlohmann::json;

// Runs the generate command inside the test process and checks its three results: the exit status,
// the JSON on the output stream and the messages on the error stream. The fixture's Generate adds
// the test's own assets directory to a command line, captures both streams and hands back a
// CommandRun. Status 0 goes with a JSON result, even one with fewer words than asked, 2 with a
// refused command line and 1 with a catalogue that cannot be loaded.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// GoogleTest builds a new fixture for each test, so env is new each time too and a test may delete
// files under its root.
class GenerateCommandTest : public ::testing::Test {
 protected:
  // The arguments come by value because the assets option is added at their end. A test's empty
  // list thus reaches the command as two arguments, and a lone --level is followed by --assets,
  // not by the end of the line.
  CommandRun Generate(std::vector<std::string> args) {
    args.push_back("--assets");
    args.push_back((env.root() / "assets").string());
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunGenerateCommand(args, out, err);
    return {status, out.str(), err.str()};
  }
  DataTestEnvironment env;
};

TEST_F(GenerateCommandTest, PrintsTheMapAndThePlacedWordsAsJson) {
  const CommandRun run =
      Generate({"--category", "ANIMALS", "--rows", "9", "--cols", "8", "--words", "4", "--seed", "42"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  const json result = json::parse(run.out);
  EXPECT_EQ(result["rows"], 9);
  EXPECT_EQ(result["cols"], 8);
  EXPECT_EQ(result["category"], "ANIMALS");
  ASSERT_EQ(result["map"].size(), 9u);
  for (const auto& row : result["map"]) ASSERT_EQ(row.size(), 8u);
  ASSERT_EQ(result["words"].size(), 4u);  // all four animals fit a 9 x 8 grid
  for (const auto& word : result["words"]) {
    const std::string letters = word["wordWithoutSpaces"];
    // Start and end are pairs of column, then row, while the map is indexed by row first.
    const int startCol = word["start"][0], startRow = word["start"][1];
    const int endCol = word["end"][0], endRow = word["end"][1];
    const int steps = static_cast<int>(letters.size()) - 1;
    // One step per letter: a word of 4 letters from column 1 to column 4 has 3 steps, so dc is 3 /
    // 3 = 1 and dr is 0. A word of one letter has no steps, and the test for zero avoids dividing
    // by it.
    const int dc = steps ? (endCol - startCol) / steps : 0, dr = steps ? (endRow - startRow) / steps : 0;
    for (int i = 0; i <= steps; ++i)
      EXPECT_EQ(result["map"][startRow + i * dr][startCol + i * dc], std::string(1, letters[i])) << letters;
    if (word["actualWord"] == "ICE CREAM") {
      EXPECT_EQ(letters, "ICECREAM");
    }
  }
  // The same seed gives the same grid.
  EXPECT_EQ(
      Generate({"--category", "ANIMALS", "--rows", "9", "--cols", "8", "--words", "4", "--seed", "42"}).out,
      run.out);
}

TEST_F(GenerateCommandTest, TakesALevelsBoard) {
  const CommandRun run = Generate({"--level", "2", "--seed", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json result = json::parse(run.out);
  EXPECT_EQ(result["category"], "FRUIT");
  EXPECT_EQ(result["rows"], 6);
  EXPECT_EQ(result["cols"], 6);
  EXPECT_EQ(result["words"].size(), 2u);
}

TEST_F(GenerateCommandTest, BadCommandLinesGiveOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--category", "CARS", "--rows", "5", "--cols", "5", "--words", "3"},
      {"--category", "FRUIT", "--rows", "0", "--cols", "5", "--words", "3"},
      {"--category", "FRUIT", "--rows", "21", "--cols", "5", "--words", "3"},
      {"--category", "FRUIT", "--rows", "12", "--cols", "10", "--words", "3"},  // taller than the play area
      {"--category", "FRUIT", "--rows", "5", "--cols", "16", "--words", "3"},
      {"--category", "FRUIT", "--rows", "5", "--cols", "five", "--words", "3"},
      {"--category", "FRUIT", "--rows", "5", "--cols", "5x", "--words", "3"},
      {"--category", "FRUIT", "--rows", "5", "--cols", "5", "--words", "51"},
      {"--category", "FRUIT", "--rows", "5", "--cols", "5", "--words", "-1"},
      {"--category", "FRUIT", "--rows", "5", "--cols", "5"},
      {"--category", "FRUIT", "--rows", "5", "--cols", "5", "--words", "3", "--seed", "-4"},
      {"--category", "FRUIT", "--rows", "5", "--cols", "5", "--words", "3", "--colour", "red"},
      {"--category", "FRUIT", "--rows", "5", "--rows", "6", "--cols", "5", "--words", "3"},
      {"--level", "0"},
      {"--level", "4"},
      {"--level", "99999999999"},
      {"--level", "1", "--rows", "5"},
      {"--level"},
      {},
  };
  for (const auto& args : cases) {
    const CommandRun run = Generate(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_TRUE(run.out.empty()) << shown;
    // Needed before the newline check: on an empty text find gives npos and size() - 1 wraps to
    // the same value, so that check would pass.
    ASSERT_FALSE(run.err.empty()) << shown;
    // The first newline is also the last character, so there is exactly one line and it is ended.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.rfind("lexigrove generate: ", 0), 0u) << run.err;
  }
}

TEST_F(GenerateCommandTest, AnUnknownCategoryListsTheKnownOnes) {
  const CommandRun run = Generate({"--category", "CARS", "--rows", "5", "--cols", "5", "--words", "3"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "lexigrove generate: unknown category \"CARS\" (known: ANIMALS, EMPTY, FRUIT)\n");
}

TEST_F(GenerateCommandTest, FewerWordsPlacedThanAskedIsSaidButNoFailure) {
  // FRUIT has three words; only "FIG" fits a 3 x 3 board.
  const CommandRun run = Generate({"--category", "FRUIT", "--rows", "3", "--cols", "3", "--words", "3"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(json::parse(run.out)["words"].size(), 1u);
  EXPECT_EQ(run.err,
            "lexigrove generate: placed 1 of 3 words: the category \"FRUIT\" has no more that fit this 3 x 3 "
            "board\n");
}

TEST_F(GenerateCommandTest, AMissingCatalogueIsNotACommandLineError) {
  std::filesystem::remove(env.root() / "assets" / "jsons" / "words.json");
  // Must stand before the run, which logs the error.
  Engine::LogCapture capture;
  const CommandRun run = Generate({"--level", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "jsons/words"));
}

}  // namespace
