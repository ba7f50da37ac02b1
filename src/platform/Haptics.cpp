/*
 * Passes haptic calls to the client held by one shared registry, which a scope object can swap and
 * restore.
 */
#include "platform/Haptics.h"

#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {
namespace {
using Registry = ClientRegistry<HapticsClient, CountingHaptics>;
}  // namespace

CountingHaptics& Haptics::Desktop() {
  return Registry::FallbackClient();
}

HapticsClient& Haptics::Get() {
  return Registry::Get();
}

void Haptics::Set(HapticsClient* client) {
  Registry::Set(client);
}

// The installed client is noted before Set replaces it, so nested scopes must end in reverse
// order.
ScopedHapticsClient::ScopedHapticsClient(HapticsClient& client) : previous_(Registry::Installed()) {
  Haptics::Set(&client);
}

ScopedHapticsClient::~ScopedHapticsClient() {
  Haptics::Set(previous_);
}

}  // namespace Lexigrove::Platform
