#pragma once
// The desktop's web view: WebKitGTK in a borderless window laid over the
// game's window at the view's pixel margins, moved with it every frame and
// hidden while the game's window is minimised or a native alert is up. The
// GTK main context is pumped from the frame loop without blocking it; links
// reach the game through the app-callback scheme caught in the navigation
// policy. Without an X display (headless and offscreen runs, or no DISPLAY)
// the provider is unavailable and its views only log their addresses.
#include <functional>
#include <string>
#include <vector>

#include "platform/WebView.h"

namespace Lexigrove::Platform {

// Where the game's window is: its client area in screen points.
struct HostWindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
  float pixelScale = 1.0f;  // pixels per point
  bool shown = false;       // mapped and not minimised
};

class DesktopWebView;

class DesktopWebViews : public WebViewProvider {
 public:
  // Opens GTK on the X display once per process; without one the provider
  // stays unavailable.
  explicit DesktopWebViews(std::function<HostWindowGeometry()> hostWindow);
  ~DesktopWebViews() override;
  DesktopWebViews(const DesktopWebViews&) = delete;
  DesktopWebViews& operator=(const DesktopWebViews&) = delete;

  bool available() const override { return available_; }
  std::unique_ptr<WebViewClient> Create() override;
  void Pump() override;
  void SetCovered(bool covered) override { covered_ = covered; }

  // True while one of the views is on screen.
  bool anyViewShown() const;
  // Writes what the screen shows over the game's window (the game and any
  // view over it) as PNG, after letting the views paint. False without a
  // display or when the file cannot be written.
  bool CaptureHostWindow(const std::string& path);

 private:
  friend class DesktopWebView;
  std::function<HostWindowGeometry()> hostWindow_;
  bool available_ = false;
  bool covered_ = false;
  std::vector<DesktopWebView*> views_;
};

}  // namespace Lexigrove::Platform
