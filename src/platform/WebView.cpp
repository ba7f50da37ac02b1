#include "platform/WebView.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PercentEncoding.h"
#include "platform/Http.h"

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

// An address without its fragment and with its escapes read, so that the
// spellings of one page compare equal.
std::string Comparable(const std::string& address) {
  const std::string page = address.substr(0, address.find('#'));
  return Engine::PercentDecode(page).value_or(page);
}

}  // namespace

NavigationDecision DecideNavigation(const std::string& address, const std::string& requested,
                                    bool isRedirect) {
  const bool web = IsHttpAddress(address);
  if (Engine::Application::ShippedResourcePath(address)) return NavigationDecision::LoadInside;
  if (!requested.empty() && Comparable(address) == Comparable(requested))
    return NavigationDecision::LoadInside;
  // The page asked for may have moved: its server's redirect is followed.
  if (web && isRedirect) return NavigationDecision::LoadInside;
  if (web) return NavigationDecision::OpenInBrowser;
  return NavigationDecision::Refuse;
}

std::unique_ptr<WebViewClient> UnavailableWebViews::Create() {
  return std::make_unique<UnavailableWebView>();
}

}  // namespace Lexigrove::Platform
