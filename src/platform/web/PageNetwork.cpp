/*
 * Answers whether the browser is online and tells registered listeners when it comes back online.
 * Each PageOnlineListener keeps its own address in one shared list while it lives. The browser
 * handler calls lexigrove_web_online, which walks a copy of that list and notifies the entries
 * still present.
 */
#include "platform/web/PageNetwork.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Lexigrove::Platform {
namespace {

std::vector<const PageOnlineListener*>& Listeners() {
  static std::vector<const PageOnlineListener*> listeners;
  return listeners;
}

// clang-format off
EM_JS(int, JsIsOnline, (), {
  return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0;
});

// The flag on Module keeps this to one browser handler however many listeners are made; a second
// handler would notify each listener twice per event.
EM_JS(void, JsListenForOnline, (), {
  if (Module.lexigroveListensForOnline) return;
  Module.lexigroveListensForOnline = true;
  window.addEventListener("online", function () { _lexigrove_web_online(); });
});
// clang-format on

}  // namespace

bool PageIsOnline() {
  return JsIsOnline() != 0;
}

Engine::NetworkReachability PageNetworkReachability() {
  return PageIsOnline() ? Engine::NetworkReachability::ReachableViaLocalArea
                        : Engine::NetworkReachability::NotReachable;
}

PageOnlineListener::PageOnlineListener(std::function<void()> onOnline) : onOnline_(std::move(onOnline)) {
  JsListenForOnline();
  Listeners().push_back(this);
}

PageOnlineListener::~PageOnlineListener() {
  auto& listeners = Listeners();
  listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

void PageOnlineListener::Notify() const {
  if (onOnline_) onOnline_();
}

}  // namespace Lexigrove::Platform

// The browser's "online" event.
extern "C" EMSCRIPTEN_KEEPALIVE void lexigrove_web_online() {
  // A copy: a listener may go away while the others are told.
  const std::vector<const Lexigrove::Platform::PageOnlineListener*> listeners =
      Lexigrove::Platform::Listeners();
  for (const auto* listener : listeners) {
    // Looked up afresh before each call, since an earlier callback may have destroyed this
    // listener and left the copied pointer dangling.
    const auto& live = Lexigrove::Platform::Listeners();
    if (std::find(live.begin(), live.end(), listener) != live.end()) listener->Notify();
  }
}
