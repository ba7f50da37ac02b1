#pragma once
// Reading outside files safely: a file is read up to a size bound, JSON text
// is refused before parsing when it nests deeper than a bound, and values are
// described for log lines without walking into them.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Lexigrove::Data {

enum class ReadStatus { OK, MISSING, TOO_LARGE, UNREADABLE };

// Reads the whole regular file into *text when it holds at most maxBytes
// bytes; never reads much more than maxBytes, whatever the file claims to be,
// and never opens a pipe or a device. *error says why on anything but OK.
ReadStatus ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string* text,
                           std::string* error);

// The deepest nesting of objects and arrays in JSON text (strings skipped),
// counting up only to limit + 1. Linear, no recursion.
int JsonNestingDepth(std::string_view text, int limit);

// Parses JSON text that nests at most maxDepth levels. Nothing, with the
// reason in *error, when it nests deeper or does not parse.
std::optional<nlohmann::json> ParseJsonBounded(std::string_view text, int maxDepth, std::string* error);

// A short text for a value in a log line: numbers, booleans and null as
// written, strings quoted and cut to a few dozen characters, objects and
// arrays by kind and size only.
std::string DescribeJsonValue(const nlohmann::json& value);

}  // namespace Lexigrove::Data
