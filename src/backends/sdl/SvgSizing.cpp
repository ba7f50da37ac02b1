/*
 * Rewrites the start tag of an SVG document's root element as text, leaving everything before and
 * after it untouched. FindRoot locates the tag, a small scanner collects its attributes, and the
 * tag is then written anew with the requested size. Malformed markup gives nullopt instead of a
 * guess, so the caller must be ready for no result.
 */
#include "backends/sdl/SvgSizing.h"

#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Engine::Sdl {
namespace {

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Where the root element's tag starts ('<'), skipping the XML declaration,
// processing instructions, comments and the doctype; npos if none.
std::size_t FindRoot(const std::string& doc) {
  std::size_t at = 0;
  while ((at = doc.find('<', at)) != std::string::npos) {
    if (doc.compare(at, 4, "<!--") == 0) {
      // The search starts behind the opening marker, and the whole comment is jumped over, so a
      // '<' inside it is not taken for a tag.
      at = doc.find("-->", at + 4);
      if (at == std::string::npos) return at;
      at += 3;
    } else if (doc.compare(at, 2, "<?") == 0) {
      at = doc.find("?>", at + 2);
      if (at == std::string::npos) return at;
      at += 2;
    } else if (doc.compare(at, 2, "<!") == 0) {
      at = doc.find('>', at + 2);
      if (at == std::string::npos) return at;
      at += 1;
    } else {
      // The character after the name must end it, so that a longer name such as "<svgx" is not
      // taken for the root.
      const std::size_t next = at + 4;
      if (doc.compare(at, 4, "<svg") == 0 && next < doc.size() &&
          (IsSpace(doc[next]) || doc[next] == '>' || doc[next] == '/'))
        return at;
      return std::string::npos;  // the root is something else
    }
  }
  return std::string::npos;
}

struct Attribute {
  std::string name;
  std::string value;
  char quote;
};

// The leading number of a length ("24", "24px", "2.5e1").
std::optional<double> Number(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // lengths; all of them count as no length given.
  if (end == begin || !(value > 0)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> StretchSvg(const std::string& document, int width, int height) {
  const std::size_t start = FindRoot(document);
  if (start == std::string::npos) return std::nullopt;

  // Read the root's attributes up to the end of its start tag.
  std::vector<Attribute> attributes;
  std::size_t at = start + 4;
  const std::size_t size = document.size();
  std::size_t tagEnd = std::string::npos;  // index of "/>" or ">"
  while (at < size) {
    while (at < size && IsSpace(document[at])) ++at;
    if (at >= size) break;
    if (document[at] == '>' || document.compare(at, 2, "/>") == 0) {
      tagEnd = at;
      break;
    }
    const std::size_t nameStart = at;
    while (at < size && !IsSpace(document[at]) && document[at] != '=' && document[at] != '>' &&
           document[at] != '/')
      ++at;
    Attribute attribute{document.substr(nameStart, at - nameStart), "", '"'};
    while (at < size && IsSpace(document[at])) ++at;
    if (at < size && document[at] == '=') {
      ++at;
      while (at < size && IsSpace(document[at])) ++at;
      // Unquoted values are refused, since only a quote tells where the value ends.
      if (at >= size || (document[at] != '"' && document[at] != '\'')) return std::nullopt;
      attribute.quote = document[at];
      const std::size_t valueEnd = document.find(attribute.quote, at + 1);
      if (valueEnd == std::string::npos) return std::nullopt;
      attribute.value = document.substr(at + 1, valueEnd - at - 1);
      at = valueEnd + 1;
    }
    // A stray '/' gives an empty name without moving the position, so going on would loop forever.
    if (attribute.name.empty()) return std::nullopt;
    attributes.push_back(std::move(attribute));
  }
  if (tagEnd == std::string::npos) return std::nullopt;

  std::optional<std::string> viewBox;
  std::optional<double> ownWidth, ownHeight;
  // Attributes to carry over. The four that size the root are left out because they are written
  // again below, and an attribute may appear only once in a tag.
  std::string kept;
  for (const Attribute& a : attributes) {
    if (a.name == "viewBox") {
      viewBox = a.value;
    } else if (a.name == "width") {
      ownWidth = Number(a.value);
    } else if (a.name == "height") {
      ownHeight = Number(a.value);
    } else if (a.name != "preserveAspectRatio") {
      kept += ' ' + a.name + '=' + a.quote + a.value + a.quote;
    }
  }
  if (!viewBox) {
    if (!ownWidth || !ownHeight) return std::nullopt;
    // A 24 by 12 root gets "0 0 24.000000 12.000000", the same area it showed before.
    viewBox = "0 0 " + std::to_string(*ownWidth) + ' ' + std::to_string(*ownHeight);
  }

  std::string result = document.substr(0, start);
  result += "<svg";
  result += kept;
  result += " viewBox=\"" + *viewBox + "\" width=\"" + std::to_string(width) + "\" height=\"" +
            std::to_string(height) + "\" preserveAspectRatio=\"none\"";
  // Starts at the tag's own end, so a self-closing root stays self-closing.
  result += document.substr(tagEnd);
  return result;
}

}  // namespace Engine::Sdl
