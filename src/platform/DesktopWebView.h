#pragma once
// The desktop's web view provider. The views themselves are WebKitGTK in a
// borderless window over the game's window (platform/webkit, a module of its
// own); this provider reads that module only when it is first needed, so that
// headless, offscreen and page-less runs never load GTK or WebKit, and a
// window maps none of it until the first page is asked for. StartLoading reads
// it ahead on a worker; the first view then opens GTK on the X display. Without a
// display, or without the module or its libraries, the provider is
// unavailable and its views only log their addresses.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/WebKitModule.h"
#include "platform/WebView.h"

namespace Lexigrove::Platform {

class DesktopWebViews : public WebViewProvider {
 public:
  // The module is read from modulePath (by default ModulePath()).
  explicit DesktopWebViews(std::function<HostWindowGeometry()> hostWindow,
                           std::string modulePath = ModulePath());
  ~DesktopWebViews() override;
  DesktopWebViews(const DesktopWebViews&) = delete;
  DesktopWebViews& operator=(const DesktopWebViews&) = delete;

  // Reads the module on a worker thread; a later first view finds it ready.
  void StartLoading() { BeginLoading(); }
  // True once the module is being read, or was (by StartLoading or a first view).
  bool loadingStarted() const { return loadStarted_; }

  // Opens the views' side (waiting for the module if need be) when asked.
  bool available() const override;
  std::unique_ptr<WebViewClient> Create() override;
  // Nothing to do until a view was opened.
  void Pump() override;
  void SetCovered(bool covered) override;

  // True while one of the views is on screen.
  bool anyViewShown() const;
  // Writes what the screen shows over the game's window (the game and any
  // view over it) as PNG, after letting the views paint. False without a
  // display or when the file cannot be written.
  bool CaptureHostWindow(const std::string& path);

  // Where the module is looked for: beside the program, then where the build put it.
  static std::string ModulePath();

 private:
  void BeginLoading() const;
  WebKitViews* Open() const;

  std::function<HostWindowGeometry()> hostWindow_;
  std::string modulePath_;
  bool covered_ = false;
  mutable std::thread loader_;
  mutable bool loadStarted_ = false;
  mutable bool opened_ = false;
  mutable CreateWebKitViewsFunction create_ = nullptr;
  mutable std::string loadError_;
  mutable std::unique_ptr<WebKitViews> views_;
};

}  // namespace Lexigrove::Platform
