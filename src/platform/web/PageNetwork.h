#pragma once
// The network as a web page sees it: the browser's own answer
// (navigator.onLine), and its word when the network comes back.
#include <functional>

#include "engine/Device.h"

namespace Lexigrove::Platform {

bool PageIsOnline();
Engine::NetworkReachability PageNetworkReachability();

// Calls back on the main thread, between frames, each time the browser says
// the network is back ("online"), until the handle is gone.
class PageOnlineListener {
 public:
  explicit PageOnlineListener(std::function<void()> onOnline);
  ~PageOnlineListener();
  PageOnlineListener(const PageOnlineListener&) = delete;
  PageOnlineListener& operator=(const PageOnlineListener&) = delete;

  void Notify() const;

 private:
  std::function<void()> onOnline_;
};

}  // namespace Lexigrove::Platform
