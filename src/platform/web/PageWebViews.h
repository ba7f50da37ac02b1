#pragma once
// The web views of a web page: the game's own pages (shipped under the
// resources' web/ folder, served beside the game) show in a frame laid over
// the canvas at the view's pixel margins; any other address opens in a new
// tab, and the view closes itself (it sends "exit"). A link to the
// app-callback scheme in a framed page reaches the game as a message.
#include <map>
#include <memory>
#include <string>

#include "platform/WebView.h"

namespace Lexigrove::Platform {

class PageWebViews : public WebViewProvider {
 public:
  bool available() const override { return true; }
  std::unique_ptr<WebViewClient> Create() override;
  void SetCovered(bool covered) override;
  // Hands the pages' events (loaded, messages) to the game, in the frame.
  void Pump() override;

  // The page address of a shipped page ("file:///assets/web/license.html?a=b"
  // -> "web/license.html?a=b"), or nothing for any other address.
  static bool PageAddress(const std::string& address, std::string& pageAddress);
};

}  // namespace Lexigrove::Platform
