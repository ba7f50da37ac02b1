// The catalogue's quick one-pass readers against the JSON parser's readers:
// whatever a quick reader takes, the parser reads to the same words and the
// same boards; what it leaves, the parser reads or refuses with its message.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/BoundedInput.h"
#include "game/data/CatalogueReader.h"
#include "game/data/DataManager.h"

namespace {

using Lexigrove::Data::BoardData;
using Lexigrove::Data::BoardTable;
using Lexigrove::Data::CategoryIndex;
using Lexigrove::Data::DataManager;
using Lexigrove::Data::ParseJsonBounded;
using Lexigrove::Data::ReadBoardTable;
using Lexigrove::Data::ReadBoardTableQuickly;
using Lexigrove::Data::ReadWordsQuickly;
using nlohmann::json;

// Binary mode hands both readers the file's bytes untouched, with no line ending translated on any
// platform. A file that does not open gives an empty text, which is not a JSON document, so a
// missing asset shows up as a failed assertion in the test that asked for it.
std::string ReadAsset(const std::string& name) {
  std::ifstream in(std::string(LEXIGROVE_ASSETS_DIR) + "/jsons/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using Fields = std::tuple<std::string, int, int, int, int>;
// Puts boards into tuples so that EXPECT_EQ can compare two tables by value; order and length
// count too, because vectors are compared element by element. Only the fields listed here are
// compared, so a field added to BoardData needs a place in both the tuple type and this loop, or
// the readers could differ in it unnoticed.
std::vector<Fields> FieldsOf(const std::vector<BoardData>& boards) {
  std::vector<Fields> fields;
  for (const auto& b : boards) fields.emplace_back(b.category, b.rows, b.cols, b.wordCount, b.seconds);
  return fields;
}

// The parser's reading of a table: the boards, or nothing with the fault.
std::optional<std::vector<BoardData>> ParsedTable(const std::string& text, BoardTable table,
                                                  const CategoryIndex& categories, std::string* problem) {
  // Faults of syntax and nesting come from this call and faults of the table from ReadBoardTable.
  // Both write to the same string, so the caller finds the reason there whichever step refused the
  // text. The early return keeps an empty optional from being dereferenced.
  const auto document = ParseJsonBounded(text, DataManager::kMaxCatalogueNesting, problem);
  if (!document) return std::nullopt;
  return ReadBoardTable(*document, table, categories, problem);
}

// Holds the quick readers to taking the shipped files, not merely to agreeing when they do: a file
// left to the parser fails here even if the parser reads it well. An edit to the assets that
// brings in, say, a nested member in a level therefore fails this test.
TEST(CatalogueReaderTest, ShippedFilesReadQuicklyToWhatTheParserReads) {
  const std::string wordsText = ReadAsset("words.json");
  const auto quickWords = ReadWordsQuickly(wordsText);
  ASSERT_TRUE(quickWords);
  std::string problem;
  const auto parsedWords = ParseJsonBounded(wordsText, DataManager::kMaxCatalogueNesting, &problem);
  ASSERT_TRUE(parsedWords) << problem;
  EXPECT_EQ(*quickWords, *parsedWords);

  // Both table readers get the same index, built from the parser's words, so a difference between
  // their boards can only come from how they read the table text.
  const CategoryIndex categories(*parsedWords);
  // Both pairs deduce to const char* and BoardTable although the two literals differ in length; a
  // braced list in a range-for needs elements of one type.
  for (const auto& [file, table] : {std::pair{"levels.json", BoardTable::LEVELS},
                                    std::pair{"daily-challenges.json", BoardTable::DAILY_CHALLENGES}}) {
    const std::string text = ReadAsset(file);
    const auto quick = ReadBoardTableQuickly(text, table, categories);
    const auto parsed = ParsedTable(text, table, categories, &problem);
    ASSERT_TRUE(quick) << file;
    ASSERT_TRUE(parsed) << file << ": " << problem;
    EXPECT_EQ(FieldsOf(*quick), FieldsOf(*parsed)) << file;
  }
}

// One table text and what each reader must do with it. True and true means both read it, false and
// true that the quick reader leaves it to the parser, false and false that nobody accepts it. True
// and false can never pass, because the test demands a parsed table whenever the quick reader
// returned one.
struct TableCase {
  const char* name;
  BoardTable table;
  std::string text;
  bool quick;   // the quick reader takes it
  bool parsed;  // the parser's reader takes it
};

const json kWords = json::parse(
    "{\"FRUIT\":[\"FIG\",\"PEAR\"],\"CAF\xc3\x89\":[\"CR\xc3\x88ME\"],\"\xf0\x9f\x8d\x95 PIE\":[\"CRUST\"]}");

// Makes a table of one object from the bare members: "rows":4 becomes [{"rows":4}]. Nothing is
// checked or completed, so a case can pass members that are missing, repeated or malformed.
std::string Level(const std::string& members) {
  return "[{" + members + "}]";
}

class TableReaderTest : public ::testing::TestWithParam<TableCase> {};

// Runs both readers on the same text and compares the outcome with the case first, then the boards
// with each other. The quick reader may be stricter than the parser but never more lenient, since
// a text it takes is not expected to reach the parser.
TEST_P(TableReaderTest, QuickReaderTakesOnlyWhatTheParserReadsTheSame) {
  const auto& c = GetParam();
  const CategoryIndex categories(kWords);
  const auto quick = ReadBoardTableQuickly(c.text, c.table, categories);
  std::string problem;
  const auto parsed = ParsedTable(c.text, c.table, categories, &problem);
  EXPECT_EQ(quick.has_value(), c.quick);
  // Stops here on a mismatch and prints the parser's reason, which usually tells why a case that
  // should be read was refused.
  ASSERT_EQ(parsed.has_value(), c.parsed) << problem;
  if (quick) {
    ASSERT_TRUE(parsed) << "the parser refuses what the quick reader took: " << problem;
    EXPECT_EQ(FieldsOf(*quick), FieldsOf(*parsed));
  }
  // A refusal has to say why, as that text is all a maintainer of the asset files gets to find the
  // fault.
  if (!parsed) {
    EXPECT_FALSE(problem.empty());
  }
}

// The table kind decides which members matter: a level needs "category", "rows", "cols" and
// "words", while a daily challenge needs only "category" and ignores the other three even when
// they have the wrong type.
constexpr auto L = BoardTable::LEVELS;
constexpr auto D = BoardTable::DAILY_CHALLENGES;

// The cases mark the borders between the readers. A count of 2147483647 is read and 2147483648
// refused, the limit of a 32-bit int; -0, 4.0, 4e0 and 04 are refused as counts although 4 is
// fine. For a repeated member the parser keeps the last value, so "category":7 followed by "FRUIT"
// is read, while "words":1 followed by "1" is not. An ignored member still has to be valid JSON:
// 1e3 passes the parser, but 1e999 overflows a double. The names become test names, so they must
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableReaderTest,
    ::testing::Values(
        TableCase{"Plain", L, Level(R"("category":"FRUIT","rows":4,"cols":5,"words":2)"), true, true},
        TableCase{"WhiteSpaceOfEveryKind", L,
                  " [\r\n\t{ \"category\" : \"FRUIT\" ,\"rows\":4,\"cols\":4,\"words\":1 } ] \n", true, true},
        TableCase{"UnicodeCategory", L,
                  Level("\"category\":\"CAF\xc3\x89\",\"rows\":5,\"cols\":5,\"words\":1"), true, true},
        TableCase{"EscapedUnicodeCategory", L, Level(R"("category":"CAF\u00c9","rows":5,"cols":5,"words":1)"),
                  true, true},
        TableCase{"SurrogatePairCategory", D, R"([{"category":"\ud83c\udf55 PIE"}])", true, true},
        TableCase{"EscapedMemberName", L, Level(R"("c\u0061tegory":"FRUIT","rows":4,"cols":4,"words":1)"),
                  true, true},
        TableCase{
            "IgnoredMembersOfEveryScalar", L,
            Level(R"("note":"\"x\"\n","a":null,"b":true,"c":false,"d":-0.5,)"
                  R"("e":123456789012345678901234567890,"category":"FRUIT","rows":4,"cols":4,"words":1)"),
            true, true},
        TableCase{"DailyIgnoresSizeMembers", D, R"([{"category":"FRUIT","rows":2,"cols":"x","words":[]}])",
                  false, true},
        TableCase{"DailyWithScalarExtras", D, R"([{"words":99,"seconds":5,"category":"FRUIT"}])", true, true},
        // Left to the parser, which reads them.
        TableCase{"ByteOrderMark", L,
                  "\xef\xbb\xbf" + Level(R"("category":"FRUIT","rows":4,"cols":4,"words":1)"), false, true},
        TableCase{"NestedIgnoredMember", L,
                  Level(R"("note":{"a":[1]},"category":"FRUIT","rows":4,"cols":4,"words":1)"), false, true},
        TableCase{"IgnoredExponent", L, Level(R"("note":1e3,"category":"FRUIT","rows":4,"cols":4,"words":1)"),
                  false, true},
        TableCase{"OtherTypeBeforeTheLastMember", L,
                  Level(R"("category":7,"category":"FRUIT","rows":4,"cols":4,"words":1)"), false, true},
        // Refused by both.
        TableCase{"OtherTypeAsTheLastMember", L,
                  Level(R"("category":"FRUIT","rows":4,"cols":4,"words":1,"words":"1")"), false, false},
        TableCase{"HugeExponent", L, Level(R"("note":1e999,"category":"FRUIT","rows":4,"cols":4,"words":1)"),
                  false, false},
        TableCase{"LargestCount", L, Level(R"("category":"FRUIT","rows":4,"cols":4,"words":2147483647)"),
                  true, true},
        TableCase{"CountPast32Bits", L, Level(R"("category":"FRUIT","rows":4,"cols":4,"words":2147483648)"),
                  false, false},
        TableCase{"CountPast64Bits", L,
                  Level(R"("category":"FRUIT","rows":4,"cols":4,"words":99999999999999999999)"), false,
                  false},
        TableCase{"NegativeZeroCount", L, Level(R"("category":"FRUIT","rows":4,"cols":4,"words":-0)"), false,
                  false},
        TableCase{"FractionCount", L, Level(R"("category":"FRUIT","rows":4.0,"cols":4,"words":1)"), false,
                  false},
        TableCase{"ExponentCount", L, Level(R"("category":"FRUIT","rows":4,"cols":4e0,"words":1)"), false,
                  false},
        TableCase{"LeadingZero", L, Level(R"("category":"FRUIT","rows":04,"cols":4,"words":1)"), false,
                  false},
        TableCase{"MissingRows", L, Level(R"("category":"FRUIT","cols":4,"words":1)"), false, false},
        TableCase{"MissingCategory", D, R"([{"name":"FRUIT"}])", false, false},
        TableCase{"TextCount", L, Level(R"("category":"FRUIT","rows":4,"cols":4,"words":"1")"), false, false},
        TableCase{"NumberCategory", D, R"([{"category":5}])", false, false},
        TableCase{"ElementNotObject", D, R"(["FRUIT"])", false, false},
        TableCase{"UnknownCategory", D, R"([{"category":"fruit"}])", false, false},
        TableCase{"BoardTooSmallForItsWords", L, Level(R"("category":"FRUIT","rows":2,"cols":2,"words":1)"),
                  false, false},
        TableCase{"EmptyTable", D, "[ ]", false, false},
        TableCase{"TrailingComma", D, R"([{"category":"FRUIT"},])", false, false},
        TableCase{"TextAfterTheTable", D, R"([{"category":"FRUIT"}] x)", false, false},
        TableCase{"LoneSurrogate", D, R"([{"category":"FRUIT","x":"\ud83c"}])", false, false},
        TableCase{"LowSurrogateFirst", D, R"([{"category":"FRUIT","x":"\udf55\ud83c"}])", false, false},
        TableCase{"BadEscape", D, R"([{"category":"FRUIT","x":"\q"}])", false, false},
        TableCase{"RawControlCharacter", D, "[{\"category\":\"FRUIT\",\"x\":\"a\tb\"}]", false, false},
        TableCase{"BrokenUtf8", D, "[{\"category\":\"FRUIT\",\"x\":\"\xff\"}]", false, false},
        TableCase{"OverlongUtf8", D, "[{\"category\":\"FRUIT\",\"x\":\"\xc0\xaf\"}]", false, false},
        TableCase{"EncodedSurrogateUtf8", D, "[{\"category\":\"FRUIT\",\"x\":\"\xed\xa0\x80\"}]", false,
                  false},
        TableCase{"CutShort", L, R"([{"category":"FRUIT","rows":4,"cols":4,"words":1)", false, false}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// The same promise for the word lists: what the quick reader takes must equal the parser's
// document. Texts it leaves are not compared any further.
TEST(WordsReaderTest, QuickReaderTakesOnlyWhatTheParserReadsTheSame) {
  // There is no flag for the parser here, since ParseJsonBounded checks JSON and nesting, not the
  // shape of a word list: {"A":["X",3]} is valid JSON, yet the quick reader has to leave it.
  struct Case {
    std::string text;
    bool quick;
  };
  const std::vector<Case> cases = {
      {R"({})", true},
      {"{\"CAF\xc3\x89\":[\"CR\xc3\x88ME\",\"\xf0\x9f\x8d\x95\"]}", true},
      {R"({"A":["\u00c9\ud83c\udf55","\"\\\/\b\f\n\r\t"],"B":[]})", true},
      {R"({"A":["X"],"A":["Y","Z"]})", true},  // the last list of a repeated category counts
      {" {\n\"A\" : [ \"X\" , \"Y\" ] } ", true},
      {R"({"A":["X",3]})", false},
      {R"({"A":[["X"]]})", false},
      {R"({"A":"X"})", false},
      {R"(["X"])", false},
      {"\xef\xbb\xbf{}", false},
      {R"({"A":["X"]})"
       "\n\n,",
       false},
      {R"({"A":["\ud800"]})", false},
  };
  for (const auto& c : cases) {
    const auto quick = ReadWordsQuickly(c.text);
    EXPECT_EQ(quick.has_value(), c.quick) << c.text;
    // A text that was left has no quick result to dereference; the loop goes on so that one wrong
    // case does not hide the others.
    if (!quick) continue;
    std::string problem;
    const auto parsed = ParseJsonBounded(c.text, DataManager::kMaxCatalogueNesting, &problem);
    ASSERT_TRUE(parsed) << "the parser refuses what the quick reader took: " << c.text << ": " << problem;
    EXPECT_EQ(*quick, *parsed) << c.text;
  }
}

}  // namespace
