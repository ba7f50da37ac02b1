#pragma once
// Sizing of hand-written SVG documents before rasterisation. The image loader
// keeps an SVG's aspect ratio when asked for a size; sprites are stretched over
// the size they are drawn at, so the root element is rewritten to that size
// with its view box filling it.
#include <optional>
#include <string>

namespace Engine::Sdl {

// The document with its root <svg> element sized width x height pixels and
// its view box stretched over them (preserveAspectRatio="none"). A root
// without a view box gets one from its width and height. nullopt when there
// is no root element, or neither a view box nor a width and height.
std::optional<std::string> StretchSvg(const std::string& document, int width, int height);

}  // namespace Engine::Sdl
