// The program's command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"

using namespace Lexigrove::App;

// Checks how the program's arguments become a set of options or an error. ParseOptions returns
// both parts at once, so the tests look at error first and read the options when it is empty; a
// refused line must give an error without a newline. CheckDataDir is a separate step that tells a
// usable storage path, for which it returns an empty string, from one that names a file.
TEST(CommandLine, ReadsEveryOption) {
  const auto r = ParseOptions({"--headless",
                               "--window",
                               "600x1000",
                               "--device",
                               "notch",
                               "--data-dir",
                               "/tmp/x",
                               "--seed",
                               "42",
                               "--frames",
                               "10",
                               "--seconds",
                               "2.5",
                               "--screenshot",
                               "a.png",
                               "--autoplay",
                               "3",
                               "--offline",
                               "--remote-config",
                               "values.json",
                               "--settings",
                               "publisher.json",
                               "--autoplay-daily",
                               "4"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.mode, RunMode::Headless);
  // The notch profile alone gives a width of 540, as a later test shows, and --device stands after
  // --window here, so a profile applied blindly in order would overwrite the 600.
  EXPECT_EQ(r.options.windowWidth, 600) << "an explicit window size wins over the profile";
  EXPECT_EQ(r.options.device, "notch");
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.frames, 10);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.screenshot, "a.png");
  EXPECT_EQ(r.options.autoplay, 3);
  EXPECT_EQ(r.options.autoplayDaily, 4);
  EXPECT_TRUE(r.options.offline);
  EXPECT_EQ(r.options.remoteConfigFile, "values.json");
  EXPECT_EQ(r.options.settingsFile, "publisher.json");
}

TEST(CommandLine, TheMonkeyAndARepeatedModeAreRead) {
  // The same mode twice is no conflict; two different modes are, in either order.
  const auto r = ParseOptions({"--headless", "--headless", "--monkey", "1000000", "--seed", "7"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.mode, RunMode::Headless);
  EXPECT_EQ(r.options.monkey, 1000000);
}

TEST(CommandLine, ADataDirectoryThatIsAFileIsRefused) {
  EXPECT_EQ(CheckDataDir(""), "");
  EXPECT_EQ(CheckDataDir("/tmp"), "");
  EXPECT_EQ(CheckDataDir("/tmp/lexigrove-no-such-directory-yet/sub"), "") << "it is created at start";
  const std::string file = std::filesystem::temp_directory_path() / "lexigrove-data-dir-is-a-file";
  // The stream is a temporary that closes at the end of this statement, so the file is on disk
  // before the check looks at it.
  std::ofstream(file) << "x";
  EXPECT_NE(CheckDataDir(file).find("names a file"), std::string::npos);
  std::filesystem::remove(file);
}

TEST(CommandLine, DeviceProfileSetsTheWindowSize) {
  const auto r = ParseOptions({"--device", "notch"});
  EXPECT_EQ(r.options.windowWidth, 540);
  EXPECT_EQ(r.options.windowHeight, 1170);
}

TEST(CommandLine, WrongOptionsGiveOneLineErrors) {
  // Rows with a lone option test a missing value, apart from --bogus, which is unknown. --monkey
  // excludes both automatic players, while --autoplay and --autoplay-daily may go together, as the
  // first test has them.
  const std::vector<std::vector<std::string>> bad{
      {"--bogus"},
      {"--window", "big"},
      {"--window", "10x10"},
      {"--device", "fridge"},
      {"--seed", "-1"},
      {"--frames", "0"},
      {"--frames"},
      {"--seconds", "nan"},
      {"--seconds", "-2"},
      {"--autoplay", "x"},
      {"--screenshot"},
      {"--remote-config"},
      {"--settings"},
      {"--settings", ""},
      {"--autoplay-daily", "0"},
      {"--autoplay-daily"},
      {"--monkey", "0"},
      {"--monkey"},
      // Conflicting modes and players.
      {"--headless", "--offscreen"},
      {"--offscreen", "--headless"},
      {"--autoplay", "2", "--monkey", "100"},
      {"--monkey", "100", "--autoplay-daily", "1"},
  };
  for (const auto& args : bad) {
    const auto r = ParseOptions(args);
    // args[0] needs a row with at least one argument.
    EXPECT_FALSE(r.error.empty()) << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}
