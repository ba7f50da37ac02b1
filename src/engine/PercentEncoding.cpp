/*
 * Converts between raw bytes and their "%XX" form. Both directions work byte by byte, so UTF-8
 * text is escaped one byte at a time and comes back unchanged.
 */
#include "engine/PercentEncoding.h"

namespace Engine {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view alsoKept) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // As a signed char, a byte above 0x7F would be negative and index outside kHex below.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                            byte == '~';
    // A zero byte is escaped even if the caller lists it as kept.
    if (unreserved || (byte != 0 && alsoKept.find(c) != std::string_view::npos)) {
      out += c;
    } else {
      out += '%';
      // High half first: a space, 0x20, gives '2' and '0'.
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: "%4" fails here, while "%41" passes and gives 4 * 16 + 1 = 65, 'A'.
    // A "+" is copied as it is.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

}  // namespace Engine
