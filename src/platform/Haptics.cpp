/*
 * Keeps one program-wide client pointer, where null stands for the built-in counting client.
 */
#include "platform/Haptics.h"

namespace Lexigrove::Platform {
namespace {

HapticsClient*& Installed() {
  static HapticsClient* client = nullptr;
  return client;
}

}  // namespace

CountingHaptics& Haptics::Desktop() {
  static CountingHaptics desktop;
  return desktop;
}

HapticsClient& Haptics::Get() {
  HapticsClient* client = Installed();
  return client ? *client : Desktop();
}

void Haptics::Set(HapticsClient* client) {
  Installed() = client;
}

// previous_ is read before Set() overwrites it; nested scopes must end in reverse order.
ScopedHapticsClient::ScopedHapticsClient(HapticsClient& client) : previous_(Installed()) {
  Haptics::Set(&client);
}

ScopedHapticsClient::~ScopedHapticsClient() {
  Haptics::Set(previous_);
}

}  // namespace Lexigrove::Platform
