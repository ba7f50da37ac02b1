#pragma once
// The one percent-encoder of addresses (RFC 3986): every byte but letters,
// digits and "-_.~" (and the characters the caller keeps, such as "/" in a
// path) becomes "%XX" in upper-case hex; a space is "%20", never "+".
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

std::string PercentEncode(std::string_view text, std::string_view alsoKept = {});
// The text with every "%XX" turned back into its byte; nothing when a "%" is
// not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace Engine
