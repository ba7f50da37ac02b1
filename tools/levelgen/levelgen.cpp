// Builds the level ladder (and optionally the daily-challenge cycle) from the word catalogue, or
// checks shipped tables against the fill rule.
//
//   lexigrove_levelgen <words.json> <out levels.json> [<out daily-challenges.json>]
//   lexigrove_levelgen --check <words.json> <levels.json> <daily-challenges.json>
//                      [--seeds N] [--first-seed S]
//
// The output depends only on the word catalogue: the generator uses its own fixed-seed
// pseudo-random generator and no library distribution, so every build writes the same files.
//
// The fill rule: a level's category must place the level's word count in at least 99.99 % of
// seeded generations (seeded as `lexigrove generate --level N --seed S` seeds them); a daily
// challenge's category must do so for the default 12 words on 10 x 10. A board is kept only when
// it places every word in every one of seeds 1 to 50,000: a board that merely reached 99.99 % of
// some seeds may well fall below it on others, which is what players meet, and among a thousand
// boards a few always get lucky. `--check` measures the shipped boards on any seeds (by default
// 1 to 10,000) against the 99.99 % itself. The catalogue is
// refused when a category lists a word twice (also with spaces removed) or a word that reads as
// another of its words backwards: a drag over one would then be taken for the other.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "FillRate.h"
#include "engine/Random.h"
#include "game/board/GridGenerator.h"

namespace {

constexpr int LEVEL_COUNT = 4000;
constexpr int DAILY_CHALLENGE_COUNT = 365;
constexpr int DAILY_CHALLENGE_SIZE = 10;        // daily grids are 10 x 10
constexpr int DAILY_CHALLENGE_WORD_COUNT = 12;  // default word count of a daily grid
constexpr int MAX_WORD_COUNT = 12;

// A shipped board fills in at least FILL_PERMYRIAD of 10,000 generations; the generator keeps a
// board only when it fills in all of seeds 1 .. FILL_SEEDS, and --check measures CHECK_SEEDS.
constexpr long FILL_SEEDS = 50000;
constexpr long CHECK_SEEDS = 10000;
constexpr std::uint64_t FILL_FIRST_SEED = 1;
constexpr long FILL_PERMYRIAD = 9999;
constexpr unsigned MAX_THREADS = 4;

// The play area is 13.6 units wide and 16 units tall; a grid fits when rows * 13.6 / cols <= 16,
// that is when rows * 136 <= cols * 160.
constexpr int PLAY_AREA_WIDTH_TENTHS = 136;
constexpr int PLAY_AREA_HEIGHT_TENTHS = 160;

// A category never comes back within this many consecutive levels (hard rule) and is
// preferably kept away for the longer gap when enough other categories qualify.
constexpr int REPEAT_WINDOW = 8;
constexpr int PREFERRED_GAP = 24;
// The next category is drawn among this many of the least recently used candidates.
constexpr int CANDIDATE_POOL = 6;

constexpr std::uint64_t LEVEL_SEED = 0x4C45584947524F56ULL;  // "LEXIGROV"
constexpr std::uint64_t DAILY_SEED = 0x4441494C59475249ULL;  // "DAILYGRI"

// splitmix64: small, fast and fully specified, so the sequence is the same everywhere.
class Prng {
 public:
  explicit Prng(std::uint64_t seed) : state(seed) {}

  std::uint64_t Next() {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform integer in [0, n), n > 0, by rejection so that no value is favoured.
  int Below(int n) {
    const auto bound = static_cast<std::uint64_t>(n);
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t value = Next();
    while (value >= limit) value = Next();
    return static_cast<int>(value % bound);
  }

  // Uniform integer in [lo, hi].
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

 private:
  std::uint64_t state;
};

struct Category {
  std::string name;
  std::vector<std::string> words;
  std::vector<int> letterCounts;  // length of each word without spaces

  int CountWordsUpTo(int maxLength) const {
    return static_cast<int>(std::count_if(letterCounts.begin(), letterCounts.end(),
                                          [&](int n) { return n > 0 && n <= maxLength; }));
  }
};

struct Board {
  int rows = 0;
  int cols = 0;
  int words = 0;
};

// A grid size with the word counts that suit it.
struct Shape {
  int rows;
  int cols;
  int minWords;
  int maxWords;
};

// Grid sizes from small to large; every one fits the play area.
constexpr Shape SHAPES[] = {
    {6, 6, 4, 5}, {7, 6, 5, 6},  {7, 7, 6, 7},   {8, 7, 6, 8},    {8, 8, 7, 9},
    {9, 8, 8, 9}, {9, 9, 8, 10}, {10, 9, 9, 10}, {10, 10, 9, 12}, {11, 10, 10, 12},
};
constexpr int SHAPE_COUNT = static_cast<int>(sizeof(SHAPES) / sizeof(SHAPES[0]));

// The opening ramp: each step is a board and the number of levels it lasts.
struct RampStep {
  Board board;
  int levels;
};
constexpr RampStep RAMP[] = {
    {{6, 6, 4}, 6}, {{6, 6, 5}, 6}, {{7, 6, 5}, 6},  {{7, 6, 6}, 6},   {{7, 7, 6}, 7},
    {{7, 7, 7}, 7}, {{8, 7, 7}, 7}, {{8, 8, 7}, 7},  {{8, 8, 8}, 7},   {{9, 8, 8}, 7},
    {{9, 8, 9}, 7}, {{9, 9, 9}, 7}, {{10, 9, 9}, 7}, {{10, 9, 10}, 6}, {{10, 10, 10}, 6},
};

bool FitsPlayArea(int rows, int cols) {
  return rows > 0 && cols > 0 && rows * PLAY_AREA_WIDTH_TENTHS <= cols * PLAY_AREA_HEIGHT_TENTHS;
}

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::string WithoutSpaces(const std::string& word) {
  std::string text;
  for (char c : word)
    if (c != ' ') text.push_back(c);
  return text;
}

// The word read backwards, code point by code point.
std::string Reversed(const std::string& word) {
  std::vector<std::string> characters;
  for (char c : word) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty())
      characters.back().push_back(c);
    else
      characters.emplace_back(1, c);
  }
  std::string text;
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) text += *it;
  return text;
}

// Pairs of words of one category that the grid cannot tell apart: the same letters once spaces
// are removed, or one word's letters backwards. A word that reads the same both ways is fine.
std::vector<std::string> SpellingClashes(const std::vector<std::string>& words) {
  std::map<std::string, std::string> bySpelling;
  std::vector<std::string> clashes;
  for (const std::string& word : words) {
    const std::string spelling = WithoutSpaces(word);
    const auto [entry, added] = bySpelling.emplace(spelling, word);
    if (!added) clashes.push_back("\"" + word + "\" repeats \"" + entry->second + "\"");
  }
  for (const std::string& word : words) {
    const std::string spelling = WithoutSpaces(word);
    const std::string backwards = Reversed(spelling);
    if (backwards == spelling || backwards < spelling) continue;  // each pair once
    const auto other = bySpelling.find(backwards);
    if (other != bySpelling.end())
      clashes.push_back("\"" + word + "\" reads as \"" + other->second + "\" backwards");
  }
  return clashes;
}

// Reads the catalogue; on failure prints why and returns nothing.
std::optional<std::vector<Category>> LoadCategories(const std::string& path) {
  const auto text = ReadText(path);
  if (!text) {
    std::cerr << "lexigrove_levelgen: cannot read " << path << "\n";
    return std::nullopt;
  }
  const auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    std::cerr << "lexigrove_levelgen: " << path << " is not a JSON object of word lists\n";
    return std::nullopt;
  }
  std::vector<Category> categories;
  for (const auto& [name, words] : doc.items()) {
    if (!words.is_array()) {
      std::cerr << "lexigrove_levelgen: category \"" << name << "\" is not an array\n";
      return std::nullopt;
    }
    Category category{name, {}, {}};
    for (const auto& word : words) {
      if (!word.is_string()) {
        std::cerr << "lexigrove_levelgen: category \"" << name << "\" holds a value that is not a string\n";
        return std::nullopt;
      }
      const auto& text = word.get_ref<const std::string&>();
      category.words.push_back(text);
      category.letterCounts.push_back(
          static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; })));
    }
    categories.push_back(std::move(category));
  }
  if (categories.empty()) {
    std::cerr << "lexigrove_levelgen: " << path << " holds no category\n";
    return std::nullopt;
  }
  bool clashes = false;
  for (const Category& category : categories) {
    for (const std::string& clash : SpellingClashes(category.words)) {
      std::cerr << "lexigrove_levelgen: " << category.name << ": " << clash << "\n";
      clashes = true;
    }
  }
  if (clashes) return std::nullopt;
  return categories;
}

// Everyday themes that suit the first levels; names missing from the catalogue are ignored.
constexpr const char* STARTER_CATEGORIES[] = {
    "ANIMALS",  "FRUITS", "COLOURS",  "FARM",     "BODY PARTS", "VEGETABLES", "WEATHER", "KITCHEN",
    "CLOTHING", "SCHOOL", "TOYS",     "BEACH",    "SPORTS",     "BIRDS",      "FLOWERS", "PARTY",
    "NUMBERS",  "SHAPES", "DESSERTS", "VEHICLES", "PETS",       "ICE CREAM",  "PIZZA",   "FAMILY",
};

bool IsStarter(const std::string& name) {
  return std::any_of(std::begin(STARTER_CATEGORIES), std::end(STARTER_CATEGORIES),
                     [&](const char* starter) { return name == starter; });
}

// Picks categories so that neighbours differ and every category comes round evenly.
class CategoryPicker {
 public:
  // Categories start in a shuffled order, with the most familiar ones first so that a new player
  // meets them before the specialist lists. `tableLength` is the number of entries to pick: the
  // table is played round and round, so its last entries must also differ from its first ones.
  CategoryPicker(const std::vector<Category>& categories, int tableLength, std::uint64_t seed)
      : categories(categories),
        tableLength(tableLength),
        lastUsed(categories.size(), NEVER),
        firstUsed(categories.size(), -1),
        rng(seed) {
    std::vector<int> order(categories.size());
    for (int i = 0; i < static_cast<int>(order.size()); ++i) order[i] = i;
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) std::swap(order[i], order[rng.Below(i + 1)]);
    std::stable_partition(order.begin(), order.end(), [&](int i) { return IsStarter(categories[i].name); });
    for (int rank = 0; rank < static_cast<int>(order.size()); ++rank) lastUsed[order[rank]] = NEVER + rank;
  }

  // The index of a category for which `qualifies` holds, or -1 when none does outside the repeat
  // window.
  template <class Qualifies>
  int Pick(int position, Qualifies&& qualifies) {
    for (const int gap : {PREFERRED_GAP, REPEAT_WINDOW}) {
      std::vector<int> candidates;
      for (int i = 0; i < static_cast<int>(categories.size()); ++i) {
        if (position - lastUsed[i] < gap) continue;
        if (firstUsed[i] >= 0 && tableLength - position + firstUsed[i] < gap) continue;
        if (!qualifies(i)) continue;
        candidates.push_back(i);
      }
      if (candidates.empty()) continue;
      std::sort(candidates.begin(), candidates.end(),
                [&](int a, int b) { return lastUsed[a] != lastUsed[b] ? lastUsed[a] < lastUsed[b] : a < b; });
      const int pool = std::min(CANDIDATE_POOL, static_cast<int>(candidates.size()));
      const int chosen = candidates[rng.Below(pool)];
      lastUsed[chosen] = position;
      if (firstUsed[chosen] < 0) firstUsed[chosen] = position;
      return chosen;
    }
    return -1;
  }

 private:
  static constexpr int NEVER = std::numeric_limits<int>::min() / 2;
  const std::vector<Category>& categories;
  int tableLength;
  std::vector<int> lastUsed;
  std::vector<int> firstUsed;
  Prng rng;
};

// The board of every level: a gentle ramp, then a walk through a band of sizes with a
// challenge every tenth level and a breather after it.
std::vector<Board> BuildBoards(Prng& rng) {
  std::vector<Board> boards;
  for (const auto& step : RAMP) {
    for (int i = 0; i < step.levels; ++i) boards.push_back(step.board);
  }
  // From level 13 on, every fifth level of the ramp takes the board of six levels earlier, so the
  // growth has small steps back instead of a straight line.
  for (std::size_t i = 12; i < boards.size(); i += 5) boards[i] = boards[i - 6];

  int shape = 6;
  while (static_cast<int>(boards.size()) < LEVEL_COUNT) {
    const int level = static_cast<int>(boards.size()) + 1;
    // The band widens once the player is well into the ladder.
    const int lowShape = level <= 300 ? 3 : 4;
    const int highShape = level <= 300 ? SHAPE_COUNT - 2 : SHAPE_COUNT - 1;
    shape += rng.Between(-1, 1);
    shape = std::clamp(shape, lowShape, highShape);

    Board board;
    if (level % 10 == 0) {
      const Shape& big = SHAPES[rng.Between(SHAPE_COUNT - 2, SHAPE_COUNT - 1)];
      board = {big.rows, big.cols, MAX_WORD_COUNT};
    } else if (level % 10 == 1) {
      const Shape& small = SHAPES[rng.Between(1, 3)];
      board = {small.rows, small.cols, small.minWords};
    } else {
      const Shape& current = SHAPES[shape];
      board = {current.rows, current.cols, rng.Between(current.minWords, current.maxWords)};
    }
    boards.push_back(board);
  }
  return boards;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << text;
  out.close();
  return !out.fail();
}

// A JSON array with one element per line.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text = "[\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    text += i + 1 < lines.size() ? ",\n" : "\n";
  }
  text += "]\n";
  return text;
}

// Fill measurements of categories on boards, made once per (category, rows, cols) and shared.
class FillTable {
 public:
  // With `allowedShortfalls` < 0 every count is measured fully and a board fills when it places
  // its words in FILL_PERMYRIAD of 10,000 seeds. Otherwise a board fills when it falls short in no
  // more seeds than that, and a count is measured only until it is known to fail.
  FillTable(const std::vector<Category>& categories, std::uint64_t firstSeed, long seeds,
            long allowedShortfalls)
      : firstSeed(firstSeed), seeds(seeds), allowedShortfalls(allowedShortfalls) {
    for (const Category& category : categories) replays.emplace_back(category.words);
  }

  // Measures every (category, rows, cols, words) not measured yet for at least that many words, on a
  // few threads. A generation asked for more words runs longer, so each board is asked for no more
  // than it needs.
  void Measure(const std::vector<std::tuple<int, int, int, int>>& wanted) {
    std::map<std::tuple<int, int, int>, int> jobs;
    for (const auto& [category, rows, cols, words] : wanted) {
      const auto key = std::make_tuple(category, rows, cols);
      const auto known = table.find(key);
      if (known != table.end() && static_cast<int>(known->second.size()) > words) continue;
      int& most = jobs[key];
      most = std::max(most, std::min(words, MAX_WORD_COUNT));
    }
    const std::vector<std::pair<std::tuple<int, int, int>, int>> list(jobs.begin(), jobs.end());
    std::vector<std::vector<long>> results(list.size());
    const unsigned threads = std::max(1u, std::min(MAX_THREADS, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        for (std::size_t j = t; j < list.size(); j += threads) {
          const auto [category, rows, cols] = list[j].first;
          results[j] = replays[static_cast<std::size_t>(category)].PlacedAtLeast(
              rows, cols, list[j].second, firstSeed, seeds, allowedShortfalls);
        }
      });
    }
    for (auto& worker : workers) worker.join();
    for (std::size_t j = 0; j < list.size(); ++j) table[list[j].first] = std::move(results[j]);
  }

  // The share of seeds whose generation places `words` words (measured on demand).
  double Rate(int category, int rows, int cols, int words) {
    return static_cast<double>(Placed(category, rows, cols, words)) / static_cast<double>(seeds);
  }

  bool Fills(int category, int rows, int cols, int words) {
    const long placed = Placed(category, rows, cols, words);
    if (allowedShortfalls >= 0) return seeds - placed <= allowedShortfalls;
    return placed * 10000 >= FILL_PERMYRIAD * seeds;
  }

  const LevelGen::PlacementReplay& Replay(int category) const {
    return replays[static_cast<std::size_t>(category)];
  }
  long Seeds() const { return seeds; }

 private:
  long Placed(int category, int rows, int cols, int words) {
    if (words <= 0) return seeds;
    if (words > MAX_WORD_COUNT) return 0;
    const auto key = std::make_tuple(category, rows, cols);
    const auto known = table.find(key);
    if (known == table.end() || static_cast<int>(known->second.size()) <= words)
      Measure({{category, rows, cols, words}});
    return table.at(key)[static_cast<std::size_t>(words)];
  }

  std::uint64_t firstSeed;
  long seeds;
  long allowedShortfalls;
  std::vector<LevelGen::PlacementReplay> replays;
  std::map<std::tuple<int, int, int>, std::vector<long>> table;
};

// Records what the game's generator places.
class PlacementRecorder : public Lexigrove::GameScreen::GridWordSink {
 public:
  void OnWordAddedToGrid(const std::string& actualWord, const std::string&, int startCol, int startRow,
                         int endCol, int endRow) override {
    placed.push_back({actualWord, {0, startCol, startRow, endCol, endRow}});
  }
  std::vector<std::pair<std::string, LevelGen::Placement>> placed;
};

// The replay must place what the game places, word for word and cell for cell; a change of the
// game's draws would otherwise make every fill figure wrong without a sign.
bool ReplayMatchesGame(const std::vector<Category>& categories, const FillTable& fill) {
  for (int c = 0; c < static_cast<int>(categories.size()); ++c) {
    const Category& category = categories[static_cast<std::size_t>(c)];
    for (const Shape& shape : SHAPES) {
      for (std::uint64_t seed = 1; seed <= 2; ++seed) {
        Engine::Random::Seed(seed);
        PlacementRecorder game;
        Lexigrove::GameScreen::GridGenerator::BuildRawMap(shape.cols, shape.rows, category.words,
                                                          MAX_WORD_COUNT, &game);
        const auto replay = fill.Replay(c).Place(shape.rows, shape.cols, MAX_WORD_COUNT, seed);
        bool same = replay.size() == game.placed.size();
        for (std::size_t i = 0; same && i < replay.size(); ++i) {
          LevelGen::Placement expected = game.placed[i].second;
          expected.word = replay[i].word;
          same = category.words[static_cast<std::size_t>(replay[i].word)] == game.placed[i].first &&
                 replay[i] == expected;
        }
        if (!same) {
          std::cerr
              << "lexigrove_levelgen: the fill replay no longer places what the game's generator places ("
              << category.name << ", " << shape.rows << " x " << shape.cols << ", seed " << seed << ")\n";
          return false;
        }
      }
    }
  }
  return true;
}

std::string Percent(double rate) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(3) << rate * 100.0 << " %";
  return text.str();
}

int CategoryIndex(const std::vector<Category>& categories, const std::string& name) {
  for (int i = 0; i < static_cast<int>(categories.size()); ++i)
    if (categories[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

std::size_t WordTotal(const std::vector<Category>& categories) {
  std::size_t total = 0;
  for (const Category& category : categories) total += category.words.size();
  return total;
}

std::optional<long> ParseCount(const std::string& text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// One board of a shipped table: what it asks for and where it stands.
struct TableEntry {
  std::string where;
  std::string category;
  int rows;
  int cols;
  int words;
};

std::optional<std::vector<TableEntry>> LoadTables(const std::string& levelsPath,
                                                  const std::string& dailyPath) {
  std::vector<TableEntry> entries;
  for (const bool daily : {false, true}) {
    const std::string& path = daily ? dailyPath : levelsPath;
    const auto text = ReadText(path);
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_array()) {
      std::cerr << "lexigrove_levelgen: " << path << " is missing or is not a JSON array\n";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < doc.size(); ++i) {
      const auto& entry = doc[i];
      const std::string where = (daily ? "daily challenge " : "level ") + std::to_string(i + 1);
      const bool valid = entry.is_object() && entry.contains("category") && entry["category"].is_string() &&
                         (daily || (entry.contains("rows") && entry["rows"].is_number_integer() &&
                                    entry.contains("cols") && entry["cols"].is_number_integer() &&
                                    entry.contains("words") && entry["words"].is_number_integer()));
      if (!valid) {
        std::cerr << "lexigrove_levelgen: " << where << " is not a board: " << entry.dump() << "\n";
        return std::nullopt;
      }
      if (daily)
        entries.push_back({where, entry["category"].get<std::string>(), DAILY_CHALLENGE_SIZE,
                           DAILY_CHALLENGE_SIZE, DAILY_CHALLENGE_WORD_COUNT});
      else
        entries.push_back({where, entry["category"].get<std::string>(), entry["rows"].get<int>(),
                           entry["cols"].get<int>(), entry["words"].get<int>()});
    }
  }
  return entries;
}

// Measures every board of the shipped tables and reports the worst; fails when one breaks the rule.
int RunCheck(const std::vector<std::string>& args) {
  if (args.size() < 3) {
    std::cerr << "usage: lexigrove_levelgen --check <words.json> <levels.json> <daily-challenges.json>"
                 " [--seeds N] [--first-seed S]\n";
    return 2;
  }
  long seeds = CHECK_SEEDS;
  std::uint64_t firstSeed = FILL_FIRST_SEED;
  for (std::size_t i = 3; i < args.size(); i += 2) {
    const auto value = i + 1 < args.size() ? ParseCount(args[i + 1]) : std::nullopt;
    if (!value || (args[i] != "--seeds" && args[i] != "--first-seed")) {
      std::cerr << "lexigrove_levelgen: unknown option or missing number at \"" << args[i] << "\"\n";
      return 2;
    }
    if (args[i] == "--seeds")
      seeds = *value;
    else
      firstSeed = static_cast<std::uint64_t>(*value);
  }
  const auto categories = LoadCategories(args[0]);
  if (!categories) return 1;
  const auto entries = LoadTables(args[1], args[2]);
  if (!entries) return 1;

  FillTable fill(*categories, firstSeed, seeds, -1);
  std::vector<std::tuple<int, int, int, int>> wanted;
  for (const TableEntry& entry : *entries) {
    const int category = CategoryIndex(*categories, entry.category);
    if (category < 0) {
      std::cerr << "lexigrove_levelgen: " << entry.where << " names the unknown category \"" << entry.category
                << "\"\n";
      return 1;
    }
    wanted.emplace_back(category, entry.rows, entry.cols, entry.words);
  }
  fill.Measure(wanted);

  int failures = 0;
  double worst = 1.0;
  std::string worstWhere;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const TableEntry& entry = (*entries)[i];
    const auto [category, rows, cols, words] = wanted[i];
    const double rate = fill.Rate(category, rows, cols, words);
    if (rate < worst || worstWhere.empty()) {
      worst = rate;
      worstWhere = entry.where;
    }
    if (!fill.Fills(category, rows, cols, entry.words)) {
      ++failures;
      std::cerr << "lexigrove_levelgen: " << entry.where << " (" << entry.category << ", " << rows << " x "
                << cols << ", " << entry.words << " words) fills in only " << Percent(rate) << "\n";
    }
  }
  std::cout << "lexigrove_levelgen: " << entries->size() << " boards measured over " << seeds
            << " seeds from " << firstSeed << "; the worst, " << worstWhere << ", fills in " << Percent(worst)
            << "; " << failures << " below 99.99 %\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--check") return RunCheck({args.begin() + 1, args.end()});
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: lexigrove_levelgen <words.json> <out levels.json> [<out daily-challenges.json>]\n"
                 "       lexigrove_levelgen --check <words.json> <levels.json> <daily-challenges.json>"
                 " [--seeds N] [--first-seed S]\n";
    return 2;
  }
  const auto categories = LoadCategories(argv[1]);
  if (!categories) return 1;

  FillTable fill(*categories, FILL_FIRST_SEED, FILL_SEEDS, 0);
  if (!ReplayMatchesGame(*categories, fill)) return 1;
  std::vector<std::tuple<int, int, int, int>> everyBoard;
  for (int c = 0; c < static_cast<int>(categories->size()); ++c) {
    for (const Shape& shape : SHAPES) {
      const bool daily = shape.rows == DAILY_CHALLENGE_SIZE && shape.cols == DAILY_CHALLENGE_SIZE;
      everyBoard.emplace_back(c, shape.rows, shape.cols,
                              daily ? std::max(shape.maxWords, DAILY_CHALLENGE_WORD_COUNT) : shape.maxWords);
    }
  }
  fill.Measure(everyBoard);
  double worst = 1.0;

  Prng boardRng(LEVEL_SEED);
  std::vector<Board> boards = BuildBoards(boardRng);
  CategoryPicker levelPicker(*categories, static_cast<int>(boards.size()), LEVEL_SEED ^ 0xC47E60E1ULL);
  std::vector<std::string> levelLines;
  int minWords = MAX_WORD_COUNT;
  int maxWords = 0;
  for (int i = 0; i < static_cast<int>(boards.size()); ++i) {
    Board& board = boards[i];
    if (!FitsPlayArea(board.rows, board.cols)) {
      std::cerr << "lexigrove_levelgen: level " << i + 1 << " does not fit the play area\n";
      return 1;
    }
    const int maxLength = std::min(board.rows, board.cols);
    // Twice the count of usable words leaves the draw a real choice; the fill rule keeps the
    // board's word count reachable.
    auto qualifies = [&](int c) {
      return (*categories)[static_cast<std::size_t>(c)].CountWordsUpTo(maxLength) >= 2 * board.words &&
             fill.Fills(c, board.rows, board.cols, board.words);
    };
    int chosen = -1;
    // A catalogue too thin for the board gets fewer words rather than a repeated category.
    while (board.words > 0 && (chosen = levelPicker.Pick(i, qualifies)) < 0) --board.words;
    if (chosen < 0) {
      std::cerr << "lexigrove_levelgen: no category can fill level " << i + 1 << " (" << board.rows << " x "
                << board.cols << ")\n";
      return 1;
    }
    worst = std::min(worst, fill.Rate(chosen, board.rows, board.cols, board.words));
    minWords = std::min(minWords, board.words);
    maxWords = std::max(maxWords, board.words);
    levelLines.push_back("{\"category\": " + nlohmann::json((*categories)[chosen].name).dump() +
                         ", \"rows\": " + std::to_string(board.rows) + ", \"cols\": " +
                         std::to_string(board.cols) + ", \"words\": " + std::to_string(board.words) + "}");
  }
  if (!WriteText(argv[2], JoinLines(levelLines))) {
    std::cerr << "lexigrove_levelgen: cannot write " << argv[2] << "\n";
    return 1;
  }

  std::string dailySummary;
  if (argc == 4) {
    CategoryPicker dailyPicker(*categories, DAILY_CHALLENGE_COUNT, DAILY_SEED);
    std::vector<std::string> dailyLines;
    auto qualifies = [&](int c) {
      return (*categories)[static_cast<std::size_t>(c)].CountWordsUpTo(DAILY_CHALLENGE_SIZE) >=
                 2 * DAILY_CHALLENGE_WORD_COUNT &&
             fill.Fills(c, DAILY_CHALLENGE_SIZE, DAILY_CHALLENGE_SIZE, DAILY_CHALLENGE_WORD_COUNT);
    };
    for (int i = 0; i < DAILY_CHALLENGE_COUNT; ++i) {
      const int chosen = dailyPicker.Pick(i, qualifies);
      if (chosen < 0) {
        std::cerr << "lexigrove_levelgen: no category can fill daily challenge " << i + 1 << "\n";
        return 1;
      }
      worst = std::min(
          worst, fill.Rate(chosen, DAILY_CHALLENGE_SIZE, DAILY_CHALLENGE_SIZE, DAILY_CHALLENGE_WORD_COUNT));
      dailyLines.push_back("{\"category\": " + nlohmann::json((*categories)[chosen].name).dump() + "}");
    }
    if (!WriteText(argv[3], JoinLines(dailyLines))) {
      std::cerr << "lexigrove_levelgen: cannot write " << argv[3] << "\n";
      return 1;
    }
    dailySummary = "; " + std::to_string(dailyLines.size()) + " daily challenges to " + argv[3];
  }

  std::cout << "lexigrove_levelgen: " << categories->size() << " categories, " << WordTotal(*categories)
            << " words; " << levelLines.size() << " levels (" << minWords << " to " << maxWords
            << " words) to " << argv[2] << dailySummary << "; the worst board fills in " << Percent(worst)
            << " of " << FILL_SEEDS << " seeds\n";
  return 0;
}
