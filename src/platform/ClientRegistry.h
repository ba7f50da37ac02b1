#pragma once
// The one place of the platform layer where the client in use of a kind is
// kept: a phone build, the desktop host or a test installs one; with none
// installed, a fallback that answers as an absent facility would. The clients
// belong to a game: the host makes one Clients for it, so a second game in the
// same process starts with none installed and fresh fallbacks.
#include <map>
#include <memory>

#include "engine/ContextChain.h"

namespace Lexigrove::Platform {

class Clients : public Engine::ContextChain<Clients> {
 public:
  Clients() = default;
  // The newest living one, or the process's own where no host made one.
  static Clients& Current();

  // One kind of client: the installed one (not owned) and the fallback,
  // made on first use.
  struct Slot {
    void* installed = nullptr;
    std::shared_ptr<void> fallback;
  };
  Slot& SlotOf(const void* kind) { return slots_[kind]; }

 private:
  explicit Clients(Unlinked unlinked) : ContextChain(unlinked) {}
  std::map<const void*, Slot> slots_;
};

template <class Client, class Fallback>
class ClientRegistry {
 public:
  ClientRegistry() = delete;
  // The installed client, or the fallback.
  static Client& Get() {
    if (Client* client = Installed()) return *client;
    return FallbackClient();
  }
  // Installs a client (not owned; it must outlive its use). nullptr uninstalls.
  static void Set(Client* client) {
    Clients::Current().SlotOf(&kKind).installed = const_cast<void*>(static_cast<const void*>(client));
  }
  static Client* Installed() { return static_cast<Client*>(Clients::Current().SlotOf(&kKind).installed); }
  static Fallback& FallbackClient() {
    Clients::Slot& slot = Clients::Current().SlotOf(&kKind);
    if (!slot.fallback) slot.fallback = std::make_shared<Fallback>();
    return *static_cast<Fallback*>(slot.fallback.get());
  }

 private:
  static inline const char kKind = 0;  // its address tells the kinds apart
};

}  // namespace Lexigrove::Platform
