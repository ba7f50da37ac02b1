/*
 * Fills lines greedily, paragraph by paragraph, and scales a font size in proportion to the widest
 * line.
 */
#include "engine/TextLayout.h"

#include <algorithm>
#include <sstream>

namespace Engine {

std::vector<std::string> WrapText(const std::string& text, float maxWidth, const MeasureLine& measure) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      std::string candidate = line;
      if (!candidate.empty()) candidate += ' ';
      candidate += word;
      // The first word is taken unmeasured, so an overwide one puts no empty line before itself.
      if (line.empty() || measure(candidate) <= maxWidth) {
        line = candidate;
      } else {
        lines.push_back(line);
        line = word;
      }
    }
    // A blank paragraph keeps its empty line.
    lines.push_back(line);
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

float FitFontSize(const std::vector<std::string>& lines, float fontSize, float minFontSize, float maxWidth,
                  const MeasureLine& measureAtFontSize) {
  float widest = 0;
  for (const auto& line : lines) widest = std::max(widest, measureAtFontSize(line));
  if (widest <= maxWidth || widest <= 0) return fontSize;
  // Size 40 with widest 200 and maxWidth 150 gives 30; a minimum of 32 would win.
  return std::max(minFontSize, fontSize * maxWidth / widest);
}

}  // namespace Engine
