#include "platform/web/PageShare.h"

#include <emscripten.h>

#include <map>
#include <utility>

#include "engine/MainThread.h"

namespace Lexigrove::Platform {
namespace {

// The answers still awaited, by request number.
std::map<int, std::function<void(ShareOutcome)>>& Waiting() {
  static std::map<int, std::function<void(ShareOutcome)>> waiting;
  return waiting;
}

// clang-format off
// Answers 0 shared, 1 copied, 2 cancelled, 3 failed.
EM_JS(void, JsShareText, (int id, const char* text), {
  const value = UTF8ToString(text);
  const answer = function (outcome) { _lexigrove_share_done(id, outcome); };
  const copy = function () {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(value).then(function () { answer(1); }, function () { answer(3); });
    } else {
      answer(3);
    }
  };
  if (navigator.share && (!navigator.canShare || navigator.canShare({text: value}))) {
    navigator.share({text: value}).then(function () { answer(0); }, function (error) {
      // The player closed the sheet; any other refusal falls back to the clipboard.
      if (error && error.name === "AbortError") answer(2); else copy();
    });
  } else {
    copy();
  }
});
// clang-format on

}  // namespace

void PageShare::ShareText(const std::string& text, std::function<void(ShareOutcome)> done) {
  static int nextId = 1;
  const int id = nextId++;
  Waiting()[id] = std::move(done);
  JsShareText(id, text.c_str());
}

}  // namespace Lexigrove::Platform

// The browser's answer to a share: between frames, so it waits for the next.
extern "C" EMSCRIPTEN_KEEPALIVE void lexigrove_share_done(int id, int outcome) {
  using Lexigrove::Platform::ShareOutcome;
  Engine::MainThread::Post([id, outcome] {
    auto& waiting = Lexigrove::Platform::Waiting();
    const auto it = waiting.find(id);
    if (it == waiting.end()) return;
    auto done = std::move(it->second);
    waiting.erase(it);
    const ShareOutcome outcomes[] = {ShareOutcome::SHARED, ShareOutcome::COPIED, ShareOutcome::CANCELLED,
                                     ShareOutcome::FAILED};
    if (done) done(outcome >= 0 && outcome < 4 ? outcomes[outcome] : ShareOutcome::FAILED);
  });
}
