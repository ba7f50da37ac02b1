/*
 * Keeps the device facts in one static state that the host fills through the setters and the rest
 * of the engine reads. Until a setter runs, the defaults describe a 540 by 960 desktop screen
 * whose safe area covers it all.
 */
#include "engine/Device.h"

namespace Engine {
namespace {
struct DeviceState {
  int width = 540;
  int height = 960;
  Rect safeArea{0, 0, 540, 960};
  std::string os = "Linux";
  std::string model = "Desktop";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
  std::function<NetworkReachability()> probe;
};
DeviceState& State() {
  static DeviceState state;
  return state;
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
  // A set probe wins over the stored value and runs on every call, so its cost falls on the
  // caller.
  return State().probe ? State().probe() : State().reachability;
}
// The safe area is separate state and keeps its old rectangle until SetSafeArea is called.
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
  State().probe = nullptr;
  State().reachability = reachability;
}
// An empty function removes the probe, and the last fixed answer applies again.
void Device::SetReachabilityProbe(std::function<NetworkReachability()> probe) {
  State().probe = std::move(probe);
}

}  // namespace Engine
