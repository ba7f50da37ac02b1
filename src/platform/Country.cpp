/*
 * Answers country questions for the desktop from values stored on the source and from the
 * environment's locale name, which is cut down to its territory.
 */
#include "platform/Country.h"

#include <cstdlib>

namespace Lexigrove::Platform {
TelephonyCountry DesktopCountrySource::Telephony() const {
  TelephonyCountry telephony;
  telephony.simCountryIso = simCountryIso;
  telephony.networkCountryIso = networkCountryIso;
  return telephony;
}

LocaleCountry DesktopCountrySource::Locale() const {
  LocaleCountry locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    // The first non-empty variable ends the search even without a territory: LC_ALL=C beside
    // LANG=de_DE gives hasLocale and no country.
    locale.hasLocale = true;
    locale.country = PosixLocaleTerritory(value);
    break;
  }
  return locale;
}

std::optional<std::string> PosixLocaleTerritory(const std::string& localeName) {
  // language[_territory][.codeset][@modifier]
  const std::size_t underscore = localeName.find('_');
  if (underscore == std::string::npos) return std::nullopt;
  // In "de_DE.UTF-8" the underscore is at 2 and the dot at 5, leaving two characters.
  const std::size_t end = localeName.find_first_of(".@", underscore + 1);
  std::string territory =
      localeName.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
  if (territory.empty()) return std::nullopt;
  return territory;
}

}  // namespace Lexigrove::Platform
