/*
 * Supplies the views used when no page can be shown: each ignores its calls, except that LoadURL
 * logs the address.
 */
#include "platform/WebView.h"

#include "engine/Log.h"

namespace Lexigrove::Platform {
namespace {

class UnavailableWebView : public WebViewClient {
 public:
  // The callbacks are dropped, so a caller waiting for onLoaded or onError hears nothing.
  void Init(WebViewCallbacks, const WebViewOptions&) override {}
  void SetMargins(int, int, int, int) override {}
  void SetVisibility(bool) override {}
  void LoadURL(const std::string& url) override {
    Engine::Log::Info("WebView: no display for a web page; not shown: " + url);
  }
  void EvaluateJS(const std::string&) override {}
};

}  // namespace

std::unique_ptr<WebViewClient> UnavailableWebViews::Create() {
  return std::make_unique<UnavailableWebView>();
}

}  // namespace Lexigrove::Platform
