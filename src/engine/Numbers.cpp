#include "engine/Numbers.h"

#include <cctype>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace Engine {

bool ParseDouble(std::string_view text, double& out) {
  if (text.empty()) return false;
  const unsigned char first = static_cast<unsigned char>(text.front());
  if (std::isspace(first) || first == '+') return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail()) return false;
  // Everything must have been read: "1.5x" or "1.5 " is not a number.
  if (in.peek() != std::char_traits<char>::eof()) return false;
  out = value;
  return true;
}

}  // namespace Engine
