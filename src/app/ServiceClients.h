#pragma once
// The platform clients of one game. For each kind of client (services,
// attribution, ads, alerts, country, web views, ...) one entry of the
// installer table in ServiceClients.cpp installs the client that the host's
// configuration gives (a test's fake, a page's own), or else makes the
// desktop client from its own settings and keeps it here. A new kind of
// client is one entry in that table.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Sdl {
class SdlBackend;
}

namespace Lexigrove::App {

struct HostConfig;

// Clients to install instead of the ones the host would make, each given by
// the registry it goes into: `config.clients.Give<Platform::Services>(&fake)`.
// Not owned: each must outlive the game.
class GivenClients {
 public:
  // The client type a registry holds (what its Get returns).
  template <class Registry>
  using ClientOf = std::remove_reference_t<decltype(Registry::Get())>;

  template <class Registry>
  void Give(ClientOf<Registry>* client) {
    given_[&kKind<Registry>] = static_cast<const void*>(client);
  }
  // The client given for that registry, or null.
  template <class Registry>
  ClientOf<Registry>* Of() const {
    const auto found = given_.find(&kKind<Registry>);
    if (found == given_.end()) return nullptr;
    return static_cast<ClientOf<Registry>*>(const_cast<void*>(found->second));
  }

 private:
  template <class Registry>
  static inline const char kKind = 0;  // its address tells the registries apart
  std::map<const void*, const void*> given_;
};

class ServiceClients {
 public:
  // Runs every installer, in the table's order. The settings in use must be
  // loaded and the backend open (the desktop's web views follow its window).
  ServiceClients(const HostConfig& config, std::string dataDir, Engine::Sdl::SdlBackend& backend);
  // Ends the clients made here, the last made first (a client may use one
  // made before it). The registries must no longer hold them.
  ~ServiceClients();
  ServiceClients(const ServiceClients&) = delete;
  ServiceClients& operator=(const ServiceClients&) = delete;

  // The client of exactly that type that an installer made, or null (the
  // configuration gave another, or this run needs none).
  template <class T>
  T* Made() const {
    for (const auto& [kind, client] : made_)
      if (kind == &kMadeKind<T>) return static_cast<T*>(client.get());
    return nullptr;
  }

  // What the installers read.
  const HostConfig& config;
  const std::string dataDir;  // the app's storage
  Engine::Sdl::SdlBackend& backend;

  // Installs the client the configuration gives for that registry; false
  // when it gives none.
  template <class Registry>
  bool InstallGiven() {
    auto* given = GivenOf<Registry>();
    if (given) Registry::Set(given);
    return given != nullptr;
  }
  // Keeps a client made by an installer for as long as the game runs.
  template <class T>
  T* Keep(std::unique_ptr<T> client) {
    T* kept = client.get();
    made_.emplace_back(&kMadeKind<T>, std::shared_ptr<void>(std::move(client)));
    return kept;
  }
  // The given client of that registry, else the one make() returns, kept here.
  template <class Registry, class Make>
  void Install(Make make) {
    if (!InstallGiven<Registry>()) Registry::Set(Keep(make()));
  }

 private:
  template <class Registry>
  GivenClients::ClientOf<Registry>* GivenOf() const;
  template <class T>
  static inline const char kMadeKind = 0;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> made_;
};

}  // namespace Lexigrove::App
