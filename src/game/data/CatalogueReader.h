#pragma once
// Reading the catalogue's files into what the game keeps: the words document
// into its JSON object, the level and daily-challenge tables into board
// records, every board checked as it is read.
//
// Each file has two readers. The quick one makes one pass over the text and
// fills the game's records directly, with no general JSON tree in between; it
// takes only text that the JSON parser reads to the same values (strict JSON,
// the file's plain shape, the members the game uses of their types, every
// board good) and gives nothing for anything else. The parser's reader takes
// the parsed document and says what is wrong with it, element by element. A
// file goes to the quick reader first and to the parser only when the quick
// one gives nothing, so a faulty file is refused with the parser's message.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/BoardData.h"

namespace Lexigrove::Data {

enum class BoardTable { LEVELS, DAILY_CHALLENGES };

// The categories of a words document (an object of arrays of strings), each
// with the length on the board of its shortest word.
class CategoryIndex {
 public:
  explicit CategoryIndex(const nlohmann::json& words);
  // The length of the category's shortest word with letters (0 when it has
  // none); nothing for a category the document lacks.
  std::optional<int> ShortestWord(const std::string& category) const;

 private:
  std::unordered_map<std::string, int> shortest_;
};

// The words document in one pass; nothing for text that is not a JSON object
// of arrays of strings written plainly.
std::optional<nlohmann::json> ReadWordsQuickly(std::string_view text);

// A table in one pass; nothing for text that is not a non-empty JSON array of
// flat objects with the members of the table's boards, or that holds a board
// the game cannot play.
std::optional<std::vector<BoardData>> ReadBoardTableQuickly(std::string_view text, BoardTable table,
                                                            const CategoryIndex& categories);

// A table from its parsed document: the boards, or nothing with the fault in
// *problem ("element 3 has no integer member \"rows\"").
std::optional<std::vector<BoardData>> ReadBoardTable(const nlohmann::json& document, BoardTable table,
                                                     const CategoryIndex& categories, std::string* problem);

}  // namespace Lexigrove::Data
