// The desktop's announcements, spoken through speech-dispatcher. Its client
// library (Debian's libspeechd2) is read at the first announcement, so that a
// run that never speaks never loads it; a machine without it, or without a
// running speech service, stays silent after one information line. The few
// functions used are declared here as the library's C interface gives them.
#include <memory>
#include <mutex>

#include "engine/Log.h"
#include "engine/RuntimeLibrary.h"
#include "platform/Announcer.h"

namespace Lexigrove::Platform {
namespace {

struct SpdConnection;
// From libspeechd.h: SPD_MODE_SINGLE, SPD_MESSAGE.
constexpr int kModeSingle = 0;
constexpr int kPriorityMessage = 2;
using SpdOpen = SpdConnection* (*)(const char*, const char*, const char*, int);
using SpdSay = int (*)(SpdConnection*, int, const char*);
using SpdCancel = int (*)(SpdConnection*);

class Speech {
 public:
  Speech() {
    library_ = std::make_unique<Engine::RuntimeLibrary>("libspeechd.so.2");
    if (!library_->open() || !library_->Find("spd_open", open_) || !library_->Find("spd_say", say_) ||
        !library_->Find("spd_cancel", cancel_)) {
      Engine::Log::Info(
          "Spoken feedback is silent: speech-dispatcher's library (libspeechd2) is not there (" +
          library_->error() + ").");
      return;
    }
    connection_ = open_("lexigrove", "main", nullptr, kModeSingle);
    if (!connection_)
      Engine::Log::Info("Spoken feedback is silent: the speech-dispatcher service did not answer.");
  }
  void Say(const std::string& text) {
    if (!connection_) return;
    // The newest announcement matters most: what was still being said stops.
    cancel_(connection_);
    say_(connection_, kPriorityMessage, text.c_str());
  }

 private:
  std::unique_ptr<Engine::RuntimeLibrary> library_;
  SpdOpen open_ = nullptr;
  SpdSay say_ = nullptr;
  SpdCancel cancel_ = nullptr;
  SpdConnection* connection_ = nullptr;
};

}  // namespace

void PlatformAnnouncer::Announce(const std::string& text) {
  // Opened once, at the first announcement, and kept for the process.
  static Speech speech;
  speech.Say(text);
}

bool PlatformAnnouncer::speaksAloud() const {
  return true;
}

}  // namespace Lexigrove::Platform
