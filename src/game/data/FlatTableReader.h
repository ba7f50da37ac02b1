#pragma once
// A light reader for the catalogue's tables (levels, daily challenges): a
// JSON array of flat objects whose members are plain strings or whole
// numbers. It reads such a document several times faster than a general
// JSON parser and gives up on anything else (escapes, fractions, nesting, a
// repeated member, a number out of range), so that the caller can fall back
// on the general parser and its error messages: what it accepts, it reads
// exactly as the general parser would.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Lexigrove::Data {

struct FlatMember {
  std::string_view name;
  bool isString = false;
  std::string_view text;  // a string's contents
  std::int64_t number = 0;
};

// One entry per object, its members in document order; nullopt when the
// document is not of that simple form. The views point into text.
std::optional<std::vector<std::vector<FlatMember>>> ReadFlatTable(std::string_view text);

}  // namespace Lexigrove::Data
