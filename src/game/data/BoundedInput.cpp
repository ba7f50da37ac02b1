/*
 * Reads files and JSON text under fixed bounds and words short descriptions for log lines.
 * ReadFileBounded limits the bytes and ParseJsonBounded the nesting, which JsonNestingDepth
 * measures in one pass before the parser runs. Failures come back as a status or an empty
 * optional, with the reason in *error if the caller gave one.
 */
#include "game/data/BoundedInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace Lexigrove::Data {
namespace {

constexpr std::size_t kDescribedStringLength = 40;
constexpr std::size_t kErrorTextLength = 160;

// The length counts bytes, and the "..." comes on top of it. If byte 40 is the first half of a
// two-byte letter, that half is dropped and 39 bytes remain before the dots.
std::string Shorten(std::string text, std::size_t length) {
  if (text.size() <= length) return text;
  text.resize(length);
  // Do not leave half a UTF-8 sequence at the cut.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // After the continuation bytes the lead byte goes too, so a letter ending exactly at the cut is
  // lost as well, but never split.
  if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80) != 0) text.pop_back();
  return text + "...";
}

}  // namespace

ReadStatus ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string* text,
                           std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](ReadStatus status, const std::string& reason) {
    if (error) *error = reason;
    return status;
  };
  std::error_code ec;
  // status follows symbolic links, so a link to a regular file is accepted.
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return fail(ReadStatus::MISSING, "no file \"" + path + "\"");
  // A directory, a pipe or a device is never a file of ours (a pipe would block the start).
  if (!fs::is_regular_file(status))
    return fail(ReadStatus::UNREADABLE, "\"" + path + "\" is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(ReadStatus::UNREADABLE, "cannot open \"" + path + "\": " + std::strerror(errno));
  // In pieces straight into the text, whatever size the file claims; room for
  // the size it claims (up to the bound) is made once, so that a large file
  // is not copied from one ever larger buffer into the next.
  constexpr std::size_t kPiece = 65536;
  const std::uintmax_t claimed = fs::file_size(path, ec);
  std::string buffer;
  // The extra byte lets the first read run into the end of the file: for a file of 100 bytes it
  // asks for at least 101, gets 100 and the loop ends. For an oversized file it is the byte that
  // shows the excess.
  buffer.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(ec ? 0 : claimed, maxBytes) + 1));
  while (in) {
    const std::size_t before = buffer.size();
    // Fills the spare room first; 64 KB pieces are used only when the file holds more than the
    // size it claimed.
    const std::size_t piece = buffer.capacity() > before ? buffer.capacity() - before : kPiece;
    buffer.resize(before + piece);
    in.read(buffer.data() + before, static_cast<std::streamsize>(piece));
    buffer.resize(before + static_cast<std::size_t>(in.gcount()));
    // Checked after every piece, so a file that keeps growing cannot keep the loop running.
    if (buffer.size() > maxBytes)
      return fail(ReadStatus::TOO_LARGE,
                  "\"" + path + "\" is larger than " + std::to_string(maxBytes) + " bytes");
  }
  // Reaching the end also sets the fail bit, so only bad() tells a real read error apart.
  if (in.bad()) return fail(ReadStatus::UNREADABLE, "cannot read \"" + path + "\"");
  if (text) *text = std::move(buffer);
  return ReadStatus::OK;
}

// Counts brackets without matching their kinds, which is left to the parser. The text
// {"a":[1,"[["]} gives 2, as the brackets inside the string do not count.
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
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '{':
      case '[':
        if (++depth > deepest) deepest = depth;
        if (deepest > limit) return deepest;
        break;
      case '}':
      case ']':
        // A stray closing bracket must not take depth below 0, or later opening brackets would be
        // counted too low.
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
    // The parser's message can quote the text it last read, so its length depends on the input.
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
      // Going through dump adds the quotes and escapes line breaks, which keeps the description on
      // one line; the replace handler substitutes invalid UTF-8 where dump would otherwise throw.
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
