#pragma once
// Whether the desktop can reach a network: a default route in the kernel's
// routing table, or a network interface that is up and is not the loopback.
#include "engine/Device.h"

namespace Lexigrove::Platform {

Engine::NetworkReachability DesktopNetworkReachability();

}  // namespace Lexigrove::Platform
