#include "game/data/CatalogueReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "game/core/Constants.h"
#include "game/data/BoundedInput.h"
#include "game/data/DataManager.h"

namespace Lexigrove::Data {
namespace {

using nlohmann::json;

// ---------------------------------------------------------------------------
// The checks every board meets, whichever reader read it.

std::string ElementName(std::size_t index) {
  return "element " + std::to_string(index);
}

// Empty when the category has a word that fits a board of rows x cols.
std::string CheckWordFits(int shortestWord, const BoardData& board) {
  const int longest = std::min(board.rows, board.cols);
  if (shortestWord == 0) return "has the category \"" + board.category + "\", which holds no word";
  if (shortestWord > longest)
    return "has the category \"" + board.category + "\", whose shortest word has " +
           std::to_string(shortestWord) + " letters: none fits a board of " + std::to_string(board.rows) +
           " x " + std::to_string(board.cols);
  return {};
}

// Empty when a board of a known category can be played: a level's size and
// word count, and for every board a word that fits.
std::string CheckBoard(const BoardData& board, BoardTable table, int shortestWord) {
  if (table == BoardTable::LEVELS) {
    std::string problem = DataManager::CheckBoardSize(board.rows, board.cols);
    if (!problem.empty()) return problem;
    if (board.wordCount < 1)
      return "has \"words\" " + std::to_string(board.wordCount) + ": a level needs at least 1 word";
  }
  return CheckWordFits(shortestWord, board);
}

void SetDailyChallengeSize(BoardData& board) {
  board.rows = Utils::Constants::DAILY_CHALLENGE_DEFAULT_ROWS;
  board.cols = Utils::Constants::DAILY_CHALLENGE_DEFAULT_COLS;
}

// ---------------------------------------------------------------------------
// The quick readers: one pass over strict JSON of the files' plain shapes.
// Whatever they do not take goes to the parser, so they only ever refuse
// what they are unsure of; what they take, they read as the parser does.

class Scanner {
 public:
  explicit Scanner(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  // True, past c, when c comes next after white space.
  bool Take(char c) {
    SkipSpace();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  bool Next(char c) {
    SkipSpace();
    return at_ != end_ && *at_ == c;
  }
  bool AtEnd() {
    SkipSpace();
    return at_ == end_;
  }

  // A string, its escapes decoded into *out (when given); false for one that
  // is not valid JSON (a raw control character, a bad escape or surrogate,
  // bytes that are not UTF-8).
  bool String(std::string* out) {
    if (out) out->clear();
    if (!Take('"')) return false;
    const char* run = at_;
    while (at_ != end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        if (out) out->append(run, static_cast<std::size_t>(at_ - run));
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        if (out) out->append(run, static_cast<std::size_t>(at_ - run));
        ++at_;
        if (!Escape(out)) return false;
        run = at_;
      } else if (c >= 0x80) {
        const std::size_t length = Utf8Sequence();
        if (length == 0) return false;
        at_ += length;
      } else {
        ++at_;
      }
    }
    return false;
  }

  // A member name: a view of the text when it is written plainly (no escape),
  // else decoded into *scratch.
  bool Name(std::string_view& name, std::string* scratch) {
    SkipSpace();
    if (at_ == end_ || *at_ != '"') return false;
    const char* start = at_ + 1;
    const char* end = start;
    while (end != end_ && *end != '"' && *end != '\\' && static_cast<unsigned char>(*end) >= 0x20 &&
           static_cast<unsigned char>(*end) < 0x80)
      ++end;
    if (end != end_ && *end == '"') {
      name = std::string_view(start, static_cast<std::size_t>(end - start));
      at_ = end + 1;
      return true;
    }
    if (!String(scratch)) return false;
    name = *scratch;
    return true;
  }

  // A whole number from 0 to the largest 32-bit integer, written without a
  // sign, a fraction or an exponent. Anything else is for the parser, which
  // takes some of it and names the fault of the rest.
  bool Count(int& value) {
    SkipSpace();
    const char* start = at_;
    if (at_ == end_ || *at_ < '0' || *at_ > '9') return false;
    if (*at_ == '0')
      ++at_;
    else
      while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
    if (at_ != end_ && (*at_ == '.' || *at_ == 'e' || *at_ == 'E')) return false;
    if (at_ - start > 10) return false;
    std::int64_t number = 0;
    for (const char* digit = start; digit != at_; ++digit) number = number * 10 + (*digit - '0');
    if (number > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<int>(number);
    return true;
  }

  // A member the game does not use: a string, a number, true, false or null.
  // An object or array in its place is for the parser.
  bool SkipScalar() {
    SkipSpace();
    if (at_ == end_) return false;
    switch (*at_) {
      case '"':
        return String(nullptr);
      case 't':
        return Literal("true");
      case 'f':
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        return Number();
    }
  }

 private:
  void SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
      return false;
    at_ += word.size();
    return true;
  }

  // A number of JSON's grammar without an exponent and short enough that it
  // cannot overflow a double: the parser takes every such number.
  bool Number() {
    const char* start = at_;
    auto digits = [this] {
      const char* first = at_;
      while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
      return at_ != first;
    };
    if (*at_ == '-') ++at_;
    if (at_ == end_) return false;
    if (*at_ == '0')
      ++at_;
    else if (!digits())
      return false;
    if (at_ != end_ && *at_ == '.') {
      ++at_;
      if (!digits()) return false;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) return false;
    return at_ - start <= 64;
  }

  // The length of the well-formed UTF-8 sequence at at_, 0 for none: the
  // sequences of RFC 3629, no overlong forms, surrogates or code points
  // beyond U+10FFFF.
  std::size_t Utf8Sequence() const {
    const auto lead = static_cast<unsigned char>(*at_);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return 0;
    }
    if (static_cast<std::size_t>(end_ - at_) < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
      const auto c = static_cast<unsigned char>(at_[i]);
      if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
  }

  // Four hex digits; -1 when they are not there.
  int Hex4() {
    if (end_ - at_ < 4) return -1;
    int value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *at_++;
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return -1;
      value = value * 16 + digit;
    }
    return value;
  }

  // The escape after a backslash.
  bool Escape(std::string* out) {
    if (at_ == end_) return false;
    char plain;
    switch (*at_++) {
      case '"':
        plain = '"';
        break;
      case '\\':
        plain = '\\';
        break;
      case '/':
        plain = '/';
        break;
      case 'b':
        plain = '\b';
        break;
      case 'f':
        plain = '\f';
        break;
      case 'n':
        plain = '\n';
        break;
      case 'r':
        plain = '\r';
        break;
      case 't':
        plain = '\t';
        break;
      case 'u':
        return CodePoint(out);
      default:
        return false;
    }
    if (out) out->push_back(plain);
    return true;
  }

  // \uXXXX, a surrogate pair as one code point, written as UTF-8.
  bool CodePoint(std::string* out) {
    int code = Hex4();
    if (code < 0) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
      at_ += 2;
      const int low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (!out) return true;
    const auto u = static_cast<unsigned>(code);
    if (u < 0x80) {
      out->push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (u >> 6)));
      out->push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
      out->push_back(static_cast<char>(0xE0 | (u >> 12)));
      out->push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (u >> 18)));
      out->push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
    return true;
  }

  const char* at_;
  const char* end_;
};

// ---------------------------------------------------------------------------
// The parser's reader.

// A member that must be a string naming a category of the words document.
bool ReadCategory(const json& element, const CategoryIndex& categories, std::string& category,
                  int& shortestWord, std::string& problem) {
  const auto member = element.find("category");
  if (member == element.end() || !member->is_string()) {
    problem = "has no string member \"category\"";
    return false;
  }
  category = member->get<std::string>();
  const auto shortest = categories.ShortestWord(category);
  if (!shortest) {
    problem = "names the category \"" + category + "\", which \"" + DataManager::kWordsResource + "\" lacks";
    return false;
  }
  shortestWord = *shortest;
  return true;
}

// A member that must be a whole number from 0 to the largest 32-bit integer.
bool ReadCount(const json& element, const char* name, int& value, std::string& problem) {
  const auto member = element.find(name);
  if (member == element.end() || !member->is_number_integer()) {
    problem = std::string("has no integer member \"") + name + "\"";
    return false;
  }
  const bool fits = member->is_number_unsigned()
                        ? member->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                        : member->get<std::int64_t>() >= 0 &&
                              member->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!fits) {
    problem = std::string("has \"") + name + "\" " + DescribeJsonValue(*member) +
              ", not a count from 0 to 2147483647";
    return false;
  }
  value = static_cast<int>(member->get<std::int64_t>());
  return true;
}

}  // namespace

CategoryIndex::CategoryIndex(const json& words) {
  if (!words.is_object()) return;
  shortest_.reserve(words.size());
  for (const auto& [category, list] : words.items()) {
    int best = 0;
    if (list.is_array())
      for (const auto& word : list) {
        if (!word.is_string()) continue;
        const int length = DataManager::BoardLength(word.get_ref<const std::string&>());
        if (length > 0 && (best == 0 || length < best)) best = length;
      }
    shortest_.emplace(category, best);
  }
}

std::optional<int> CategoryIndex::ShortestWord(const std::string& category) const {
  const auto found = shortest_.find(category);
  if (found == shortest_.end()) return std::nullopt;
  return found->second;
}

std::optional<json> ReadWordsQuickly(std::string_view text) {
  Scanner in(text);
  if (!in.Take('{')) return std::nullopt;
  json document = json::object();
  auto& categories = document.get_ref<json::object_t&>();
  if (!in.Next('}')) {
    std::string category;
    std::string word;
    do {
      if (!in.String(&category) || !in.Take(':') || !in.Take('[')) return std::nullopt;
      json::array_t words;
      if (!in.Next(']')) {
        do {
          if (!in.String(&word)) return std::nullopt;
          words.emplace_back(std::move(word));
        } while (in.Take(','));
      }
      if (!in.Take(']')) return std::nullopt;
      // A category written twice keeps its last list, as the parser does.
      categories[category] = std::move(words);
    } while (in.Take(','));
  }
  if (!in.Take('}') || !in.AtEnd()) return std::nullopt;
  return document;
}

std::optional<std::vector<BoardData>> ReadBoardTableQuickly(std::string_view text, BoardTable table,
                                                            const CategoryIndex& categories) {
  const bool isLevels = table == BoardTable::LEVELS;
  Scanner in(text);
  if (!in.Take('[') || in.Next(']')) return std::nullopt;
  // Room for as many boards as the text has objects, but never for more than
  // it could hold, whatever braces its strings have: every board takes at
  // least the bytes of its shortest form.
  const std::size_t shortestBoard = isLevels ? std::strlen(R"({"category":"","rows":0,"cols":0,"words":0})")
                                             : std::strlen(R"({"category":""})");
  std::size_t objects = 0;
  for (const char* brace = text.data();
       (brace = static_cast<const char*>(
            std::memchr(brace, '{', static_cast<std::size_t>(text.data() + text.size() - brace))));
       ++brace)
    ++objects;
  std::vector<BoardData> boards;
  boards.reserve(std::min(objects, text.size() / shortestBoard));
  std::string scratch;
  std::string_view name;
  do {
    if (!in.Take('{')) return std::nullopt;
    BoardData board;
    // A member written twice keeps its last value, as with the parser; each
    // must be of the member's type.
    bool hasCategory = false, hasRows = false, hasCols = false, hasWords = false;
    if (!in.Next('}')) {
      do {
        if (!in.Name(name, &scratch) || !in.Take(':')) return std::nullopt;
        bool ok;
        if (name == "category") {
          hasCategory = true;
          ok = in.String(&board.category);
        } else if (isLevels && name == "rows") {
          hasRows = true;
          ok = in.Count(board.rows);
        } else if (isLevels && name == "cols") {
          hasCols = true;
          ok = in.Count(board.cols);
        } else if (isLevels && name == "words") {
          hasWords = true;
          ok = in.Count(board.wordCount);
        } else {
          ok = in.SkipScalar();
        }
        if (!ok) return std::nullopt;
      } while (in.Take(','));
    }
    if (!in.Take('}')) return std::nullopt;
    if (!hasCategory || (isLevels && !(hasRows && hasCols && hasWords))) return std::nullopt;
    if (!isLevels) SetDailyChallengeSize(board);
    const auto shortest = categories.ShortestWord(board.category);
    if (!shortest || !CheckBoard(board, table, *shortest).empty()) return std::nullopt;
    boards.push_back(std::move(board));
  } while (in.Take(','));
  if (!in.Take(']') || !in.AtEnd()) return std::nullopt;
  return boards;
}

std::optional<std::vector<BoardData>> ReadBoardTable(const json& document, BoardTable table,
                                                     const CategoryIndex& categories, std::string* problem) {
  const bool isLevels = table == BoardTable::LEVELS;
  if (!document.is_array() || document.empty()) {
    *problem = std::string("the document is not a non-empty JSON array of ") +
               (isLevels ? "levels" : "daily challenges");
    return std::nullopt;
  }
  std::vector<BoardData> boards;
  boards.reserve(document.size());
  for (std::size_t i = 0; i < document.size(); ++i) {
    const json& element = document[i];
    BoardData board;
    int shortestWord = 0;
    std::string fault;
    bool ok = element.is_object() ? ReadCategory(element, categories, board.category, shortestWord, fault)
                                  : (fault = "is not an object", false);
    if (ok && isLevels)
      ok = ReadCount(element, "rows", board.rows, fault) && ReadCount(element, "cols", board.cols, fault) &&
           ReadCount(element, "words", board.wordCount, fault);
    if (!isLevels) SetDailyChallengeSize(board);
    if (ok) fault = CheckBoard(board, table, shortestWord);
    if (!ok || !fault.empty()) {
      *problem = ElementName(i) + " " + fault;
      return std::nullopt;
    }
    boards.push_back(std::move(board));
  }
  return boards;
}

}  // namespace Lexigrove::Data
