// Checks the shipped puzzle catalogue: the word lists, the level ladder and the daily challenges.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t MIN_CATEGORIES = 100;
constexpr std::size_t MIN_WORDS_PER_CATEGORY = 50;
constexpr std::size_t MAX_CATEGORY_NAME_LENGTH = 14;
constexpr int MIN_WORD_LETTERS = 3;
constexpr int MAX_WORD_LETTERS = 10;  // the widest grid has 10 columns
constexpr int MIN_SHORT_WORDS = 12;   // words of 3 to 6 letters, so that 6 x 6 grids fill
constexpr int MIN_MEDIUM_WORDS = 24;  // words of at most 8 letters

constexpr std::size_t MIN_LEVELS = 4000;
constexpr int MIN_ROWS = 6;
constexpr int MAX_ROWS = 11;
constexpr int MIN_COLS = 6;
constexpr int MAX_COLS = 10;
constexpr int MIN_LEVEL_WORDS = 4;
constexpr int MAX_LEVEL_WORDS = 12;
constexpr std::size_t REPEAT_WINDOW = 8;  // no category twice within this many consecutive levels
constexpr std::size_t RAMP_LEVELS = 100;

constexpr std::size_t MIN_DAILY_CHALLENGES = 365;
constexpr std::size_t MIN_DAILY_CATEGORIES = 30;
constexpr int DAILY_GRID_SIZE = 10;
constexpr int DAILY_WORD_COUNT = 12;

nlohmann::json LoadAsset(const std::string& name) {
  std::ifstream in(std::string(LEXIGROVE_ASSETS_DIR) + "/jsons/" + name);
  if (!in) return nlohmann::json();
  return nlohmann::json::parse(in, nullptr, false);
}

int LetterCount(const std::string& word) {
  return static_cast<int>(std::count_if(word.begin(), word.end(), [](char c) { return c != ' '; }));
}

std::string WithoutSpaces(std::string word) {
  word.erase(std::remove(word.begin(), word.end(), ' '), word.end());
  return word;
}

std::string Reversed(std::string word) {
  std::reverse(word.begin(), word.end());
  return word;
}

// Capitals A to Z in groups separated by single spaces.
bool IsCapitalsWithSingleSpaces(const std::string& text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      if (text[i - 1] == ' ') return false;
    } else if (c < 'A' || c > 'Z') {
      return false;
    }
  }
  return true;
}

// The play area is 13.6 wide and 16 tall: rows * 13.6 / cols <= 16, in whole tenths.
bool FitsPlayArea(int rows, int cols) {
  return cols > 0 && rows * 136 <= cols * 160;
}

// The category an entry names, or an empty string when it names none.
std::string CategoryOf(const nlohmann::json& entry) {
  if (!entry.is_object() || !entry.contains("category") || !entry["category"].is_string()) return "";
  return entry["category"].get<std::string>();
}

std::string Describe(std::size_t index, const nlohmann::json& entry) {
  return "entry " + std::to_string(index + 1) + " " + entry.dump();
}

class CatalogueContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    words = LoadAsset("words.json");
    levels = LoadAsset("levels.json");
    dailyChallenges = LoadAsset("daily-challenges.json");
  }

  void SetUp() override {
    ASSERT_TRUE(words.is_object()) << "words.json is missing or is not a JSON object";
    ASSERT_TRUE(levels.is_array()) << "levels.json is missing or is not a JSON array";
    ASSERT_TRUE(dailyChallenges.is_array()) << "daily-challenges.json is missing or is not a JSON array";
  }

  // The number of words of `category` whose grid spelling has at most `maxLetters` letters;
  // -1 when the category is not a word list.
  static int CountWordsUpTo(const std::string& category, int maxLetters) {
    const auto found = words.find(category);
    if (found == words.end() || !found->is_array()) return -1;
    return static_cast<int>(std::count_if(found->begin(), found->end(), [&](const nlohmann::json& word) {
      return word.is_string() && LetterCount(word.get<std::string>()) <= maxLetters;
    }));
  }

  static bool IsLevel(const nlohmann::json& entry) {
    return entry.is_object() && entry.contains("category") && entry["category"].is_string() &&
           entry.contains("rows") && entry["rows"].is_number_integer() && entry.contains("cols") &&
           entry["cols"].is_number_integer() && entry.contains("words") && entry["words"].is_number_integer();
  }

  static inline nlohmann::json words;
  static inline nlohmann::json levels;
  static inline nlohmann::json dailyChallenges;
};

TEST_F(CatalogueContentTest, CategoriesAreManyWithShortDisplayNames) {
  EXPECT_GE(words.size(), MIN_CATEGORIES);
  for (const auto& [name, list] : words.items()) {
    EXPECT_TRUE(IsCapitalsWithSingleSpaces(name)) << "category name \"" << name << "\"";
    EXPECT_LE(name.size(), MAX_CATEGORY_NAME_LENGTH) << "category name \"" << name << "\" is too long";
    ASSERT_TRUE(list.is_array()) << "category \"" << name << "\" is not an array";
    EXPECT_GE(list.size(), MIN_WORDS_PER_CATEGORY) << "category \"" << name << "\" has too few words";
  }
}

TEST_F(CatalogueContentTest, EveryWordIsCapitalsWithinGridLengthAndUniqueInItsCategory) {
  for (const auto& [name, list] : words.items()) {
    ASSERT_TRUE(list.is_array()) << "category \"" << name << "\"";
    // Two entries that read the same in the grid (ICE CREAM and ICECREAM) count as a repeat.
    std::map<std::string, std::string> seen;
    for (const auto& entry : list) {
      ASSERT_TRUE(entry.is_string()) << "category \"" << name << "\" holds " << entry.dump();
      const std::string word = entry.get<std::string>();
      EXPECT_TRUE(IsCapitalsWithSingleSpaces(word)) << name << ": \"" << word << "\"";
      const int letters = LetterCount(word);
      EXPECT_GE(letters, MIN_WORD_LETTERS) << name << ": \"" << word << "\" is too short";
      EXPECT_LE(letters, MAX_WORD_LETTERS) << name << ": \"" << word << "\" can never be placed";
      const auto [previous, inserted] = seen.emplace(WithoutSpaces(word), word);
      EXPECT_TRUE(inserted) << name << ": \"" << word << "\" repeats \"" << previous->second << "\"";
    }
  }
}

TEST_F(CatalogueContentTest, NoWordReadsAsAnotherWordOfItsCategoryBackwards) {
  // A drag is offered to the word bank forwards and then backwards, so STAR and RATS in one list
  // would let a drag over one mark the other. A word that reads the same both ways is harmless.
  for (const auto& [name, list] : words.items()) {
    ASSERT_TRUE(list.is_array()) << "category \"" << name << "\"";
    std::map<std::string, std::string> bySpelling;
    for (const auto& entry : list)
      if (entry.is_string())
        bySpelling.emplace(WithoutSpaces(entry.get<std::string>()), entry.get<std::string>());
    for (const auto& [spelling, word] : bySpelling) {
      const std::string backwards = Reversed(spelling);
      if (backwards <= spelling) continue;  // palindromes, and each pair once
      const auto other = bySpelling.find(backwards);
      EXPECT_TRUE(other == bySpelling.end())
          << name << ": \"" << word << "\" reads as \"" << other->second << "\" backwards";
    }
  }
}

TEST_F(CatalogueContentTest, EveryCategoryHasEnoughShortWordsForSmallGrids) {
  for (const auto& [name, list] : words.items()) {
    ASSERT_TRUE(list.is_array()) << "category \"" << name << "\"";
    int shortWords = 0;
    int mediumWords = 0;
    for (const auto& entry : list) {
      if (!entry.is_string()) continue;
      const int letters = LetterCount(entry.get<std::string>());
      if (letters >= 3 && letters <= 6) ++shortWords;
      if (letters <= 8) ++mediumWords;
    }
    EXPECT_GE(shortWords, MIN_SHORT_WORDS)
        << "category \"" << name << "\" has too few words of 3 to 6 letters";
    EXPECT_GE(mediumWords, MIN_MEDIUM_WORDS)
        << "category \"" << name << "\" has too few words of up to 8 letters";
  }
}

TEST_F(CatalogueContentTest, EveryLevelFitsThePlayAreaAndItsCategoryCanFillIt) {
  EXPECT_GE(levels.size(), MIN_LEVELS);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& level = levels[i];
    ASSERT_TRUE(IsLevel(level)) << Describe(i, level);
    const int rows = level["rows"].get<int>();
    const int cols = level["cols"].get<int>();
    const int wordCount = level["words"].get<int>();
    EXPECT_TRUE(rows >= MIN_ROWS && rows <= MAX_ROWS) << Describe(i, level);
    EXPECT_TRUE(cols >= MIN_COLS && cols <= MAX_COLS) << Describe(i, level);
    EXPECT_TRUE(FitsPlayArea(rows, cols)) << Describe(i, level) << " is too tall for its width";
    EXPECT_TRUE(wordCount >= MIN_LEVEL_WORDS && wordCount <= MAX_LEVEL_WORDS) << Describe(i, level);
    // Only words no longer than the shorter side are ever placed; twice the count leaves the
    // random draw a real choice.
    const int usable = CountWordsUpTo(level["category"].get<std::string>(), std::min(rows, cols));
    EXPECT_NE(usable, -1) << Describe(i, level) << " names an unknown category";
    EXPECT_GE(usable, 2 * wordCount) << Describe(i, level) << " has only " << usable << " usable words";
  }
}

TEST_F(CatalogueContentTest, NoCategoryRepeatsWithinEightConsecutiveLevels) {
  // After the last level the ladder starts again at level 1, so the window wraps round.
  const std::size_t count = levels.size();
  std::set<std::string> used;
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_TRUE(IsLevel(levels[i])) << Describe(i, levels[i]);
    const std::string category = levels[i]["category"].get<std::string>();
    used.insert(category);
    for (std::size_t step = 1; step < REPEAT_WINDOW && step < count; ++step) {
      const std::size_t next = (i + step) % count;
      EXPECT_NE(CategoryOf(levels[next]), category)
          << Describe(next, levels[next]) << " repeats " << Describe(i, levels[i]);
    }
  }
  EXPECT_EQ(used.size(), words.size()) << "some categories never appear in a level";
}

TEST_F(CatalogueContentTest, LadderStartsSmallGrowsThenVariesWithinABand) {
  ASSERT_GE(levels.size(), MIN_LEVELS);
  for (std::size_t i = 0; i < levels.size(); ++i) ASSERT_TRUE(IsLevel(levels[i])) << Describe(i, levels[i]);
  const auto& first = levels[0];
  EXPECT_EQ(first["rows"].get<int>(), 6) << Describe(0, first);
  EXPECT_EQ(first["cols"].get<int>(), 6) << Describe(0, first);
  EXPECT_EQ(first["words"].get<int>(), 4) << Describe(0, first);

  // The opening levels stay small; the end of the ramp is clearly bigger than its start.
  auto cells = [&](std::size_t i) { return levels[i]["rows"].get<int>() * levels[i]["cols"].get<int>(); };
  auto wordsOf = [&](std::size_t i) { return levels[i]["words"].get<int>(); };
  int openingWords = 0;
  int closingWords = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_LE(cells(i), 36) << Describe(i, levels[i]) << " is large for an opening level";
    EXPECT_LE(wordsOf(i), 5) << Describe(i, levels[i]) << " has many words for an opening level";
    openingWords += wordsOf(i);
    closingWords += wordsOf(RAMP_LEVELS - 10 + i);
  }
  EXPECT_GE(closingWords, openingWords * 2);

  // Past the ramp every stretch of 200 levels mixes sizes and counts and is not stuck at the top.
  for (std::size_t start = RAMP_LEVELS; start + 200 <= levels.size(); start += 200) {
    std::set<std::pair<int, int>> sizes;
    std::set<int> counts;
    int atMaximum = 0;
    for (std::size_t i = start; i < start + 200; ++i) {
      sizes.emplace(levels[i]["rows"].get<int>(), levels[i]["cols"].get<int>());
      counts.insert(wordsOf(i));
      if (levels[i]["cols"].get<int>() == MAX_COLS && wordsOf(i) == MAX_LEVEL_WORDS) ++atMaximum;
    }
    EXPECT_GE(sizes.size(), 5u) << "levels " << start + 1 << " to " << start + 200
                                << " use too few grid sizes";
    EXPECT_GE(counts.size(), 5u) << "levels " << start + 1 << " to " << start + 200
                                 << " use too few word counts";
    EXPECT_LE(atMaximum, 100) << "levels " << start + 1 << " to " << start + 200
                              << " sit at the largest board";
  }
}

TEST_F(CatalogueContentTest, DailyChallengesCycleThroughCategoriesThatFillATenByTenGrid) {
  EXPECT_GE(dailyChallenges.size(), MIN_DAILY_CHALLENGES);
  std::set<std::string> used;
  // The challenges are played in turn and start again at the first after the last.
  std::string previous = dailyChallenges.empty() ? "" : CategoryOf(dailyChallenges.back());
  for (std::size_t i = 0; i < dailyChallenges.size(); ++i) {
    const auto& entry = dailyChallenges[i];
    ASSERT_TRUE(entry.is_object() && entry.contains("category") && entry["category"].is_string())
        << Describe(i, entry);
    const std::string category = entry["category"].get<std::string>();
    const int usable = CountWordsUpTo(category, DAILY_GRID_SIZE);
    EXPECT_NE(usable, -1) << Describe(i, entry) << " names an unknown category";
    EXPECT_GE(usable, 2 * DAILY_WORD_COUNT)
        << Describe(i, entry) << " has only " << usable << " usable words";
    EXPECT_NE(category, previous) << Describe(i, entry) << " repeats the challenge played before it";
    previous = category;
    used.insert(category);
  }
  EXPECT_GE(used.size(), MIN_DAILY_CATEGORIES);
}

}  // namespace
