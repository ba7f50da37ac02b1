#pragma once
// Facts about the device: screen, safe area, system, network.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class Device {
 public:
  // Screen size in pixels.
  static int screenWidth();
  static int screenHeight();
  // The safe area in screen pixels, origin at the bottom-left corner, y up.
  static Rect safeArea();
  static const std::string& operatingSystem();
  static const std::string& model();
  static NetworkReachability internetReachability();

  static void SetScreen(int width, int height);
  static void SetSafeArea(const Rect& safeArea);
  static void SetOperatingSystem(const std::string& text);
  static void SetModel(const std::string& text);
  // A fixed answer; it replaces any probe.
  static void SetInternetReachability(NetworkReachability reachability);
  // Asks the probe each time (the desktop looks at its network interfaces).
  static void SetReachabilityProbe(std::function<NetworkReachability()> probe);
};

}  // namespace Engine
