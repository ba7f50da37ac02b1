#pragma once
// Number parsing that every standard library the game builds with can do.
// Whole numbers go through std::from_chars; floating-point numbers do not,
// because libc++ 13 (the WebAssembly build's) has no floating-point
// from_chars. They are read with the classic "C" locale, so a decimal comma
// locale set by a library never changes what "0.5" means.
#include <charconv>
#include <string_view>
#include <type_traits>

namespace Engine {

// Parses the whole of text as a number of type T: no leading spaces, no '+',
// nothing left over. Returns false (out unchanged) otherwise or when the value
// does not fit.
bool ParseDouble(std::string_view text, double& out);

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    double value = 0;
    if (!ParseDouble(text, value)) return false;
    out = static_cast<T>(value);
    return true;
  } else {
    const char* end = text.data() + text.size();
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
  }
}

}  // namespace Engine
