#pragma once
// Spoken or screen-reader feedback of the platform layer: the game hands it
// short texts ("Found PESTO, 3 left"). In a browser the texts go to a visually
// hidden ARIA live region of the page, which a screen reader reads when one
// runs; on the desktop they are spoken through speech-dispatcher (its client
// library read when first needed; without it the game stays silent, with one
// information line). Tests install a recording client.
#include <string>

#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {

class AnnouncerClient {
 public:
  virtual ~AnnouncerClient() = default;
  // Hands one announcement on; a later one may cut an earlier one short.
  virtual void Announce(const std::string& text) = 0;
  // True when announcing makes a sound of its own (the desktop's speech), so
  // that the game announces only when the player asked for spoken feedback;
  // false for a page's live region, which only a running screen reader reads.
  virtual bool speaksAloud() const = 0;
};

// The built-in client of the build: the page's live region, or the desktop's
// speech.
class PlatformAnnouncer : public AnnouncerClient {
 public:
  void Announce(const std::string& text) override;
  bool speaksAloud() const override;
};

// A run without sound (headless): announcements go nowhere, as speech would.
class SilentAnnouncer : public AnnouncerClient {
 public:
  void Announce(const std::string&) override {}
  bool speaksAloud() const override { return true; }
};

using Announcer = ClientRegistry<AnnouncerClient, PlatformAnnouncer>;

}  // namespace Lexigrove::Platform
