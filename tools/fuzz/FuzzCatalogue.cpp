// The catalogue files: any text in place of one of them either loads a
// catalogue whose every level and daily challenge gives a winnable grid, or
// is refused with one error line; never a crash, a hang or a huge allocation.
//
// The first byte picks the file the rest replaces (words, levels or daily
// challenges); the other two are a small valid catalogue.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/board/GridGenerator.h"
#include "game/data/DataManager.h"

namespace {

const char* const kWords = R"({"ANIMALS":["CAT","DOG","HORSE","ICE CREAM"],"FRUIT":["FIG","PEAR"]})";
const char* const kLevels =
    R"([{"category":"ANIMALS","rows":4,"cols":5,"words":3},{"category":"FRUIT","rows":8,"cols":7,"words":2}])";
const char* const kDaily = R"([{"category":"FRUIT"},{"category":"ANIMALS"}])";

void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Counts the words a board places.
class Counter : public Lexigrove::GameScreen::GridWordSink {
 public:
  void OnWordAddedToGrid(const std::string&, const std::string&, int, int, int, int) override { ++placed; }
  int placed = 0;
};

void CheckWinnable(const Lexigrove::Data::DataManager& data, const Lexigrove::Data::BoardData& board,
                   int wordCount) {
  Counter counter;
  const auto map = Lexigrove::GameScreen::GridGenerator::BuildRawMap(
      board.cols, board.rows, data.GetCategoryWordList(board.category), wordCount, &counter);
  if (counter.placed < 1 || static_cast<int>(map.size()) != board.rows) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Engine::Log::SetSink([](Engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("lexigrove-fuzz-catalogue-" + std::to_string(::getpid()));
  static const bool made = (std::filesystem::create_directories(root / "jsons"), true);
  (void)made;
  if (size == 0) return 0;

  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int which = data[0] % 3;
  Write(root / "jsons" / "words.json", which == 0 ? text : kWords);
  Write(root / "jsons" / "levels.json", which == 1 ? text : kLevels);
  Write(root / "jsons" / "daily-challenges.json", which == 2 ? text : kDaily);
  Engine::Resources::SetRoot(root.string());
  Engine::Random::Seed(size);

  Engine::Scene scene;
  auto& manager = scene.CreateObject("DataManager").AddComponent<Lexigrove::Data::DataManager>();
  if (!manager.InitWordsAndPuzzles()) {
    if (manager.catalogueError.empty() || manager.catalogueError.find('\n') != std::string::npos)
      std::abort();
    return 0;
  }
  // A few boards of every kind: each must place a word.
  const std::size_t levels = manager.levelsList.size();
  for (std::size_t i = 0; i < levels && i < 8; ++i)
    CheckWinnable(manager, manager.levelsList[i], manager.levelsList[i].wordCount);
  for (std::size_t i = 0; i < manager.dailyChallengesList.size() && i < 8; ++i)
    CheckWinnable(manager, manager.dailyChallengesList[i], 12);
  return 0;
}
