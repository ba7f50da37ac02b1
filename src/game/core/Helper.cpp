/*
 * Stateless utilities: reversing text by code point, parsing HTML colours, testing for a consent
 * country, and naming the platform, the host's IPv4 address and URL-encoded text. The private
 * functions at the top do the byte-level work: sequence lengths serve the reversal, hex digits the
 * colours, and upper-casing and the two-character test the country codes. Malformed or absent
 * input yields a fallback value, such as a transparent colour, an empty string or false.
 */
#include "game/core/Helper.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PercentEncoding.h"
#include "game/core/Constants.h"
#include "platform/Country.h"

namespace Lexigrove::Utils {
namespace {

// Length of the UTF-8 sequence that starts at text[at], or 1 when the bytes
// there are not a valid sequence.
std::size_t CodePointLength(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  // The lead byte fixes the length. 0xC0, 0xC1 and anything above 0xF4 never start valid UTF-8,
  // and 0x80 to 0xBF are continuation bytes, so these count as one.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return 1;
  // A sequence cut off by the end of the text counts byte by byte; testing this first also keeps
  // the loop below inside the string.
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  return length;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Upper-cases ASCII letters, as the en-US culture does for country codes.
std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool IsTwoCharacters(const std::optional<std::string>& code) {
  return code && code->size() == 2;
}

}  // namespace

// Cuts the text into views of one code point each, then appends them last to first. The bytes 61
// C3 A9 give the views 61 and C3 A9 and the result C3 A9 61, so the two-byte letter survives.
std::string Helper::ReverseString(const std::string& stringValue) {
  std::vector<std::string_view> characters;
  const std::string_view view(stringValue);
  for (std::size_t at = 0; at < stringValue.size();) {
    const std::size_t length = CodePointLength(stringValue, at);
    characters.push_back(view.substr(at, length));
    at += length;
  }
  std::string reversed;
  reversed.reserve(stringValue.size());
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) reversed.append(*it);
  return reversed;
}

Engine::Color Helper::StringToColor(const std::string& colorString) {
  const Engine::Color failed = Engine::Color::Clear();
  if (colorString.empty() || colorString[0] != '#') return failed;
  std::vector<int> digits;
  for (std::size_t i = 1; i < colorString.size(); ++i) {
    const int digit = HexDigit(colorString[i]);
    if (digit < 0) return failed;
    digits.push_back(digit);
  }
  std::vector<float> channels;
  if (digits.size() == 3 || digits.size() == 4) {
    // A single digit stands for itself doubled: d * 17 equals d * 16 + d, so the 8 in "#F80"
    // becomes 136, about 0.53.
    for (int d : digits) channels.push_back(static_cast<float>(d * 17) / 255.0f);
  } else if (digits.size() == 6 || digits.size() == 8) {
    for (std::size_t i = 0; i < digits.size(); i += 2)
      channels.push_back(static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f);
  } else {
    return failed;
  }
  return {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f};
}

bool Helper::CheckIfGDPRCountry() {
  const Platform::CountrySource& source = Platform::Country::Get();
  std::string code;
  const Platform::TelephonyCountry telephony = source.Telephony();
  // A telephony error skips the SIM and the network alike; code stays empty, so the locale is
  // asked next.
  if (!telephony.error.empty()) {
    Engine::Log::Error("CheckIfGDPRCountry: " + telephony.error);
  } else if (IsTwoCharacters(telephony.simCountryIso)) {
    Engine::Log::Info("CheckIfGDPRCountry - checking sim country");
    code = UpperCase(*telephony.simCountryIso);
  } else if (!telephony.isCdmaPhone) {
    // A CDMA phone's network country is not reliable; the locale decides.
    Engine::Log::Info("CheckIfGDPRCountry - checking network country");
    // A network code of another length leaves code empty, which also leads on to the locale.
    if (IsTwoCharacters(telephony.networkCountryIso)) code = UpperCase(*telephony.networkCountryIso);
  }
  if (code.empty()) {
    const Platform::LocaleCountry locale = source.Locale();
    if (!locale.error.empty()) {
      Engine::Log::Error("CheckIfGDPRCountry: " + locale.error);
    } else if (locale.hasLocale) {
      Engine::Log::Info("GetCountryISO - checking locale country");
      if (IsTwoCharacters(locale.country)) code = UpperCase(*locale.country);
    }
  }
  Engine::Log::Info("CheckIfGDPRCountry country iso: " + code);
  const auto& countries = Constants::GDPR_COUNTRIES_ARRAY;
  return std::find(countries.begin(), countries.end(), code) != countries.end();
}

std::string Helper::GetPlatform() {
  const std::string& platform = Engine::Application::platform();
  if (platform == "Android") return "Android";
  if (platform == "IPhonePlayer") return "iOS";
  if (platform == "LinuxPlayer") return "Linux";
  if (platform == "WebGLPlayer") return "Web";
  return "";
}

std::string Helper::GetLocalIPv4() {
  char host[256] = {};
  // The last byte of host stays zero, so a name cut to fit is still terminated.
  if (gethostname(host, sizeof host - 1) != 0) return "";
  addrinfo hints{};
  // Asking for IPv4 results only is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return "";
  std::string address;
  char text[INET_ADDRSTRLEN] = {};
  const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text)) address = text;
  // The list has to be released here; the address has already been copied out as text.
  freeaddrinfo(found);
  return address;
}

std::string Helper::EscapeURL(const std::string& url) {
  // The engine's escaping writes a space as "+" and a "+" as "%2B"; every
  // "+" left then stands for a space and becomes "%20".
  return Engine::PercentEncode(url);
}

}  // namespace Lexigrove::Utils
