#pragma once
// What the game and its WebKitGTK module say to each other. The module
// (platform/webkit) holds every call into GTK and WebKit; the game reads it
// only when a window first needs a page, so a run without pages never loads
// those libraries (tens of megabytes and about a tenth of a second at start).
#include <functional>
#include <string>

#include "platform/WebView.h"

namespace Lexigrove::Platform {

// Where the game's window is: its client area in screen points.
struct HostWindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
  float pixelScale = 1.0f;  // pixels per point
  bool shown = false;       // mapped and not minimised
};

struct WebKitHost {
  std::function<HostWindowGeometry()> hostWindow;
  // One log line from the module, an error or for information.
  std::function<void(bool isError, const std::string& line)> log;
  // Where a navigation goes (DecideNavigation), and the system's browser.
  std::function<NavigationDecision(const std::string& address, const std::string& requested, bool isRedirect)>
      decideNavigation;
  std::function<void(const std::string& address)> openInBrowser;
};

// The module's provider: views in borderless windows over the game's window.
class WebKitViews : public WebViewProvider {
 public:
  // True while one of the views is on screen.
  virtual bool anyViewShown() const = 0;
  // Writes what the screen shows over the game's window as PNG.
  virtual bool CaptureHostWindow(const std::string& path) = 0;
};

// The module's one entry point: opens GTK on the X display (once a process)
// and returns a provider, unavailable without a display. The caller owns it.
using CreateWebKitViewsFunction = WebKitViews* (*)(const WebKitHost& host);
inline constexpr const char* CREATE_WEBKIT_VIEWS_SYMBOL = "LexigroveCreateWebKitViews";

}  // namespace Lexigrove::Platform
