/*
 * Gives dependency statuses their names and answers the dependency check when no client is
 * installed.
 */
#include "platform/Services.h"

#include "engine/MainThread.h"

namespace Lexigrove::Platform {
std::string DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumeration, such as a cast number.
  return "UnavailableOther";
}

void UnavailableServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Posted rather than called here, so the caller has returned from its request before done runs.
  Engine::MainThread::Post([done = std::move(done)] {
    // An empty callback is allowed; calling it would throw.
    if (done) done(DependencyStatus::UnavailableOther);
  });
}

}  // namespace Lexigrove::Platform
