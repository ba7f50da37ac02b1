#pragma once
// The one place of the platform layer where the client in use of a kind is
// kept: a phone build, the desktop host or a test installs one; with none
// installed, a fallback that answers as an absent facility would.
namespace Lexigrove::Platform {

template <class Client, class Fallback>
class ClientRegistry {
 public:
  ClientRegistry() = delete;
  // The installed client, or the fallback.
  static Client& Get() {
    static Fallback fallback;
    Client* client = Installed();
    return client ? *client : fallback;
  }
  // Installs a client (not owned; it must outlive its use). nullptr uninstalls.
  static void Set(Client* client) { Installed() = client; }

 private:
  static Client*& Installed() {
    static Client* client = nullptr;
    return client;
  }
};

}  // namespace Lexigrove::Platform
