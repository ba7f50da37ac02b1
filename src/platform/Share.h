#pragma once
// Sharing a text the player chose to share. A phone or a web page offers its
// share sheet; the desktop puts the text on the system clipboard. The answer
// comes back once, on the main thread, possibly later (a sheet the player
// closes).
#include <functional>
#include <string>

#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {

enum class ShareOutcome {
  SHARED,     // a share sheet took it
  COPIED,     // it is on the clipboard
  CANCELLED,  // the player closed the share sheet
  FAILED      // nowhere to put it
};

class ShareClient {
 public:
  virtual ~ShareClient() = default;
  virtual void ShareText(const std::string& text, std::function<void(ShareOutcome)> done) = 0;
};

// The desktop's way: the system clipboard, through the engine's clipboard
// (which the backend provides where it has a display).
class ClipboardShare : public ShareClient {
 public:
  void ShareText(const std::string& text, std::function<void(ShareOutcome)> done) override;
};

using Share = ClientRegistry<ShareClient, ClipboardShare>;

}  // namespace Lexigrove::Platform
