/*
 * Opens a web page over a background and handles the messages it sends back. LoadPage creates a
 * fresh view, wires its callbacks and loads the address; once loaded, a script rewrites the links
 * so that they reach OnMessage, which opens web addresses in the system browser or closes the
 * page. The loaded and message callbacks carry their page's number and do nothing once pageCount_
 * has moved on. Clear has to run before another LoadPage, which overwrites the pointers to the
 * open view.
 */
#include "game/consent/WebViewManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PercentEncoding.h"
#include "engine/Scene.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"

namespace Lexigrove::WebView {
namespace {

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// The address as a view takes it: spaces, quotes and letters beyond ASCII
// percent-encoded; what gives the address its shape is kept.
std::string EncodedForTheView(const std::string& url) {
  // The percent sign is among the kept characters, so an address already encoded is not encoded
  // twice.
  return Engine::PercentEncode(url, ":/?#[]@!$&'()*+,;=%");
}

}  // namespace

// Reading href gives the absolute address, so relative links on a web page pass the prefix test in
// OnMessage as well.
const std::string WebViewManager::kLinkRewriteScript =
    std::string(
        "(function(){var a=document.getElementsByTagName('a');"
        "for(var i=0;i<a.length;i++){a[i].href='") +
    Platform::WEB_VIEW_CALLBACK_SCHEME + ":'+a[i].href;}})();";

// Drops the comment marks in the header of the first "more-apps" element, which brings the markup
// inside them to life, and points the back address at the "exit" message. It relies on that
// element, so it is sent only to pages of that type.
const std::string WebViewManager::kBackLinkScript =
    std::string(
        "(function(){var h=document.getElementsByClassName('more-apps')[0]"
        ".getElementsByTagName('header')[0];"
        "h.innerHTML=h.innerHTML.split('<!--').join('').split('-->').join('')"
        ".replace('cocos2dx:back','") +
    Platform::WEB_VIEW_CALLBACK_SCHEME + ":exit');})();";

void WebViewObject::Init(Platform::WebViewCallbacks callbacks, const Platform::WebViewOptions& options) {
  // Until this client exists the other calls do nothing, so Init has to come first.
  client_ = Platform::WebViews::Get().Create();
  client_->Init(std::move(callbacks), options);
}

void WebViewObject::SetMargins(int left, int top, int right, int bottom) {
  if (client_) client_->SetMargins(left, top, right, bottom);
}

void WebViewObject::SetVisibility(bool visible) {
  if (client_) client_->SetVisibility(visible);
}

void WebViewObject::LoadURL(const std::string& url) {
  if (client_) client_->LoadURL(url);
}

void WebViewObject::EvaluateJS(const std::string& script) {
  if (client_) client_->EvaluateJS(script);
}

void WebViewManager::Awake() {
  background = gameObject()->FindChild(Names::kBackground);
  container = gameObject()->FindChild(Names::kContainer);
  if (!background || !container)
    Engine::Log::Error("WebViewManager: no \"Background\" or \"Container\" below \"" + gameObject()->name +
                       "\".");
}

void WebViewManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  cameraManager = mainManager->cameraManager;
  if (!background) return;
  background->transform.localScale = {cameraManager->orthoWidth(), cameraManager->orthoHeight(), 0.0f};
  background->SetActive(false);
}

void WebViewManager::LoadPage(const std::string& url, int leftMargin, int rightMargin, int topMargin,
                              int bottomMargin, const std::string& pageType) {
  if (background && !background->activeSelf()) background->SetActive(true);
  Engine::GameObject& parent = container ? *container : *gameObject();
  webViewHolder = &parent.CreateChild("WebViewObject");
  webViewObject = &webViewHolder->AddComponent<WebViewObject>();
  // One page, then Clear, then another page takes the count through 1, 2 and 3: a late callback
  // holding 1 no longer matches.
  const int page = ++pageCount_;
  Platform::WebViewCallbacks callbacks;
  callbacks.onMessage = [this, page](const std::string& message) { OnMessage(page, message); };
  callbacks.onLoaded = [this, page, pageType](const std::string&) { OnPageLoaded(page, pageType); };
  // Load errors and page starts are ignored: the view shows what the platform shows.
  callbacks.onError = [](const std::string&) {};
  callbacks.onStarted = [](const std::string&) {};
  Platform::WebViewOptions options;
  options.transparent = false;
  options.zoom = true;
  webViewObject->Init(std::move(callbacks), options);
  // SetMargins takes left, top, right, bottom, while this method receives left, right, top,
  // bottom.
  webViewObject->SetMargins(leftMargin, topMargin, rightMargin, bottomMargin);
  webViewObject->SetVisibility(true);
  webViewObject->LoadURL(EncodedForTheView(url));
}

void WebViewManager::Clear() {
  if (webViewHolder) {
    gameObject()->scene().Destroy(webViewHolder);
    webViewHolder = nullptr;
    webViewObject = nullptr;
  }
  // A closed page's late callbacks find no page of theirs.
  ++pageCount_;
  currentPageType_.clear();
  if (background) background->SetActive(false);
}

void WebViewManager::OnPageLoaded(int page, const std::string& pageType) {
  if (page != pageCount_ || !webViewObject) return;
  // Links first: the other way round, an exit link written by the second script would get the
  // scheme twice and no longer arrive as "exit".
  webViewObject->EvaluateJS(kLinkRewriteScript);
  if (pageType == kMoreAppsPageType) webViewObject->EvaluateJS(kBackLinkScript);
  currentPageType_ = pageType;
}

void WebViewManager::OnMessage(int page, const std::string& message) {
  if (page != pageCount_) return;
  // Only web addresses leave the game, and only for the system browser.
  if (StartsWith(message, "http://") || StartsWith(message, "https://")) {
    Engine::Application::OpenURL(message);
  } else if (message == "exit") {
    Clear();
  }
}

}  // namespace Lexigrove::WebView
