#pragma once
// The embedded web view of the platform layer: one web page laid over the
// game's screen between pixel margins. Links never navigate inside the game:
// a page calls back into the game by navigating to an address of the
// app-callback scheme (WEB_VIEW_CALLBACK_SCHEME, a colon, then the message),
// which the view catches and hands over as a message.
//
// A phone build installs the platform's web view; the desktop provider is
// DesktopWebViews (WebKitGTK in a borderless window over the game's window,
// read from its own module when a window first shows a page);
// without a display the provider is unavailable and a view only logs the
// address it was asked to load; tests install FakeWebViews.
#include <functional>
#include <memory>
#include <string>

#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {

// The scheme a page uses to send the game a message: "lexigrove:exit".
inline constexpr const char* WEB_VIEW_CALLBACK_SCHEME = "lexigrove";

struct WebViewCallbacks {
  // A message sent through the app-callback scheme (the address without the
  // scheme and its colon).
  std::function<void(const std::string&)> onMessage;
  // A page finished loading without an error; its address.
  std::function<void(const std::string&)> onLoaded;
  // A load failed; the reason.
  std::function<void(const std::string&)> onError;
  // A page started loading; its address.
  std::function<void(const std::string&)> onStarted;
};

struct WebViewOptions {
  bool transparent = false;
  bool zoom = true;
  std::string userAgent;  // empty: the view's own
};

// One embedded view. Every callback runs on the main thread, while the
// provider is pumped by the frame loop.
class WebViewClient {
 public:
  virtual ~WebViewClient() = default;
  virtual void Init(WebViewCallbacks callbacks, const WebViewOptions& options) = 0;
  // Distances in screen pixels from the game screen's left, top, right and bottom edges.
  virtual void SetMargins(int left, int top, int right, int bottom) = 0;
  virtual void SetVisibility(bool visible) = 0;
  virtual void LoadURL(const std::string& url) = 0;
  // Runs a script in the page now showing.
  virtual void EvaluateJS(const std::string& script) = 0;
};

class WebViewProvider {
 public:
  virtual ~WebViewProvider() = default;
  // False where no page can be shown (no display): views only log.
  virtual bool available() const = 0;
  virtual std::unique_ptr<WebViewClient> Create() = 0;
  // Lets the views do their work; called once a frame, never blocks.
  virtual void Pump() {}
  // While something of the platform (a native alert) must be seen above the
  // game, the views step aside.
  virtual void SetCovered(bool /*covered*/) {}
};

// A provider whose views show nothing and log each address they are asked to load.
class UnavailableWebViews : public WebViewProvider {
 public:
  bool available() const override { return false; }
  std::unique_ptr<WebViewClient> Create() override;
};

// The provider in use; with none installed, an unavailable one.
using WebViews = ClientRegistry<WebViewProvider, UnavailableWebViews>;

// What a view does with a navigation, wherever it comes from (a link, a
// form, a script, a link added after the page loaded): the page it was asked
// to load (and its server's redirects) and the game's own shipped pages load
// inside; any other http or https page goes to the system's browser; any
// other address is refused. (Callback addresses are messages, taken before.)
enum class NavigationDecision { LoadInside, OpenInBrowser, Refuse };
NavigationDecision DecideNavigation(const std::string& address, const std::string& requested,
                                    bool isRedirect);

// The message of an app-callback address ("lexigrove:exit" -> "exit"), or
// nothing when the address is of another scheme.
inline bool CallbackMessage(const std::string& address, std::string& message) {
  const std::string prefix = std::string(WEB_VIEW_CALLBACK_SCHEME) + ":";
  if (address.compare(0, prefix.size(), prefix) != 0) return false;
  message = address.substr(prefix.size());
  return true;
}

}  // namespace Lexigrove::Platform
