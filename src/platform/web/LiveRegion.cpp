// A page's announcements: a visually hidden ARIA live region ("polite"), made
// by the first announcement, that keeps the last few texts as paragraphs; a
// screen reader reads each one added.
#include <emscripten.h>

#include "platform/Announcer.h"

// clang-format off
EM_JS(void, lexigrove_announce, (const char* text), {
  var region = document.getElementById("lexigrove-announcements");
  if (!region) {
    region = document.createElement("div");
    region.id = "lexigrove-announcements";
    region.setAttribute("role", "status");
    region.setAttribute("aria-live", "polite");
    region.style.cssText = "position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;" +
                           "overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap";
    document.body.appendChild(region);
  }
  var line = document.createElement("p");
  line.textContent = UTF8ToString(text);
  region.appendChild(line);
  while (region.childNodes.length > 8) region.removeChild(region.firstChild);
});
// clang-format on

namespace Lexigrove::Platform {

void PlatformAnnouncer::Announce(const std::string& text) {
  lexigrove_announce(text.c_str());
}

bool PlatformAnnouncer::speaksAloud() const {
  return false;
}

}  // namespace Lexigrove::Platform
