#pragma once
// Small static helpers shared by several areas of the game.
#include <string>

#include "engine/Geometry.h"

namespace Lexigrove::Utils {

class Helper {
 public:
  Helper() = delete;

  // The characters of the string in reverse order. A character is one UTF-8
  // code point, so letters outside ASCII stay whole; a byte that is not valid
  // UTF-8 counts as one character of its own.
  static std::string ReverseString(const std::string& stringValue);

  // Parses an HTML colour: "#RRGGBB" (alpha 1), "#RRGGBBAA", "#RGB" or "#RGBA",
  // hexadecimal digits in either case. Anything else gives (0, 0, 0, 0).
  static Engine::Color StringToColor(const std::string& colorString);
  // The platform's name as the game's pages and links carry it: "Android",
  // "iOS", or empty elsewhere (the desktop).
  static std::string GetPlatform();
};

}  // namespace Lexigrove::Utils
