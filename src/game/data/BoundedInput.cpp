/*
 * Guards the reading of files and JSON by limits on size, depth and message length.
 * ReadFileBounded maps the storage layer's result to this module's statuses, and ParseJsonBounded
 * measures depth with JsonNestingDepth before parsing. Shorten keeps parser messages and described
 * strings brief.
 */
#include "game/data/BoundedInput.h"

#include <algorithm>

#include "engine/StorageFile.h"

namespace Lexigrove::Data {
namespace {

constexpr std::size_t kDescribedStringLength = 40;
constexpr std::size_t kErrorTextLength = 160;

// Length counts bytes and leaves out the three dots. A multi-byte character that ends exactly at
// the cut is dropped as well.
std::string Shorten(std::string text, std::size_t length) {
  if (text.size() <= length) return text;
  text.resize(length);
  // Do not leave half a UTF-8 sequence at the cut.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80) != 0) text.pop_back();
  return text + "...";
}

}  // namespace

ReadStatus ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string* text,
                           std::string* error) {
  using Engine::StorageFile::ReadResult;
  ReadResult read = Engine::StorageFile::Read(path, maxBytes);
  if (read.status != Engine::StorageFile::ReadStatus::Ok && error) *error = read.error;
  switch (read.status) {
    case Engine::StorageFile::ReadStatus::Ok:
      // *text is written only on success; otherwise the caller's old contents remain.
      if (text) *text = std::move(read.text);
      return ReadStatus::OK;
    case Engine::StorageFile::ReadStatus::Missing:
      return ReadStatus::MISSING;
    case Engine::StorageFile::ReadStatus::TooLarge:
      return ReadStatus::TOO_LARGE;
    case Engine::StorageFile::ReadStatus::NotAFile:
    case Engine::StorageFile::ReadStatus::Failed:
      break;
  }
  return ReadStatus::UNREADABLE;
}

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      // Brackets inside strings do not count: ["[["] has depth 1. An escaped quote does not end
      // the string.
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '{':
      case '[':
        if (++depth > deepest) deepest = depth;
        // Stops at the first excess level: "[[[[" with limit 2 returns 3.
        if (deepest > limit) return deepest;
        break;
      case '}':
      case ']':
        // Without this test, stray closers would hide depth: "]][[" would end at 0 instead of 2.
        // Mismatched pairs are left to the parser.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> ParseJsonBounded(std::string_view text, int maxDepth, std::string* error) {
  if (JsonNestingDepth(text, maxDepth) > maxDepth) {
    if (error) *error = "the JSON text nests deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = Shorten(e.what(), kErrorTextLength);
    return std::nullopt;
  }
}

std::string DescribeJsonValue(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object:
      return "an object of " + std::to_string(value.size()) + " members";
    case nlohmann::json::value_t::array:
      return "an array of " + std::to_string(value.size()) + " elements";
    case nlohmann::json::value_t::string:
      // Dumping adds the quotes and escapes line breaks, so the text stays on one log line. The
      // replace handler substitutes invalid UTF-8, where the default would throw.
      return nlohmann::json(Shorten(value.get<std::string>(), kDescribedStringLength))
          .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
      return "an unusable value";
    default:
      return value.dump();  // a number, a boolean or null: never nested
  }
}

}  // namespace Lexigrove::Data
