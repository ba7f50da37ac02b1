/*
 * Pins the values of Constants that other code relies on by position or spelling: the alphabet,
 * the consent countries, the save paths and the numbers of the enumeration members. The path test
 * changes the process-wide storage directory and puts it back; the other tests only read.
 */
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/Application.h"

namespace {

using Lexigrove::Utils::Constants;

TEST(ConstantsTest, AlphabetHoldsTheCapitalsInOrder) {
  ASSERT_EQ(Constants::ALPHABET_ARRAY.size(), 26u);
  for (std::size_t i = 0; i < Constants::ALPHABET_ARRAY.size(); ++i)
    EXPECT_EQ(Constants::ALPHABET_ARRAY[i], std::string(1, static_cast<char>('A' + i)));
}

TEST(ConstantsTest, ConsentCountriesAreTwentyEightUpperCaseCodes) {
  const auto& countries = Constants::GDPR_COUNTRIES_ARRAY;
  ASSERT_EQ(countries.size(), 28u);
  for (const auto& code : countries) {
    ASSERT_EQ(code.size(), 2u) << code;
    // The casts are needed because isupper is undefined for a negative char.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(code[0])) &&
                std::isupper(static_cast<unsigned char>(code[1])))
        << code;
  }
  // Keeps the list in alphabetical order, so an added code belongs in its place and not at the
  // end.
  EXPECT_TRUE(std::is_sorted(countries.begin(), countries.end()));
  auto contains = [&](const std::string& code) {
    return std::find(countries.begin(), countries.end(), code) != countries.end();
  };
  EXPECT_TRUE(contains("GB"));
  EXPECT_TRUE(contains("DE"));
  EXPECT_FALSE(contains("gb"));  // exact, case-sensitive match
  EXPECT_FALSE(contains("US"));
  EXPECT_FALSE(contains("CH"));
}

TEST(ConstantsTest, SavePathsLieBelowTheStorageDirectory) {
  const std::string previous = Engine::Application::persistentDataPath();
  Engine::Application::SetPersistentDataPath("/tmp/lexigrove-storage");
  // Read after the directory is set, because both paths are built from the current storage
  // directory.
  const std::filesystem::path file = Constants::LOCAL_SAVE_DATA_FILE_PATH();
  const std::filesystem::path directory = Constants::LOCAL_SAVE_DATA_DIRECTORY_PATH();
  EXPECT_EQ(file, std::filesystem::path("/tmp/lexigrove-storage/sdata/state.txt"));
  EXPECT_EQ(file.parent_path(), directory);
  EXPECT_EQ(directory.filename(), "sdata");
  Engine::Application::SetPersistentDataPath(previous);
}

// Inserting or moving a member shifts the numbers after it, and these samples catch that.
TEST(ConstantsTest, EnumerationMembersStandInTheirOrder) {
  using D = Constants::Direction;
  EXPECT_EQ(static_cast<int>(D::NONE), 0);
  EXPECT_EQ(static_cast<int>(D::RIGHT), 1);
  EXPECT_EQ(static_cast<int>(D::DOWN_RIGHT), 8);
  EXPECT_EQ(static_cast<int>(Constants::GameType::DAILY_CHALLENGE), 1);
  EXPECT_EQ(static_cast<int>(Constants::ScreenState::LEVEL_WIN), 4);
  EXPECT_EQ(static_cast<int>(Constants::TermsPage::AD_CONSENT), 1);
  EXPECT_EQ(static_cast<int>(Constants::DialogType::RATE_APP), 3);
  EXPECT_EQ(static_cast<int>(Constants::SettingsToggleButtonType::HAPTIC_FEEDBACK), 1);
  EXPECT_EQ(static_cast<int>(Constants::SideMenuButtonType::SETTINGS), 2);
  // Checked while compiling: the enumeration must take four bytes.
  static_assert(sizeof(Constants::Direction) == 4);
}

}  // namespace
