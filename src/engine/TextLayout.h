#pragma once
// Breaking text into lines that fit a width, and shrinking a font size until
// text fits, given a way to measure a line.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

using MeasureLine = std::function<float(const std::string& line)>;

// Lines of at most maxWidth, broken at spaces (and always at '\n'). A word
// wider than maxWidth stands on a line of its own.
std::vector<std::string> WrapText(const std::string& text, float maxWidth, const MeasureLine& measure);

// The largest size from fontSize down to minFontSize at which every line
// (measured at fontSize, widths scaling with the size) fits maxWidth.
float FitFontSize(const std::vector<std::string>& lines, float fontSize, float minFontSize, float maxWidth,
                  const MeasureLine& measureAtFontSize);

}  // namespace Engine
