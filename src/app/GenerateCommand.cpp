/*
 * Turns command-line options into one word-search board and prints it as JSON, without opening a
 * window or running the game. The arguments are first sorted into text slots, then checked as
 * numbers, either before the catalogue is loaded or, for a level, after it, since the catalogue
 * sets the highest level. The generator reports its placed words to a collector while it builds
 * the map, and both go into the result. Bad input at any step is thrown as one exception type and
 * becomes a single line on the error stream with its own exit status.
 */
#include "app/GenerateCommand.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/DataLocation.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/board/GridGenerator.h"
#include "game/data/DataManager.h"

namespace Lexigrove {
namespace {

constexpr int kExitUsage = 2;
constexpr int kExitCatalogue = 1;
// A first bound on both sides, applied while parsing; the finer limit, which depends on the shape
// of the board, comes from CheckBoardSize.
constexpr int kMaxSide = 20;
constexpr int kMaxWords = 50;

const char* const kUsage =
    "usage: lexigrove generate --category C --rows R --cols N --words K [--seed S] [--assets DIR]\n"
    "       lexigrove generate --level N [--seed S] [--assets DIR]\n"
    "Generates one grid and prints it as JSON: {\"rows\", \"cols\", \"category\", \"map\" (rows of\n"
    "one-letter strings, row 0 at the top), \"words\" (each with \"actualWord\", \"wordWithoutSpaces\",\n"
    "\"start\" and \"end\" cells as [col, row], zero-based)}. Boards are those the game can show:\n"
    "1 to 15 columns and no more rows than fit their width (11 for 10 columns); words 0 to 50.\n";

// Values stay as text until they are used, so an option left out (no value) differs from one given
// as an empty string.
struct Options {
  std::optional<std::string> category;
  std::optional<std::string> rows;
  std::optional<std::string> cols;
  std::optional<std::string> words;
  std::optional<std::string> level;
  std::optional<std::string> seed;
  std::optional<std::string> assets;
};

class UsageError {
 public:
  explicit UsageError(std::string message) : message_(std::move(message)) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// The whole text must be consumed: "12x" stops at the x and is refused as not a whole number. A
// number too big for T, such as 99999999999 for an int, is consumed whole and so gets the range
// message instead. Both limits are inclusive.
template <class T>
T ParseNumber(const std::string& option, const std::string& text, T min, T max) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec == std::errc::invalid_argument || stop != end)
    throw UsageError(option + " needs a whole number, not \"" + text + "\"");
  if (ec == std::errc::result_out_of_range || value < min || value > max)
    throw UsageError(option + " must be from " + std::to_string(min) + " to " + std::to_string(max) +
                     ", not " + text);
  return value;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    std::optional<std::string>* slot = nullptr;
    if (name == "--category")
      slot = &options.category;
    else if (name == "--rows")
      slot = &options.rows;
    else if (name == "--cols")
      slot = &options.cols;
    else if (name == "--words")
      slot = &options.words;
    else if (name == "--level")
      slot = &options.level;
    else if (name == "--seed")
      slot = &options.seed;
    else if (name == "--assets")
      slot = &options.assets;
    else
      throw UsageError("unknown option \"" + name + "\"");
    // Each option takes the next argument as its value, whatever it looks like; the increment
    // below steps over it so that it isn't read as a name.
    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
    if (slot->has_value()) throw UsageError(name + " is given twice");
    *slot = args[++i];
  }
  const bool board = options.category || options.rows || options.cols || options.words;
  // A level brings its own category, size and word count, so only the seed and the assets
  // directory may go with it.
  if (options.level && board)
    throw UsageError("--level cannot be combined with --category, --rows, --cols or --words");
  if (!options.level) {
    if (!options.category) throw UsageError("--category is missing (or give --level)");
    if (!options.rows) throw UsageError("--rows is missing");
    if (!options.cols) throw UsageError("--cols is missing");
    if (!options.words) throw UsageError("--words is missing");
  }
  return options;
}

class WordCollector : public GameScreen::GridWordSink {
 public:
  void OnWordAddedToGrid(const std::string& actualWord, const std::string& wordWithoutSpaces, int startCol,
                         int startRow, int endCol, int endRow) override {
    // The ordered JSON type prints keys in the order they are set here. Cells are column first:
    // column 3 of row 0 becomes [3, 0].
    nlohmann::ordered_json word;
    word["actualWord"] = actualWord;
    word["wordWithoutSpaces"] = wordWithoutSpaces;
    word["start"] = {startCol, startRow};
    word["end"] = {endCol, endRow};
    words.push_back(std::move(word));
  }
  nlohmann::ordered_json words = nlohmann::ordered_json::array();
};

}  // namespace

int RunGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  try {
    const Options options = ParseOptions(args);
    Data::BoardData board;
    if (!options.level) {
      board.category = *options.category;
      board.rows = ParseNumber<int>("--rows", *options.rows, 1, kMaxSide);
      board.cols = ParseNumber<int>("--cols", *options.cols, 1, kMaxSide);
      board.wordCount = ParseNumber<int>("--words", *options.words, 0, kMaxWords);
      // An empty string means that the board fits; otherwise the text completes the sentence
      // below.
      if (const std::string problem = Data::DataManager::CheckBoardSize(board.rows, board.cols);
          !problem.empty())
        throw UsageError("a board of " + std::to_string(board.rows) + " x " + std::to_string(board.cols) +
                         " " + problem);
    }
    std::optional<std::uint64_t> seed;
    if (options.seed) seed = ParseNumber<std::uint64_t>("--seed", *options.seed, 0, UINT64_MAX);

    const std::string assets = options.assets ? *options.assets : App::FindGameData().assets;
    Engine::Resources::SetRoot(assets);
    Engine::Scene scene;
    auto& dataManager = scene.CreateObject("DataManager").AddComponent<Data::DataManager>();
    if (!dataManager.InitWordsAndPuzzles()) {
      err << "lexigrove generate: cannot load the catalogue from \"" << assets << "\"\n";
      return kExitCatalogue;
    }

    if (options.level) {
      // Levels count from 1 and the list from 0, so level 1 reads entry 0. The upper bound is
      // known only once the catalogue is loaded.
      const int level = ParseNumber<int>("--level", *options.level, 1, dataManager.totalLevels);
      board = dataManager.levelsList[static_cast<std::size_t>(level - 1)];
    } else if (!dataManager.HasCategory(board.category)) {
      std::string known;
      for (const auto& [name, words] : dataManager.wordsCollectionObj.items())
        known += (known.empty() ? "" : ", ") + name;
      throw UsageError("unknown category \"" + board.category + "\" (known: " + known + ")");
    }

    // Seeding comes after loading and right before generation, so random numbers drawn earlier
    // cannot shift the board.
    if (seed) Engine::Random::Seed(*seed);
    WordCollector collector;
    const GameScreen::RawMap map = GameScreen::GridGenerator::BuildRawMap(
        board.cols, board.rows, dataManager.GetCategoryWordList(board.category), board.wordCount, &collector);

    nlohmann::ordered_json result;
    result["rows"] = board.rows;
    result["cols"] = board.cols;
    result["category"] = board.category;
    result["map"] = map;
    result["words"] = std::move(collector.words);
    out << result.dump() << '\n';
    const auto placed = result["words"].size();
    // Too few words is not a failure: with 7 of 10 placed, the grid is still printed, the note
    // goes to the error stream and the status stays 0.
    if (placed < static_cast<std::size_t>(board.wordCount))
      err << "lexigrove generate: placed " << placed << " of " << board.wordCount << " words: the category \""
          << board.category << "\" has no more that fit this " << board.rows << " x " << board.cols
          << " board\n";
    return 0;
  } catch (const UsageError& error) {
    err << "lexigrove generate: " << error.message() << '\n';
    return kExitUsage;
  }
}

// Drops the program name, and the command word if it comes first, so the arguments work with or
// without it.
int RunGenerateCommand(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  if (!args.empty() && args.front() == "generate") args.erase(args.begin());
  return RunGenerateCommand(args, std::cout, std::cerr);
}

}  // namespace Lexigrove
