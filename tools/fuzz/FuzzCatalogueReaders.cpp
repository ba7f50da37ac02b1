// The catalogue's quick one-pass readers against the JSON parser: any text
// that a quick reader takes, the parser reads to the same words or the same
// boards. The first byte picks the reader (words, levels or daily challenges).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/BoundedInput.h"
#include "game/data/CatalogueReader.h"
#include "game/data/DataManager.h"

namespace {

using Lexigrove::Data::BoardData;
using Lexigrove::Data::BoardTable;
using Lexigrove::Data::DataManager;

bool Same(const BoardData& a, const BoardData& b) {
  return a.category == b.category && a.rows == b.rows && a.cols == b.cols && a.wordCount == b.wordCount &&
         a.seconds == b.seconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const nlohmann::json words = nlohmann::json::parse(
      "{\"ANIMALS\":[\"CAT\",\"DOG\",\"HORSE\",\"ICE CREAM\"],\"FRUIT\":[\"FIG\",\"PEAR\"],"
      "\"CAF\xc3\x89\":[\"CR\xc3\x88ME\"],\"\xf0\x9f\x8d\x95\":[\"PIE\"],\"EMPTY\":[]}");
  static const Lexigrove::Data::CategoryIndex categories(words);
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string problem;
  if (data[0] % 3 == 0) {
    const auto quick = Lexigrove::Data::ReadWordsQuickly(text);
    if (!quick) return 0;
    const auto parsed = Lexigrove::Data::ParseJsonBounded(text, DataManager::kMaxCatalogueNesting, &problem);
    if (!parsed || *parsed != *quick) std::abort();
    return 0;
  }
  const BoardTable table = data[0] % 3 == 1 ? BoardTable::LEVELS : BoardTable::DAILY_CHALLENGES;
  const auto quick = Lexigrove::Data::ReadBoardTableQuickly(text, table, categories);
  if (!quick) return 0;
  const auto parsed = Lexigrove::Data::ParseJsonBounded(text, DataManager::kMaxCatalogueNesting, &problem);
  if (!parsed) std::abort();
  const auto boards = Lexigrove::Data::ReadBoardTable(*parsed, table, categories, &problem);
  if (!boards || boards->size() != quick->size()) std::abort();
  for (std::size_t i = 0; i < boards->size(); ++i)
    if (!Same((*boards)[i], (*quick)[i])) std::abort();
  return 0;
}
