/*
 * Reads and writes the device facts held by the current Context, so a new Context brings its own
 * values. Setters only store what they are given; nothing here queries the hardware, except
 * through a reachability probe if one is set.
 */
#include "engine/Device.h"

#include "engine/Context.h"

namespace Engine {
namespace {
DeviceState& State() {
  return Context::Current().device;
}
}  // namespace

int Device::screenWidth() {
  return State().width;
}
int Device::screenHeight() {
  return State().height;
}
Rect Device::safeArea() {
  return State().safeArea;
}
const std::string& Device::operatingSystem() {
  return State().os;
}
const std::string& Device::model() {
  return State().model;
}
NetworkReachability Device::internetReachability() {
  // A set probe wins over the stored value and runs on every call.
  return State().probe ? State().probe() : State().reachability;
}
void Device::SetScreen(int width, int height) {
  State().width = width;
  State().height = height;
}
void Device::SetSafeArea(const Rect& safeArea) {
  State().safeArea = safeArea;
}
void Device::SetOperatingSystem(const std::string& text) {
  State().os = text;
}
void Device::SetModel(const std::string& text) {
  State().model = text;
}
void Device::SetInternetReachability(NetworkReachability reachability) {
  // Without this the old probe would go on overriding the fixed answer.
  State().probe = nullptr;
  State().reachability = reachability;
}
void Device::SetReachabilityProbe(std::function<NetworkReachability()> probe) {
  State().probe = std::move(probe);
}

}  // namespace Engine
