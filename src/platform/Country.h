#pragma once
// Where the device's country comes from, for the consent-region test: the
// telephony service (the SIM's country, the phone type, the network's
// country) and the default locale. A phone build reads the platform's
// telephony and locale services; the desktop client takes the SIM and
// network countries from the command line (none by default) and the locale
// from the POSIX environment; tests install FakeCountrySource.
#include <optional>
#include <string>

#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {

struct TelephonyCountry {
  std::string error;  // non-empty: the service failed, and why
  std::optional<std::string> simCountryIso;
  bool isCdmaPhone = false;
  std::optional<std::string> networkCountryIso;
};

struct LocaleCountry {
  std::string error;       // non-empty: the service failed, and why
  bool hasLocale = false;  // a default locale exists
  std::optional<std::string> country;
};

class CountrySource {
 public:
  virtual ~CountrySource() = default;
  virtual TelephonyCountry Telephony() const = 0;
  virtual LocaleCountry Locale() const = 0;
};

// The desktop: SIM and network countries as given, the locale from LC_ALL,
// then LC_MESSAGES, then LANG (the first one set and not empty).
class DesktopCountrySource : public CountrySource {
 public:
  std::optional<std::string> simCountryIso;
  std::optional<std::string> networkCountryIso;

  TelephonyCountry Telephony() const override;
  LocaleCountry Locale() const override;
};

// The territory of a POSIX locale name: "de_DE.UTF-8" -> "DE", "en_GB@euro"
// -> "GB"; "C", "POSIX" and a name without a territory give nothing.
std::optional<std::string> PosixLocaleTerritory(const std::string& localeName);

// The source in use; with none installed, a desktop source without SIM and
// network countries.
using Country = ClientRegistry<const CountrySource, DesktopCountrySource>;

}  // namespace Lexigrove::Platform
