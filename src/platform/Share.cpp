/*
 * Puts the text on the engine's clipboard and answers before returning: COPIED when that worked,
 * otherwise FAILED.
 */
#include "platform/Share.h"

#include "engine/Application.h"

namespace Lexigrove::Platform {

void ClipboardShare::ShareText(const std::string& text, std::function<void(ShareOutcome)> done) {
  const bool copied = Engine::Application::SetClipboardText(text);
  if (done) done(copied ? ShareOutcome::COPIED : ShareOutcome::FAILED);
}

}  // namespace Lexigrove::Platform
