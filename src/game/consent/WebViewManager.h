#pragma once
// One web page at a time inside the game, in the platform's embedded web
// view laid over the screen between pixel margins, over a backdrop. Every
// link of a loaded page is rewritten to call back into the game, which opens
// web addresses in the system browser; the more-apps page also gets a
// working back link that closes it. Sits on "WebViewManager".
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/core/Managers.h"
#include "platform/WebView.h"

namespace Lexigrove::WebView {

// The embedded web view on its holder object: the platform's view lives as
// long as the holder does.
class WebViewObject : public Engine::Behaviour {
 public:
  void Init(Platform::WebViewCallbacks callbacks, const Platform::WebViewOptions& options);
  void SetMargins(int left, int top, int right, int bottom);
  void SetVisibility(bool visible);
  void LoadURL(const std::string& url);
  void EvaluateJS(const std::string& script);

 private:
  std::unique_ptr<Platform::WebViewClient> client_;
};

class WebViewManager : public Engine::Behaviour {
 public:
  // The page type of the more-apps page; the consent pages have the empty type.
  static inline const std::string kMoreAppsPageType = "moreapps";
  // Prefixes every anchor's address with the app-callback scheme.
  static const std::string kLinkRewriteScript;
  // Uncomments the more-apps page's header and points its back link at "exit".
  static const std::string kBackLinkScript;

  MainManager* mainManager = nullptr;
  CameraManager* cameraManager = nullptr;
  // The child "Background": a backdrop behind the web view while a page is open.
  Engine::GameObject* background = nullptr;
  // The child "Container": parent of the web view's holder.
  Engine::GameObject* container = nullptr;
  // Created for each page; absent while no page is open.
  Engine::GameObject* webViewHolder = nullptr;
  WebViewObject* webViewObject = nullptr;
  // The type of the open page once it has loaded; empty otherwise.
  const std::string& currentPageType() const { return currentPageType_; }

  // Finds "Background" and "Container".
  void Awake() override;
  // Keeps the root and its camera; fits the backdrop to the camera's view and hides it.
  void Init(MainManager* mainManager);
  // Opens a page between margins in screen pixels from the screen's edges.
  void LoadPage(const std::string& url, int leftMargin, int rightMargin, int topMargin, int bottomMargin,
                const std::string& pageType);
  // Closes the page: the web view goes, the type is emptied, the backdrop hides.
  void Clear();

 private:
  void OnMessage(int page, const std::string& message);
  void OnPageLoaded(int page, const std::string& pageType);

  std::string currentPageType_;
  // Counts the pages opened, so that a closed page's late callbacks are ignored.
  int pageCount_ = 0;
};

}  // namespace Lexigrove::WebView
