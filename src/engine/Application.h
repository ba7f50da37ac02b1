#pragma once
// Facts about the running application and the few things it can ask of the
// system. The backend fills in the facts and the hooks at start-up.
#include <functional>
#include <string>

namespace Engine {

class Application {
 public:
  // The app's private, persistent storage directory.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(const std::string& path);
  static const std::string& version();
  static void SetVersion(const std::string& version);
  static const std::string& identifier();
  static void SetIdentifier(const std::string& identifier);
  // "Android", "IPhonePlayer" on phones; empty on desktop.
  static const std::string& platform();
  static void SetPlatform(const std::string& platform);

  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Opens an address with the system's handler. Returns false when no handler
  // could be started. The default handler starts "xdg-open" with an argument
  // vector (never through a shell).
  static bool OpenURL(const std::string& address);
  using UrlOpener = std::function<bool(const std::string&)>;
  static void SetUrlOpener(UrlOpener opener);

  static void Quit();
  static bool isQuitRequested();
  static void ResetQuit();

  // Pause state as reported by the backend (window minimised, app in background).
  static bool isPaused();
  static void SetPaused(bool paused);
};

}  // namespace Engine
