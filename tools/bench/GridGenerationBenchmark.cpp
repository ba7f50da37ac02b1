// Grid generation from the shipped catalogue: grids per second and the share
// of the requested words that generation manages to place, with and without
// the processor's bit instructions; a whole puzzle
// start's generation, as it is and with the word list's copy and the raw map
// of strings that it once made, for comparison;
// and the uniform draw on its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/board/GridGenerator.h"
#include "game/data/DataManager.h"

namespace {

using Lexigrove::Data::DataManager;
using Lexigrove::GameScreen::GridGenerator;
using Lexigrove::GameScreen::GridWordSink;
using Lexigrove::GameScreen::LetterGrid;

class CountingSink : public GridWordSink {
 public:
  void OnWordAddedToGrid(const std::string&, const std::string&, int, int, int, int) override { ++placed; }
  long placed = 0;
};

// The shipped catalogue, loaded once.
DataManager& Catalogue() {
  static Engine::Scene scene;
  static DataManager* data = [] {
    Engine::Resources::SetRoot(LEXIGROVE_ASSETS_DIR);
    auto& manager = scene.CreateObject("DataManager").AddComponent<DataManager>();
    if (!manager.InitWordsAndPuzzles()) {
      std::cerr << "the catalogue in " << LEXIGROVE_ASSETS_DIR << " did not load\n";
      std::exit(1);
    }
    return &manager;
  }();
  return *data;
}

// One grid after another into the same letter grid, from the category's word list.
void GenerateGrid(benchmark::State& state, const std::string& category, int rows, int cols, int words) {
  DataManager& data = Catalogue();
  if (!data.HasCategory(category)) {
    state.SkipWithError(("no category " + category + " in the shipped catalogue").c_str());
    return;
  }
  Engine::Random::Seed(12345);
  CountingSink sink;
  const std::vector<std::string> wordList = data.GetCategoryWordList(category);
  LetterGrid grid;
  for (auto _ : state) {
    GridGenerator::Generate(cols, rows, wordList, words, &sink, grid);
    benchmark::DoNotOptimize(grid);
  }
  const double grids = static_cast<double>(state.iterations());
  state.counters["grids_per_second"] = benchmark::Counter(grids, benchmark::Counter::kIsRate);
  state.counters["placed_share"] = static_cast<double>(sink.placed) / (grids * words);
}

// As a puzzle start did it: a fresh copy of the category's word list, then a
// raw map of strings (what BuildAndReturnRawMap still returns).
void BM_PuzzleStartRawMap10x10Words12(benchmark::State& state) {
  DataManager& data = Catalogue();
  Engine::Random::Seed(12345);
  CountingSink sink;
  for (auto _ : state) {
    auto map = GridGenerator::BuildRawMap(10, 10, data.GetCategoryWordList("ANIMALS"), 12, &sink);
    benchmark::DoNotOptimize(map);
  }
  const double grids = static_cast<double>(state.iterations());
  state.counters["grids_per_second"] = benchmark::Counter(grids, benchmark::Counter::kIsRate);
  state.counters["placed_share"] = static_cast<double>(sink.placed) / (grids * 12);
}

// As a puzzle start does it now: the catalogue's kept word list, the letter
// grid (and its working space) kept from the last puzzle, and every letter
// read as a view, as the board's letters take them. Within 1.5 times the
// generator's own time (BM_Grid10x10Words12).
void BM_PuzzleStart10x10Words12(benchmark::State& state) {
  DataManager& data = Catalogue();
  Engine::Random::Seed(12345);
  CountingSink sink;
  LetterGrid grid;
  std::size_t letterBytes = 0;
  for (auto _ : state) {
    GridGenerator::Generate(10, 10, data.CategoryWords("ANIMALS"), 12, &sink, grid);
    for (int row = 0; row < grid.rows(); ++row)
      for (int col = 0; col < grid.cols(); ++col) letterBytes += grid.Letter(col, row).size();
  }
  benchmark::DoNotOptimize(letterBytes);
  const double grids = static_cast<double>(state.iterations());
  state.counters["grids_per_second"] = benchmark::Counter(grids, benchmark::Counter::kIsRate);
  state.counters["placed_share"] = static_cast<double>(sink.placed) / (grids * 12);
}

void BM_Grid10x10Words12(benchmark::State& state) {
  GenerateGrid(state, "ANIMALS", 10, 10, 12);
}
void BM_Grid11x10Words12(benchmark::State& state) {
  GenerateGrid(state, "ANIMALS", 11, 10, 12);
}
// The same boards without the processor's bit instructions, as on a processor
// that lacks them.
void BM_Grid10x10Words12PortableBits(benchmark::State& state) {
  GridGenerator::AllowBitInstructions(false);
  GenerateGrid(state, "ANIMALS", 10, 10, 12);
  GridGenerator::AllowBitInstructions(true);
}
void BM_Grid11x10Words12PortableBits(benchmark::State& state) {
  GridGenerator::AllowBitInstructions(false);
  GenerateGrid(state, "ANIMALS", 11, 10, 12);
  GridGenerator::AllowBitInstructions(true);
}

// Every category of the catalogue in turn on the daily challenge's 10 x 10 board.
void BM_Grid10x10Words12AllCategories(benchmark::State& state) {
  DataManager& data = Catalogue();
  std::vector<std::vector<std::string>> categories;
  for (const auto& [name, words] : data.wordsCollectionObj.items())
    categories.push_back(data.GetCategoryWordList(name));
  Engine::Random::Seed(12345);
  CountingSink sink;
  LetterGrid grid;
  std::size_t next = 0;
  for (auto _ : state) {
    GridGenerator::Generate(10, 10, categories[next++ % categories.size()], 12, &sink, grid);
    benchmark::DoNotOptimize(grid);
  }
  const double grids = static_cast<double>(state.iterations());
  state.counters["grids_per_second"] = benchmark::Counter(grids, benchmark::Counter::kIsRate);
  state.counters["placed_share"] = static_cast<double>(sink.placed) / (grids * 12);
}

// The uniform draw alone, over the small bounds that generation draws from
// (starts, words, directions, letters): the cost of one draw.
void BM_UniformDrawSmallBounds(benchmark::State& state) {
  Engine::Random::Seed(12345);
  int bound = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Engine::Random::Range(0, bound));
    bound = bound == 121 ? 1 : bound + 1;
  }
  state.counters["draws_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Loading the shipped catalogue (the three JSON files), as start-up does.
void BM_LoadCatalogue(benchmark::State& state) {
  Engine::Resources::SetRoot(LEXIGROVE_ASSETS_DIR);
  Engine::Scene scene;
  auto& manager = scene.CreateObject("DataManager").AddComponent<DataManager>();
  for (auto _ : state) {
    if (!manager.InitWordsAndPuzzles()) state.SkipWithError("the catalogue did not load");
    benchmark::DoNotOptimize(manager.totalLevels);
  }
}

BENCHMARK(BM_Grid10x10Words12);
BENCHMARK(BM_Grid11x10Words12);
BENCHMARK(BM_Grid10x10Words12PortableBits);
BENCHMARK(BM_Grid11x10Words12PortableBits);
BENCHMARK(BM_Grid10x10Words12AllCategories);
BENCHMARK(BM_PuzzleStartRawMap10x10Words12);
BENCHMARK(BM_PuzzleStart10x10Words12);
BENCHMARK(BM_UniformDrawSmallBounds);
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
