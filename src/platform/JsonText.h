#pragma once
// Checks on JSON text from outside (files, servers) before it is parsed: the
// parser recurses once per level, so a document nested deeper than its
// reader expects is refused unparsed.
#include <string_view>

namespace Lexigrove::Platform {

// True when no array or object in the text nests deeper than maxDepth
// (strings are skipped, so brackets inside them do not count).
inline bool JsonNestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > maxDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

}  // namespace Lexigrove::Platform
