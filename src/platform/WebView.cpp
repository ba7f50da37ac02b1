#include "platform/WebView.h"

#include "engine/Log.h"

namespace Lexigrove::Platform {
namespace {

class UnavailableWebView : public WebViewClient {
 public:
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

bool CallbackMessage(const std::string& address, std::string& message) {
  const std::string prefix = std::string(WEB_VIEW_CALLBACK_SCHEME) + ":";
  if (address.compare(0, prefix.size(), prefix) != 0) return false;
  message = address.substr(prefix.size());
  return true;
}

}  // namespace Lexigrove::Platform
