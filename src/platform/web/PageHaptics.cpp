#include "platform/web/PageHaptics.h"

#include <emscripten.h>

namespace Lexigrove::Platform {
namespace {

// The tick's length: the shortest buzz that phones still make felt.
constexpr int kTickMilliseconds = 10;

// clang-format off
EM_JS(void, JsVibrate, (int milliseconds), {
  if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
  // Before the player's first touch the browser refuses, with a console line each time.
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  // A browser that refuses (no gesture yet, a page in a frame) answers false; that is all.
  try { navigator.vibrate(milliseconds); } catch (e) {}
});
// clang-format on

}  // namespace

void PageHaptics::SelectionFeedback() {
  JsVibrate(kTickMilliseconds);
}

}  // namespace Lexigrove::Platform
