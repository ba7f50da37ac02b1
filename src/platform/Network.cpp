/*
 * Judges from the system's own tables whether a network is there, without sending anything. The
 * routing table is asked first, and the interfaces are listed only when it shows no default route.
 */
#include "platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Lexigrove::Platform {
namespace {

bool HasDefaultRoute() {
  // Lines of "Iface Destination Gateway Flags ..."; a destination of 0 is the default route.
  std::ifstream routes("/proc/net/route");
  // If the table cannot be opened, both reads fail and the answer is false.
  std::string line;
  std::getline(routes, line);  // the column names
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string iface, destination;
    if (fields >> iface >> destination && destination == "00000000") return true;
  }
  return false;
}

bool HasUpInterfaceBesidesLoopback() {
  ifaddrs* list = nullptr;
  // A failed listing counts as no interface; there is then no list to free.
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next)
    found =
        (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return found;
}

}  // namespace

// /proc/net/route covers IPv4 only, so a machine with just IPv6 is recognised by its interfaces.
Engine::NetworkReachability DesktopNetworkReachability() {
  return HasDefaultRoute() || HasUpInterfaceBesidesLoopback()
             ? Engine::NetworkReachability::ReachableViaLocalArea
             : Engine::NetworkReachability::NotReachable;
}

}  // namespace Lexigrove::Platform
