/*
 * Resolves which Clients holds the slots, making a process-wide one on demand.
 */
#include "platform/ClientRegistry.h"

namespace Lexigrove::Platform {

Clients& Clients::Current() {
  if (Clients* newest = Newest()) return *newest;
  static Clients process{Unlinked{}};
  return process;
}

}  // namespace Lexigrove::Platform
