#include "platform/Services.h"

#include "engine/MainThread.h"

namespace Lexigrove::Platform {
namespace {

// What the game talks to when no client is installed: nothing is available.
class UnavailableServices : public ServicesClient {
 public:
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    Engine::MainThread::Post([done = std::move(done)] {
      if (done) done(DependencyStatus::UnavailableOther);
    });
  }
  void SetAnalyticsCollectionEnabled(bool) override {}
  void LogEvent(const std::string&, const std::vector<EventParameter>&) override {}
  void SetDefaultsAsync(const std::vector<std::pair<std::string, std::int64_t>>&, Done) override {}
  void FetchAsync(std::int64_t, Done) override {}
  ConfigInfo Info() const override { return {}; }
  void ActivateAsync(std::function<void(bool)>) override {}
  std::int64_t GetLongValue(const std::string&) const override { return 0; }
  std::string GetStringValue(const std::string&) const override { return "0"; }
  void SetTokenReceivedHandler(std::function<void(const std::string&)>) override {}
  void SetMessageReceivedHandler(std::function<void()>) override {}
  void RequestPermissionAsync(Done) override {}
};

ServicesClient*& Installed() {
  static ServicesClient* client = nullptr;
  return client;
}

}  // namespace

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
  return "UnavailableOther";
}

ServicesClient& Services::Get() {
  static UnavailableServices unavailable;
  ServicesClient* client = Installed();
  return client ? *client : unavailable;
}

void Services::Set(ServicesClient* client) {
  Installed() = client;
}

}  // namespace Lexigrove::Platform
