// The consent-region test: where the country code comes from (SIM, network
// unless the phone is a CDMA one, locale), the codes that count, and the
// desktop's locale variables; the small helpers beside it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/core/Helper.h"
#include "platform/Country.h"
#include "support/Fakes.h"

namespace {

using Lexigrove::Utils::Helper;
namespace Platform = Lexigrove::Platform;

// One row holds what the faked phone answers and what the check must conclude from it. Absent and
// empty differ: for the SIM, nullopt is no answer and "" an empty one, and both must send the
// search on to the next source. For the locale, nullopt means there is no locale, while "" means a
// locale that names no country.
struct CountryCase {
  const char* name;
  std::optional<std::string> sim;
  bool cdma;
  std::optional<std::string> network;
  std::optional<std::string> locale;  // the default locale's country; nothing: no locale at all
  bool inRegion;
  const char* logged;  // the country the test reports having found
};

class ConsentCountryTest : public ::testing::TestWithParam<CountryCase> {};

// Judges each row by two results, because the returned flag alone could be right for the wrong
// reason. In SimDe, for example, the logged "DE" proves that the SIM decided and not the network's
// "us".
TEST_P(ConsentCountryTest, FindsTheCountryInOrderAndComparesItWithTheRegion) {
  const CountryCase& c = GetParam();
  Platform::FakeCountrySource source;
  source.telephony.simCountryIso = c.sim;
  source.telephony.isCdmaPhone = c.cdma;
  source.telephony.networkCountryIso = c.network;
  source.locale.hasLocale = c.locale.has_value();
  // For "" the fake's country is left untouched while hasLocale is already true, which builds the
  // case of a locale without a country.
  if (c.locale && !c.locale->empty()) source.locale.country = c.locale;
  // The source is a local of this test, so the registration must be undone with Set(nullptr)
  // before the function returns, or a later check would use a dead object.
  Platform::Country::Set(&source);
  bool inRegion = false;
  bool logged = false;
  {
    Engine::LogCapture log;
    inRegion = Helper::CheckIfGDPRCountry();
    // The whole line must match, so an expected "" demands that nothing follows "iso: ". The table
    // gives "de" and expects "DE", so the code is put in upper case before it is logged.
    for (const Engine::LogLine& line : log.Lines())
      logged = logged || line.text == std::string("CheckIfGDPRCountry country iso: ") + c.logged;
  }
  Platform::Country::Set(nullptr);
  EXPECT_EQ(inRegion, c.inRegion);
  EXPECT_TRUE(logged) << c.logged;
}

// SimUs has a network and a locale inside the region and still gives false, since the first usable
// code ends the search. CdmaWithoutSimTakesTheLocale skips the network's "fr" and ends at GB.
// "deu" is not a two-letter code, so the search moves on to AT. NO is found and logged but does
// not count as inside the region.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentCountryTest,
    ::testing::Values(
        CountryCase{"SimDe", "de", false, "us", "US", true, "DE"},
        CountryCase{"SimUs", "us", false, "de", "DE", false, "US"},
        CountryCase{"CdmaWithoutSimTakesTheLocale", std::nullopt, true, "fr", "GB", true, "GB"},
        CountryCase{"CdmaWithoutSimOutsideTheRegion", std::nullopt, true, "fr", "BR", false, "BR"},
        CountryCase{"NetworkWhenNoSim", "", false, "it", "US", true, "IT"},
        CountryCase{"ThreeLetterNetworkTakesTheLocale", std::nullopt, false, "deu", "AT", true, "AT"},
        CountryCase{"LocaleOnly", std::nullopt, false, std::nullopt, "se", true, "SE"},
        CountryCase{"NoneAtAll", std::nullopt, false, std::nullopt, std::nullopt, false, ""},
        CountryCase{"ALocaleWithoutACountry", std::nullopt, false, std::nullopt, "", false, ""},
        CountryCase{"NorwayIsOutside", "no", false, std::nullopt, std::nullopt, false, "NO"}),
    [](const auto& info) { return std::string(info.param.name); });

// A failing service must not end the search: the telephony error is logged and the locale's "pl"
// still gives true.
TEST(ConsentCountryErrors, AFailingServiceIsLoggedAndTheNextStepDecides) {
  Platform::FakeCountrySource source;
  source.telephony.error = "no telephony service";
  source.locale.hasLocale = true;
  source.locale.country = "pl";
  Platform::Country::Set(&source);
  Engine::LogCapture log;
  EXPECT_TRUE(Helper::CheckIfGDPRCountry());
  // The telephony error is still set, so this second call meets both failures and has no code left
  // to compare.
  source.locale.error = "no locale service";
  EXPECT_FALSE(Helper::CheckIfGDPRCountry()) << "with both failing the code is empty";
  Platform::Country::Set(nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "CheckIfGDPRCountry: no telephony service"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "CheckIfGDPRCountry: no locale service"));
}

// In the table nullptr leaves a variable unset and "" sets it to nothing; an empty LC_ALL passes
// the choice on to LC_MESSAGES. "C" and "POSIX" do end the search: with LC_ALL "C" the DE in LANG
// is not used, so there is a locale but no country.
TEST(DesktopCountry, TheLocaleComesFromLcAllThenLcMessagesThenLang) {
  struct Env {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::optional<std::string> country;
    bool hasLocale;
  };
  const Env cases[] = {
      {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "DE", true},
      {"", "fr_FR.UTF-8", "en_US.UTF-8", "FR", true},
      {nullptr, nullptr, "en_GB@euro", "GB", true},
      {"C", nullptr, "de_DE.UTF-8", std::nullopt, true},
      {nullptr, "POSIX", nullptr, std::nullopt, true},
      {nullptr, nullptr, "de", std::nullopt, true},
      {nullptr, nullptr, nullptr, std::nullopt, false},
  };
  const Platform::DesktopCountrySource desktop;
  for (const Env& env : cases) {
    // Each row sets or clears all three variables, because the environment outlives a row and may
    // already hold values from the shell. The 1 makes setenv replace an existing value.
    auto set = [](const char* name, const char* value) {
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    };
    set("LC_ALL", env.lcAll);
    set("LC_MESSAGES", env.lcMessages);
    set("LANG", env.lang);
    const Platform::LocaleCountry locale = desktop.Locale();
    EXPECT_EQ(locale.country, env.country) << (env.lang ? env.lang : "-");
    EXPECT_EQ(locale.hasLocale, env.hasLocale);
  }
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
  EXPECT_FALSE(desktop.Telephony().simCountryIso) << "a desktop has no SIM unless it is given one";
}

// The platform name is shared state of the application, so it is saved first and put back after
// the last name is checked.
TEST(HelperTest, PlatformNamesAndEscapedAddresses) {
  const std::string saved = Engine::Application::platform();
  Engine::Application::SetPlatform("Android");
  EXPECT_EQ(Helper::GetPlatform(), "Android");
  Engine::Application::SetPlatform("IPhonePlayer");
  EXPECT_EQ(Helper::GetPlatform(), "iOS");
  Engine::Application::SetPlatform("LinuxPlayer");
  EXPECT_EQ(Helper::GetPlatform(), "Linux");
  Engine::Application::SetPlatform("WebGLPlayer");
  EXPECT_EQ(Helper::GetPlatform(), "Web");
  Engine::Application::SetPlatform("");
  EXPECT_EQ(Helper::GetPlatform(), "");
  Engine::Application::SetPlatform(saved);

  // A space becomes %20 and not a plus sign, and a real plus becomes %2B, so the two stay
  // distinct.
  EXPECT_EQ(Helper::EscapeURL("a b+c"), "a%20b%2Bc");
  EXPECT_EQ(Helper::EscapeURL("Lexigrove - Support (v1)"), "Lexigrove%20-%20Support%20%28v1%29");
  EXPECT_EQ(Helper::EscapeURL("Zeit: 12/23\n"), "Zeit%3A%2012%2F23%0A");
  // Escaping works on bytes: the two UTF-8 bytes of one accented letter give two escapes.
  EXPECT_EQ(Helper::EscapeURL("\xC3\xA9"), "%C3%A9");
  // The address depends on the machine running the test and may be empty, so only its shape of
  // three dots is checked.
  const std::string ip = Helper::GetLocalIPv4();
  if (!ip.empty()) {
    EXPECT_EQ(std::count(ip.begin(), ip.end(), '.'), 3) << ip;
  }
}

}  // namespace
