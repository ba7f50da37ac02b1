// The light reader of the catalogue's tables: what it accepts it reads as the
// general JSON parser does; everything else it leaves to that parser.
#include "game/data/FlatTableReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/data/DataManager.h"

namespace {

using Lexigrove::Data::ReadFlatTable;

// Each document goes through both parsers. Equal member counts, plus a lookup of each light-reader
// member by name in the general parser's object, show that neither side has more than the other.
TEST(FlatTableReaderTest, AcceptedTablesReadAsTheGeneralParserReadsThem) {
  const char* documents[] = {
      "[]",
      " [ { } ] ",
      R"([{"category":"ANIMALS","rows":5,"cols":4,"words":3}])",
      "[\n\t{\"category\" : \"FRUIT\", \"rows\":0, \"note\":\"a b/c\"},\r\n{\"category\":\"X\"}\n]",
      R"([{"words":2147483647,"a":""}])",
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    const auto table = ReadFlatTable(document);
    ASSERT_TRUE(table);
    const nlohmann::json parsed = nlohmann::json::parse(document);
    ASSERT_EQ(table->size(), parsed.size());
    for (std::size_t i = 0; i < table->size(); ++i) {
      ASSERT_EQ((*table)[i].size(), parsed[i].size());
      for (const auto& member : (*table)[i]) {
        // at() throws for a name the general parser did not see, which fails the test.
        const auto& value = parsed[i].at(std::string(member.name));
        if (member.isString)
          EXPECT_EQ(value.get<std::string>(), member.text);
        else
          EXPECT_EQ(value.get<std::int64_t>(), member.number);
      }
    }
  }
}

// Several of these documents are valid JSON. A refusal therefore means "use the other parser" and
// not "the table is broken". The numeric limit is tested from both sides: 2147483647 is accepted
// above, 2147483648 is refused here.
TEST(FlatTableReaderTest, AnythingElseIsLeftToTheGeneralParser) {
  const char* documents[] = {
      "",
      "{}",
      R"([{"category":"A\"B"}])",  // an escape
      R"([{"rows":5.0}])",         // a fraction
      R"([{"rows":5e1}])",         // an exponent
      R"([{"rows":-1}])",          // a negative count
      R"([{"rows":05}])",          // a leading zero (not JSON)
      R"([{"rows":2147483648}])",  // beyond 32 bits
      R"([{"rows":true}])",        // a literal
      R"([{"rows":null}])",
      R"([{"rows":[1]}])",              // nesting
      R"([{"a":1,"a":2}])",             // a repeated member
      R"([{"a":1},])",                  // a trailing comma
      R"([{"a":1}] x)",                 // trailing text
      R"([{"a":1})",                    // cut short
      "\xEF\xBB\xBF[]",                 // a byte order mark
      "[{\"category\":\"\xC3\x9C\"}]",  // beyond ASCII
      "[{\"category\":\"a\tb\"}]",      // a control character in a string
  };
  for (const char* document : documents) EXPECT_FALSE(ReadFlatTable(document)) << document;
}

// A missing asset gives an empty string, which ReadFlatTable refuses, so the first assertion of
// the next test catches it.
std::string ReadAsset(const std::string& name) {
  std::ifstream in(std::string(LEXIGROVE_ASSETS_DIR) + "/jsons/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Checks two things in turn: that the light reader itself takes the two shipped tables, and that
// the lists DataManager builds hold the values the general parser finds.
TEST(FlatTableReaderTest, TheShippedTablesLoadAsTheGeneralParserReadsThem) {
  // Without these two lines the comparison below could succeed through the general parser alone
  // and hide that the light reader had refused a table.
  ASSERT_TRUE(ReadFlatTable(ReadAsset("levels.json")));
  ASSERT_TRUE(ReadFlatTable(ReadAsset("daily-challenges.json")));

  const std::string previousRoot = Engine::Resources::Root();
  Engine::Resources::SetRoot(LEXIGROVE_ASSETS_DIR);
  Engine::Scene scene;
  auto& data = scene.CreateObject("DataManager").AddComponent<Lexigrove::Data::DataManager>();
  ASSERT_TRUE(data.InitWordsAndPuzzles());
  // The root is process-wide, so it goes back once loading is done. The checks below use the
  // loaded lists and ReadAsset, which builds its own path.
  Engine::Resources::SetRoot(previousRoot);

  const nlohmann::json levels = nlohmann::json::parse(ReadAsset("levels.json"));
  ASSERT_EQ(data.levelsList.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // List order must equal table order, because entry i is compared with entry i. The JSON member
    // "words" is stored as wordCount.
    const auto& board = data.levelsList[i];
    EXPECT_EQ(board.category, levels[i]["category"].get<std::string>()) << i;
    EXPECT_EQ(board.rows, levels[i]["rows"].get<int>()) << i;
    EXPECT_EQ(board.cols, levels[i]["cols"].get<int>()) << i;
    EXPECT_EQ(board.wordCount, levels[i]["words"].get<int>()) << i;
  }
  const nlohmann::json daily = nlohmann::json::parse(ReadAsset("daily-challenges.json"));
  ASSERT_EQ(data.dailyChallengesList.size(), daily.size());
  for (std::size_t i = 0; i < daily.size(); ++i)
    EXPECT_EQ(data.dailyChallengesList[i].category, daily[i]["category"].get<std::string>()) << i;
}

}  // namespace
