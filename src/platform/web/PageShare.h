#pragma once
// Sharing from a web page: the browser's share sheet (the Web Share API)
// where it has one, else the page's clipboard (the Clipboard API). The answer
// arrives from the browser's event loop and reaches the game in the next
// frame.
#include "platform/Share.h"

namespace Lexigrove::Platform {

class PageShare : public ShareClient {
 public:
  void ShareText(const std::string& text, std::function<void(ShareOutcome)> done) override;
};

}  // namespace Lexigrove::Platform
