/*
 * Parses the whole document in one forward pass. ReadFlatTable states the grammar as a chain of
 * conditions on a Scanner, whose cursor moves past a punctuation mark only when that mark is the
 * one asked for. The first mismatch returns nullopt and drops the rows collected so far, so a
 * caller gets either a complete table or nothing. Names and strings are views into the caller's
 * text, which must therefore outlive the table.
 */
#include "game/data/FlatTableReader.h"

#include <limits>

namespace Lexigrove::Data {
namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool Take(char c) {
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool Peek(char c) {
    SkipSpace();
    return at_ < text_.size() && text_[at_] == c;
  }
  bool AtEnd() {
    SkipSpace();
    return at_ == text_.size();
  }
  // A string of printable ASCII without escapes.
  bool String(std::string_view& out) {
    if (!Take('"')) return false;
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != '"') {
      const auto c = static_cast<unsigned char>(text_[at_]);
      // A view can only show the bytes as they stand, so a backslash, which would need decoding,
      // ends the attempt, as does a control character or a byte outside ASCII.
      if (c < 0x20 || c > 0x7E || c == '\\') return false;
      ++at_;
    }
    if (at_ >= text_.size()) return false;
    out = text_.substr(start, at_ - start);
    ++at_;
    return true;
  }
  // A whole number from 0 to the largest 32-bit integer, without leading zeros.
  bool Number(std::int64_t& out) {
    SkipSpace();
    const std::size_t start = at_;
    std::int64_t value = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      value = value * 10 + (text_[at_] - '0');
      // Checking after each digit keeps the 64-bit value from overflowing, however long the run of
      // digits is.
      if (value > std::numeric_limits<std::int32_t>::max()) return false;
      ++at_;
    }
    const std::size_t digits = at_ - start;
    // "0" passes and "07" does not; "-5" fails as well, because no digit is found at the minus
    // sign.
    if (digits == 0 || (digits > 1 && text_[start] == '0')) return false;
    // A fraction or an exponent makes it another kind of number.
    if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) return false;
    out = value;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<std::vector<FlatMember>>> ReadFlatTable(std::string_view text) {
  // A byte order mark or a leading comment is left to the general parser.
  Scanner in(text);
  std::vector<std::vector<FlatMember>> table;
  if (!in.Take('[')) return std::nullopt;
  // The empty array is settled here because the loop demands an object on each turn, which also
  // refuses a trailing comma.
  if (in.Take(']')) return in.AtEnd() ? std::optional(std::move(table)) : std::nullopt;
  do {
    if (!in.Take('{')) return std::nullopt;
    std::vector<FlatMember>& members = table.emplace_back();
    if (!in.Take('}')) {
      do {
        FlatMember member;
        if (!in.String(member.name) || !in.Take(':')) return std::nullopt;
        for (const FlatMember& earlier : members)
          if (earlier.name == member.name) return std::nullopt;
        if (in.Peek('"')) {
          member.isString = true;
          if (!in.String(member.text)) return std::nullopt;
        } else if (!in.Number(member.number)) {
          return std::nullopt;
        }
        members.push_back(member);
      } while (in.Take(','));
      if (!in.Take('}')) return std::nullopt;
    }
  } while (in.Take(','));
  if (!in.Take(']') || !in.AtEnd()) return std::nullopt;
  return table;
}

}  // namespace Lexigrove::Data
