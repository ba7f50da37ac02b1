// Builds the level ladder (and optionally the daily-challenge cycle) from the word catalogue.
//
//   lexigrove_levelgen <words.json> <out levels.json> [<out daily-challenges.json>]
//
// The output depends only on the word catalogue: the generator uses its own fixed-seed
// pseudo-random generator and no library distribution, so every build writes the same files.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int LEVEL_COUNT = 4000;
constexpr int DAILY_CHALLENGE_COUNT = 365;
constexpr int DAILY_CHALLENGE_SIZE = 10;        // daily grids are 10 x 10
constexpr int DAILY_CHALLENGE_WORD_COUNT = 12;  // default word count of a daily grid
constexpr int MAX_WORD_COUNT = 12;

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
    Category category{name, {}};
    for (const auto& word : words) {
      if (!word.is_string()) {
        std::cerr << "lexigrove_levelgen: category \"" << name << "\" holds a value that is not a string\n";
        return std::nullopt;
      }
      const auto& text = word.get_ref<const std::string&>();
      category.letterCounts.push_back(
          static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; })));
    }
    categories.push_back(std::move(category));
  }
  if (categories.empty()) {
    std::cerr << "lexigrove_levelgen: " << path << " holds no category\n";
    return std::nullopt;
  }
  return categories;
}

// Everyday themes that suit the first levels; names missing from the catalogue are ignored.
constexpr const char* STARTER_CATEGORIES[] = {
    "ANIMALS", "FRUITS",   "COLOURS", "FARM",   "BODY PARTS", "VEGETABLES", "WEATHER",
    "KITCHEN", "CLOTHING", "SCHOOL",  "TOYS",   "BEACH",      "SPORTS",     "BIRDS",
    "FLOWERS", "PARTY",    "NUMBERS", "SHAPES", "DESSERTS",   "VEHICLES",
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

  // The index of a category holding at least twice `words` words of at most `maxLength` letters,
  // or -1 when none qualifies outside the repeat window.
  int Pick(int position, int words, int maxLength) {
    for (const int gap : {PREFERRED_GAP, REPEAT_WINDOW}) {
      std::vector<int> candidates;
      for (int i = 0; i < static_cast<int>(categories.size()); ++i) {
        if (position - lastUsed[i] < gap) continue;
        if (firstUsed[i] >= 0 && tableLength - position + firstUsed[i] < gap) continue;
        if (categories[i].CountWordsUpTo(maxLength) < 2 * words) continue;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: lexigrove_levelgen <words.json> <out levels.json> [<out daily-challenges.json>]\n";
    return 2;
  }
  const auto categories = LoadCategories(argv[1]);
  if (!categories) return 1;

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
    int chosen = -1;
    // A catalogue too thin for the board gets fewer words rather than a repeated category.
    while (board.words > 0 && (chosen = levelPicker.Pick(i, board.words, maxLength)) < 0) --board.words;
    if (chosen < 0) {
      std::cerr << "lexigrove_levelgen: no category can fill level " << i + 1 << " (" << board.rows << " x "
                << board.cols << ")\n";
      return 1;
    }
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
    for (int i = 0; i < DAILY_CHALLENGE_COUNT; ++i) {
      const int chosen = dailyPicker.Pick(i, DAILY_CHALLENGE_WORD_COUNT, DAILY_CHALLENGE_SIZE);
      if (chosen < 0) {
        std::cerr << "lexigrove_levelgen: no category can fill daily challenge " << i + 1 << "\n";
        return 1;
      }
      dailyLines.push_back("{\"category\": " + nlohmann::json((*categories)[chosen].name).dump() + "}");
    }
    if (!WriteText(argv[3], JoinLines(dailyLines))) {
      std::cerr << "lexigrove_levelgen: cannot write " << argv[3] << "\n";
      return 1;
    }
    dailySummary = "; " + std::to_string(dailyLines.size()) + " daily challenges to " + argv[3];
  }

  std::cout << "lexigrove_levelgen: " << levelLines.size() << " levels from " << categories->size()
            << " categories (" << minWords << " to " << maxWords << " words) to " << argv[2] << dailySummary
            << "\n";
  return 0;
}
