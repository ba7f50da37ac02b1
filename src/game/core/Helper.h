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

  // True when the device's country is one of the consent region's. The code
  // comes from the SIM, else (unless the phone is a CDMA one) from the
  // network, else from the default locale; each must be exactly two
  // characters and is upper-cased. No code counts as outside the region.
  static bool CheckIfGDPRCountry();
  // "Android", "iOS", "Linux" (the desktop), "Web" (a browser); empty on
  // any other platform.
  static std::string GetPlatform();
  // The first IPv4 address of the device's own host name, or empty.
  static std::string GetLocalIPv4();
  // Percent-encodes the text (a space first becomes "+", as the engine's
  // URL escaping writes it, and then "%20"): Engine::PercentEncode, every
  // byte but letters, digits and "-_.~".
  static std::string EscapeURL(const std::string& url);
};

}  // namespace Lexigrove::Utils
