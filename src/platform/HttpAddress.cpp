/*
 * Recognises web addresses by their prefix in either letter case, without checking the rest.
 */
#include <cctype>

#include "platform/Http.h"

namespace Lexigrove::Platform {

bool IsHttpAddress(const std::string& url) {
  auto startsWith = [&](const char* prefix) {
    const std::string p(prefix);
    // A bare prefix with nothing after it is refused.
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

}  // namespace Lexigrove::Platform
